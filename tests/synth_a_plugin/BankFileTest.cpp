// The preset bank file beside the plug-in: what construction loads, what the
// store and restore operations write, and that a failed save keeps the old bank.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <array>
#include <cstring>

#include "BankFile.h"
#include "FileReplacement.h"
#include "PluginTestSupport.h"
#include "PresetBank.h"

namespace synth_a::test {
namespace {

std::vector<uint8_t> bankImage(const std::array<BankRecord, kBankProgramCount>& records) {
    std::vector<uint8_t> image(kBankFileSize);
    std::memcpy(image.data(), kBankMagic, kBankMagicSize);
    for (int p = 0; p < kBankProgramCount; ++p) encodeBankRecord(records[p], image.data() + bankRecordOffset(p));
    return image;
}

float defaultNorm(int index) {
    ParameterSet set;
    resetParameterSet(set);
    loadDefaultParameters(set);
    return set.norm(index);
}

// ---- through the plug-in: what construction loads ----

struct PluginBankCase {
    const char* what;
    bool writeFile;
    std::size_t size;
    bool goodMagic;
};

class PluginBankLoad : public ::testing::TestWithParam<PluginBankCase> {};

TEST_P(PluginBankLoad, FallsBackAsTheFileAllows) {
    const PluginBankCase& c = GetParam();
    ScratchFolder folder;
    WorkingDirectory cwd(folder.path());
    if (c.writeFile) {
        std::array<BankRecord, kBankProgramCount> records{};
        std::strcpy(records[3].name, "Bass");
        records[3].norms[0] = 1.7f;  // out of range on purpose: kept as stored
        std::vector<uint8_t> image = bankImage(records);
        if (!c.goodMagic) image[0] = 'X';
        image.resize(c.size);
        writeFile(folder.file(kBankFileName), image);
    }
    auto plugin = loadPlugin(copyPlugin(folder.path()));
    ASSERT_TRUE(plugin);
    const std::string name3 = plugin->programName(3);
    plugin->setProgram(3);
    const float gain3 = plugin->getParameter(0);
    const float wave3 = plugin->getParameter(18);
    if (!c.writeFile) {  // built-in defaults
        EXPECT_EQ(plugin->programName(0), "<default 0>");
        EXPECT_EQ(name3, "<default 3>");
        EXPECT_EQ(gain3, defaultNorm(0));
        EXPECT_EQ(wave3, defaultNorm(18));
    } else if (c.size == kBankFileSize && c.goodMagic) {  // loaded
        EXPECT_EQ(name3, "Bass");
        EXPECT_EQ(gain3, 1.7f);
        EXPECT_EQ(wave3, 0.f);
    } else {  // ignored: the engine's empty programs stay
        EXPECT_EQ(name3, "");
        EXPECT_EQ(gain3, 0.f);
        EXPECT_EQ(wave3, 0.f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, PluginBankLoad,
    ::testing::Values(PluginBankCase{"missing", false, 0, true}, PluginBankCase{"valid", true, kBankFileSize, true},
                      PluginBankCase{"short", true, kBankFileSize - 1, true},
                      PluginBankCase{"long", true, kBankFileSize + 1, true},
                      PluginBankCase{"bad magic", true, kBankFileSize, false}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// ---- the bank operations, on a store of plain records ----

class RecordStore : public ProgramStore {
public:
    void readProgram(int p, BankRecord& r) const override { r = programs[p]; }
    void writeProgram(int p, const BankRecord& r) override { programs[p] = r; }
    void loadDefaultProgram(int p) override { defaultBankRecord(p, programs[p]); }
    std::array<BankRecord, kBankProgramCount> programs{};
};

class PresetBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int p = 0; p < kBankProgramCount; ++p) {
            std::snprintf(store.programs[p].name, kBankNameSize, "prog %d", p);
            for (int i = 0; i < kParameterCount; ++i) store.programs[p].norms[i] = 0.001f * (p + i);
        }
    }
    ScratchFolder folder;
    PresetBank bank{folder.file(kBankFileName)};
    RecordStore store;
};

TEST_F(PresetBankTest, StoringOneProgramChangesOnlyItsRecord) {
    ASSERT_TRUE(bank.saveAll(store));
    const std::vector<uint8_t> before = readFile(bank.path());
    ASSERT_EQ(before.size(), kBankFileSize);
    std::strcpy(store.programs[5].name, "changed");
    for (float& n : store.programs[5].norms) n = 0.75f;
    store.programs[6].norms[0] = 0.5f;  // not the current program: not written
    ASSERT_TRUE(bank.saveProgram(store, 5));
    const std::vector<uint8_t> after = readFile(bank.path());
    ASSERT_EQ(after.size(), kBankFileSize);
    for (std::size_t i = 0; i < kBankFileSize; ++i) {
        bool inRecord5 = i >= 5105 && i <= 6124;
        if (!inRecord5) {
            ASSERT_EQ(before[i], after[i]) << "byte " << i;
        }
    }
    EXPECT_NE(std::memcmp(before.data() + 5105, after.data() + 5105, kBankRecordSize), 0);
}

TEST_F(PresetBankTest, StoreAndRestoreCreateAMissingFileFromMemory) {
    ASSERT_FALSE(fileExists(bank.path()));
    store.programs[9].norms[4] = 0.25f;
    ASSERT_TRUE(bank.restoreProgram(store, 9));
    EXPECT_EQ(readFile(bank.path()).size(), kBankFileSize);
    EXPECT_EQ(store.programs[9].norms[4], 0.25f);
    EXPECT_STREQ(store.programs[9].name, "prog 9");
}

TEST_F(PresetBankTest, RestoreBringsBackTheStoredProgramOnly) {
    ASSERT_TRUE(bank.saveAll(store));
    store.programs[2].norms[7] = 0.9f;
    store.programs[3].norms[7] = 0.9f;
    ASSERT_TRUE(bank.restoreProgram(store, 2));
    EXPECT_EQ(store.programs[2].norms[7], 0.001f * 9);
    EXPECT_EQ(store.programs[3].norms[7], 0.9f);
}

TEST_F(PresetBankTest, ATwentyFourCharacterNameLosesItsLastCharacter) {
    std::memcpy(store.programs[1].name, "ABCDEFGHIJKLMNOPQRSTUVWX", kBankNameSize);  // no terminator
    ASSERT_TRUE(bank.saveAll(store));
    RecordStore reloaded;
    bank.load(reloaded);
    EXPECT_STREQ(reloaded.programs[1].name, "ABCDEFGHIJKLMNOPQRSTUVW");
    EXPECT_STREQ(reloaded.programs[0].name, "prog 0");
}

TEST_F(PresetBankTest, AnInvalidFileIsNeitherLoadedNorWritten) {
    const std::vector<uint8_t> shortFile(kBankFileSize - 1, 0);
    writeFile(bank.path(), shortFile);
    RecordStore untouched = store;
    bank.load(store);
    EXPECT_EQ(std::memcmp(&store.programs, &untouched.programs, sizeof store.programs), 0);
    EXPECT_FALSE(bank.saveProgram(store, 5));
    EXPECT_FALSE(bank.restoreProgram(store, 5));
    EXPECT_EQ(readFile(bank.path()), shortFile);
}

TEST_F(PresetBankTest, ANormOutsideTheRangeSurvivesSaveAndLoad) {
    store.programs[0].norms[0] = 1.7f;
    store.programs[0].norms[1] = -0.3f;
    ASSERT_TRUE(bank.saveAll(store));
    RecordStore reloaded;
    bank.load(reloaded);
    EXPECT_EQ(reloaded.programs[0].norms[0], 1.7f);
    EXPECT_EQ(reloaded.programs[0].norms[1], -0.3f);
}

// A write that fails halfway (here: the process may not grow files beyond a
// few kilobytes) must leave the user's bank as it was and no temporary file.
TEST_F(PresetBankTest, AFailedSaveLeavesTheOldFileIntact) {
    ASSERT_TRUE(bank.saveAll(store));
    const std::vector<uint8_t> before = readFile(bank.path());
    for (float& n : store.programs[0].norms) n = 0.5f;

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 8192;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool savedAll = bank.saveAll(store);
    const bool savedOne = bank.saveProgram(store, 0);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(savedAll);
    EXPECT_FALSE(savedOne);
    EXPECT_EQ(readFile(bank.path()), before);
    EXPECT_FALSE(fileExists(temporaryPathFor(bank.path())));
}

TEST_F(PresetBankTest, ASaveThatCannotCreateItsFileReportsFailure) {
    PresetBank nowhere(folder.file("no-such-folder/") + kBankFileName);
    EXPECT_FALSE(nowhere.saveAll(store));
    EXPECT_FALSE(nowhere.saveProgram(store, 0));
}

}  // namespace
}  // namespace synth_a::test
