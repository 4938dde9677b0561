// The preset bank file beside the plug-in: what construction loads, what the
// store and restore operations write, and that a failed save keeps the old bank.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <array>
#include <cstring>
#include <filesystem>

#include "synth_a/files/BankFile.h"
#include "synth_a/files/FileReplacement.h"
#include "PluginTestSupport.h"
#include "synth_a/core/PresetBank.h"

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
    if (c.writeFile && c.size == kBankFileSize && c.goodMagic) {  // loaded
        EXPECT_EQ(name3, "Bass");
        EXPECT_EQ(gain3, 1.7f);
        EXPECT_EQ(wave3, 0.f);
    } else {  // missing or damaged: built-in defaults, so that the synth sounds
        EXPECT_EQ(plugin->programName(0), "<default 0>");
        EXPECT_EQ(name3, "<default 3>");
        EXPECT_EQ(gain3, defaultNorm(0));
        EXPECT_EQ(wave3, defaultNorm(18));
        plugin->start(44100.0, 256);
        plugin->sendEvents({noteOn(0, 60)});
        EXPECT_GT(renderPeak(*plugin, 4096), 0.01f);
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

// A damaged bank gives the defaults; one program alone is neither stored into
// it nor restored from it, but storing the whole bank replaces it.
TEST_F(PresetBankTest, ADamagedFileLoadsDefaultsAndOnlyStoreAllReplacesIt) {
    const std::vector<uint8_t> shortFile(kBankFileSize - 1, 0);
    writeFile(bank.path(), shortFile);
    bank.load(store);
    EXPECT_STREQ(store.programs[7].name, "<default 7>");
    EXPECT_EQ(store.programs[7].norms[18], defaultNorm(18));
    EXPECT_FALSE(bank.saveProgram(store, 5));
    EXPECT_FALSE(bank.restoreProgram(store, 5));
    EXPECT_EQ(readFile(bank.path()), shortFile);
    ASSERT_TRUE(bank.saveAll(store));
    EXPECT_EQ(readFile(bank.path()).size(), kBankFileSize);
}

// A user may keep the bank elsewhere and link to it: reading goes through the
// link, and saving writes the file it points to and keeps the link.
TEST_F(PresetBankTest, ALinkedBankIsSavedIntoTheFileItPointsTo) {
    std::filesystem::create_directory(folder.file("banks"));
    const std::string target = folder.file("banks/mine.qv7ps");
    std::filesystem::create_symlink("banks/mine.qv7ps", bank.path());
    ASSERT_TRUE(bank.saveAll(store));  // creates the missing target
    ASSERT_TRUE(bank.saveProgram(store, 3));
    EXPECT_TRUE(std::filesystem::is_symlink(bank.path()));
    EXPECT_EQ(readFile(target).size(), kBankFileSize);

    RecordStore reloaded;
    bank.load(reloaded);
    EXPECT_STREQ(reloaded.programs[3].name, "prog 3");
    EXPECT_EQ(reloaded.programs[3].norms[4], store.programs[3].norms[4]);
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

// A save the process may not complete (here: it may not grow files beyond a
// few kilobytes) must report failure, leave the user's bank as it was and no
// temporary file, and not end the process: the host keeps its own handling of
// the file size signal, so the child runs with the system's default.
TEST_F(PresetBankTest, ASaveBeyondTheFileSizeLimitFailsAndKeepsTheOldFile) {
    ASSERT_TRUE(bank.saveAll(store));
    const std::vector<uint8_t> before = readFile(bank.path());
    for (float& n : store.programs[0].norms) n = 0.5f;

    const ChildOutcome outcome = runInChild(
        [&] {
            signal(SIGXFSZ, SIG_DFL);
            rlimit small{};
            getrlimit(RLIMIT_FSIZE, &small);
            small.rlim_cur = 8192;
            if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 3;
            if (bank.saveAll(store)) return 1;
            return bank.saveProgram(store, 0) ? 2 : 0;
        },
        std::chrono::seconds(20));
    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.signal, 0);
    EXPECT_EQ(outcome.exitCode, 0) << "1: store-all succeeded, 2: store-program succeeded";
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
