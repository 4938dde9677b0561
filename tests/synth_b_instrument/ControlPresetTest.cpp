/*
 * Exercises CorvelControl's controller-map preset file: writing it, reading it back, and refusing
 * or partly applying malformed files. Each test gets its own temporary directory, made in SetUp
 * and removed in TearDown. Files come either from writeControlPreset or from makeFile, which
 * builds the same layout by hand. As checked here, that layout is a 19-character magic, a zero
 * byte, a little-endian int32 count of map bytes, then one little-endian int32 per map entry. A
 * full map of 128 entries is therefore 512 bytes after a 24-byte header.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "synth_b/scheduler/ProcessContext.h"
#include "synth_b/instrument/CorvelControl.h"

namespace synth_b::test {
namespace {

namespace fs = std::filesystem;

class ControlPresetFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep this directory apart from other runs and from
        // other tests, so tests do not see one another's files.
        dir_ = fs::temp_directory_path() /
               ("v6c_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const char* name) const { return (dir_ / name).string(); }

    // A file in the preset layout: magic, zero byte, count, then `entries`
    // (as int32), cut to `totalBytes` when that is not -1.
    std::string makeFile(const char* magic, int32_t count, const std::vector<int32_t>& entries,
                         long totalBytes = -1) {
        // Twenty zero bytes leave room for the magic. The 19-character magic used here leaves byte
        // 19 as the zero separator, and the count then lands at bytes 20 to 23.
        std::vector<char> bytes(20, 0);
        std::memcpy(bytes.data(), magic, std::strlen(magic));
        auto put = [&bytes](int32_t v) {
            const auto u = static_cast<uint32_t>(v);
            // Low byte first: 512 becomes 00 02 00 00, and -1 becomes four FF bytes.
            for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
        };
        put(count);
        for (int32_t e : entries) put(e);
        // Resizing below the natural length cuts the file inside the magic, the count or the map,
        // which the refusal and truncation tests rely on.
        if (totalBytes >= 0) bytes.resize(static_cast<size_t>(totalBytes));
        const std::string p = path("preset.v6c");
        std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return p;
    }

    static std::vector<int32_t> fullMap(int32_t fill) { return std::vector<int32_t>(128, fill); }

    ProcessContext context;
    CorvelControl control{&context, 6};
    fs::path dir_;
};

TEST_F(ControlPresetFile, RoundTripRestoresEveryEntry) {
    for (int n = 0; n < 128; ++n) control.controllerMap[static_cast<size_t>(n)] = (n % 3 == 0) ? -1 : n % 50;
    const ControllerMap written = control.controllerMap;
    const std::string p = path("map.v6c");
    ASSERT_TRUE(control.writeControlPreset(p));
    // 24 header bytes plus 128 entries of 4 bytes each.
    EXPECT_EQ(fs::file_size(p), 536u);
    // The write goes through a temporary file next to the target, and that file must be gone once
    // the rename succeeds.
    EXPECT_FALSE(fs::exists(p + ".tmp"));

    std::ifstream in(p, std::ios::binary);
    char header[24];
    in.read(header, 24);
    EXPECT_EQ(std::string(header, 19), "VELMO6CONTROLPRESET");
    EXPECT_EQ(header[19], 0);
    EXPECT_EQ(header[20], 0x00);  // 512, little-endian
    EXPECT_EQ(header[21], 0x02);

    // Overwriting the map first makes the comparison depend on what the read puts back.
    control.controllerMap.fill(7);
    ASSERT_TRUE(control.readControlPreset(p));
    EXPECT_EQ(control.controllerMap, written);
}

TEST_F(ControlPresetFile, WriteReplacesAnOlderFileAndFailsCleanly) {
    const std::string p = path("map.v6c");
    control.controllerMap.fill(3);
    ASSERT_TRUE(control.writeControlPreset(p));
    control.controllerMap.fill(4);
    ASSERT_TRUE(control.writeControlPreset(p));
    control.controllerMap.fill(-1);
    ASSERT_TRUE(control.readControlPreset(p));
    EXPECT_EQ(control.controllerMap[127], 4);

    EXPECT_FALSE(control.writeControlPreset(path("missing/dir/map.v6c")));
    // The target is a non-empty directory: the rename fails, the temporary goes.
    fs::create_directories(dir_ / "occupied" / "x");
    EXPECT_FALSE(control.writeControlPreset(path("occupied")));
    EXPECT_FALSE(fs::exists(path("occupied") + ".tmp"));
}

TEST_F(ControlPresetFile, ShortCountReplacesOnlyTheLeadingEntries) {
    control.controllerMap.fill(9);
    // The count is in bytes: 128 means 32 entries, exactly the 32 the file holds, so entries 32 to
    // 127 keep their earlier 9.
    const std::string p = makeFile("VELMO6CONTROLPRESET", 128, std::vector<int32_t>(32, 2));
    ASSERT_TRUE(control.readControlPreset(p));
    EXPECT_EQ(control.controllerMap[0], 2);
    EXPECT_EQ(control.controllerMap[31], 2);
    EXPECT_EQ(control.controllerMap[32], 9);
    EXPECT_EQ(control.controllerMap[127], 9);
}

TEST_F(ControlPresetFile, RefusedFilesLeaveTheMapUntouched) {
    struct Case {
        const char* what;
        const char* magic;
        int32_t count;
        long totalBytes;
    };
    // 516 exceeds the 512 bytes of a full map, a length of 12 stops inside the magic, and a length
    // of 22 stops halfway through the count.
    const Case cases[] = {
        {"count above 512", "VELMO6CONTROLPRESET", 516, -1},
        {"negative count", "VELMO6CONTROLPRESET", -4, -1},
        {"wrong magic", "XELMO6CONTROLPRESET", 512, -1},
        {"header cut short", "VELMO6CONTROLPRESET", 512, 12},
        {"count cut short", "VELMO6CONTROLPRESET", 512, 22},
    };
    ControllerMap fives;
    fives.fill(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The map is reset before each case, so a change made by one case cannot hide in the next.
        control.controllerMap = fives;
        const std::string p = makeFile(c.magic, c.count, fullMap(1), c.totalBytes);
        EXPECT_FALSE(control.readControlPreset(p));
        EXPECT_EQ(control.controllerMap, fives);
    }
    EXPECT_FALSE(control.readControlPreset(path("does-not-exist.v6c")));
}

TEST_F(ControlPresetFile, TruncatedMapKeepsTheEntriesThatArrived) {
    control.controllerMap.fill(9);
    // Count 512 but only 10 entries follow.
    const std::string p = makeFile("VELMO6CONTROLPRESET", 512, fullMap(4), 24 + 40);
    // Only 40 bytes of entries, that is 10 entries, follow a count of 512. The read fails but does
    // not roll back: entries 0 to 9 now hold the file's 4, and entry 10 onward keeps 9.
    EXPECT_FALSE(control.readControlPreset(p));
    EXPECT_EQ(control.controllerMap[9], 4);
    EXPECT_EQ(control.controllerMap[10], 9);
}

TEST_F(ControlPresetFile, EntriesThatNameNoControlAreUnmapped) {
    std::vector<int32_t> entries = fullMap(25);
    entries[1] = 55;           // a message output
    entries[2] = 80;           // a controller output: would route to itself
    entries[3] = 100000;       // nothing at all
    entries[4] = -7;
    entries[5] = 54;           // the last labelled control
    const std::string p = makeFile("VELMO6CONTROLPRESET", 512, entries);
    // Entries 55, 80 (a controller output), 100000 and -7 all become -1, meaning unmapped, while
    // 25 and 54 are kept.
    ASSERT_TRUE(control.readControlPreset(p));
    EXPECT_EQ(control.controllerMap[0], 25);
    EXPECT_EQ(control.controllerMap[1], -1);
    EXPECT_EQ(control.controllerMap[2], -1);
    EXPECT_EQ(control.controllerMap[3], -1);
    EXPECT_EQ(control.controllerMap[4], -1);
    EXPECT_EQ(control.controllerMap[5], 54);

    // Even a map entry set directly to nonsense is never used as an index.
    control.controllerMap[6] = 5000;
    // Neither emit has an expectation; the test passes as long as routing through these entries
    // completes.
    emit(control.controllerOutput(6), 0.5f);
    control.controllerMap[2] = 80;
    emit(control.controllerOutput(2), 0.5f);  // no self-routing
}

}  // namespace
}  // namespace synth_b::test
