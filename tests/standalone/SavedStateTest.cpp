// The state file's layout: the core's blob alone while the standard keyboard
// plays (as files from before tunings were kept), blob and tuning texts
// otherwise, and bytes whose trailer does not fit read as a blob alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SavedState.h"

namespace {

using standalone::SavedState;

const std::vector<uint8_t> kCore = {0x51, 0x37, 0x00, 0xFF, 0x10, 0x20, 0x30};
const std::string kScale = "! 19-edo.scl\n19 equal divisions\n 19\n!\n 63.15789\n";
const std::string kMapping = "! 432.kbm\n0\n0\n127\n60\n69\n432.0\n0\n";

TEST(StandaloneSavedState, TheTuningComesBackBesideTheCoresBlob) {
    const struct {
        const char* what;
        tuning::TuningTexts tuning;
    } cases[] = {{"standard keyboard", {}}, {"scale", {kScale, ""}}, {"scale and map", {kScale, kMapping}}};
    for (const auto& c : cases) {
        const std::vector<uint8_t> bytes = standalone::packSavedState({kCore, c.tuning});
        const SavedState back = standalone::unpackSavedState(bytes);
        EXPECT_EQ(back.core, kCore) << c.what;
        EXPECT_EQ(back.tuning.scale, c.tuning.scale) << c.what;
        EXPECT_EQ(back.tuning.mapping, c.tuning.mapping) << c.what;
    }
    // The standard keyboard writes the file as it always was.
    EXPECT_EQ(standalone::packSavedState({kCore, {}}), kCore);
}

TEST(StandaloneSavedState, BytesWithoutAWholeTrailerAreTheCoresBlobAlone) {
    const std::vector<uint8_t> packed = standalone::packSavedState({kCore, {kScale, kMapping}});
    std::vector<uint8_t> lengthTooLarge = packed;
    lengthTooLarge[packed.size() - 16 + 3] = 0x7F;  // the scale's length, far beyond the file
    std::vector<uint8_t> otherVersion = packed;
    otherVersion.back() = 2;
    const std::vector<uint8_t> cutShort(packed.begin() + static_cast<std::ptrdiff_t>(packed.size() - 10), packed.end());
    for (const auto& [what, bytes] : {std::pair{"length too large", lengthTooLarge}, {"other version", otherVersion},
                                      {"cut short", cutShort}, {"empty", std::vector<uint8_t>{}}}) {
        const SavedState back = standalone::unpackSavedState(bytes);
        EXPECT_EQ(back.core, bytes) << what;
        EXPECT_TRUE(back.tuning.scale.empty() && back.tuning.mapping.empty()) << what;
    }
}

}  // namespace
