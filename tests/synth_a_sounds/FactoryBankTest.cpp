// The factory bank as built: the exact file the plug-in reads, made from the
// committed source, which is in the writer's canonical form so that a bank
// stored from the editor turns back into a reviewable change of that source.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "synth_a/files/BankFile.h"
#include "synth_a/files/FileReplacement.h"
#include "ProgramRender.h"
#include "SoundText.h"

namespace synth_a::sounds {
namespace {

std::string environmentPath(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

BankPrograms factoryPrograms() {
    std::string text, error;
    EXPECT_TRUE(readWholeFile(environmentPath("FACTORY_SOURCE"), text));
    BankPrograms programs;
    EXPECT_TRUE(readSoundText(text, "factory", programs, error)) << error;
    return programs;
}

BankPrograms decodeImage(const std::string& image) {
    BankPrograms programs(kBankProgramCount);
    for (int p = 0; p < kBankProgramCount; ++p)
        decodeBankRecord(reinterpret_cast<const uint8_t*>(image.data()) + bankRecordOffset(p), programs[p]);
    return programs;
}

TEST(FactoryBank, IsAWholeBankFileBuiltFromTheSource) {
    std::string image;
    ASSERT_EQ(readBankFile(environmentPath("FACTORY_BANK"), image), BankFileState::Valid);
    EXPECT_EQ(image.size(), 130565u);
    EXPECT_EQ(image.compare(0, 5, "QV7PS"), 0);
    const BankPrograms built = decodeImage(image), source = factoryPrograms();
    for (int p = 0; p < kBankProgramCount; ++p) {
        EXPECT_STREQ(built[p].name, source[p].name);
        EXPECT_EQ(std::memcmp(built[p].norms, source[p].norms, sizeof built[p].norms), 0) << built[p].name;
    }
}

TEST(FactoryBank, SourceIsWhatTheBankWritesBackAsText) {
    std::string source;
    ASSERT_TRUE(readWholeFile(environmentPath("FACTORY_SOURCE"), source));
    std::string image;
    ASSERT_EQ(readBankFile(environmentPath("FACTORY_BANK"), image), BankFileState::Valid);
    EXPECT_EQ(writeSoundText(decodeImage(image)), source)
        << "rewrite the source with: qv7-bank text build/plugins/default.qv7ps synth_a/sounds/factory.qv7sounds";
}

// Eight groups of sixteen, each named by its group's prefix.
TEST(FactoryBank, PluginReportsTheDesignedNamesInGroupsOfSixteen) {
    const char* const prefixes[] = {"PD ", "LD ", "BS ", "KB ", "PL ", "ST ", "AR ", "FX "};
    const BankPrograms source = factoryPrograms();
    soundtest::PluginWithBank bank;
    auto plugin = bank.open(0);
    ASSERT_EQ(plugin->numPrograms(), 128);
    for (int p = 0; p < kBankProgramCount; ++p) {
        const std::string name = plugin->programName(p);
        EXPECT_EQ(name, source[p].name);
        EXPECT_EQ(name.rfind(prefixes[p / 16], 0), 0u) << p << " " << name;
    }
}

}  // namespace
}  // namespace synth_a::sounds
