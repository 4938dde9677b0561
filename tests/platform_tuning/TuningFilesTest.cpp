/*
 * Checks readDefaultTuning, which takes tuning.scl from a folder as the scale and tuning.kbm as an
 * optional map, and os::userConfigFolder, which picks a config folder from a plug-in library's
 * path. Folder adds a write helper on top of testsupport::ScratchFolder. EnvironmentValue swaps an
 * environment variable for one scope and puts it back in its destructor, so values can nest, as in
 * the config folder test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "PluginFiles.h"
#include "os/UserConfigFolder.h"
#include "tuning/TuningFiles.h"

namespace {

namespace fs = std::filesystem;

struct Folder : testsupport::ScratchFolder {
    Folder() : ScratchFolder("tuning-files") {}
    // Binary mode, so the text reaches the file byte for byte, and the read-back text can be
    // compared exactly.
    void write(const char* name, const std::string& text) const { std::ofstream(file(name), std::ios::binary) << text; }
};

// Sets an environment variable for one test and puts the old value back.
struct EnvironmentValue {
    // Whether the variable existed is kept apart from its value, so an unset variable is unset
    // again afterwards rather than left set to empty.
    EnvironmentValue(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        if (old) old_ = old;
        had_ = old != nullptr;
        ::setenv(name, value, 1);
    }
    ~EnvironmentValue() {
        if (had_) ::setenv(name_, old_.c_str(), 1);
        else ::unsetenv(name_);
    }
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(TuningFiles, DefaultTuningIsTheScaleAndTheOptionalMap) {
    Folder folder;
    std::string error;
    EXPECT_FALSE(tuning::readDefaultTuning(folder.path(), error));
    EXPECT_EQ(error, "");  // no default: not an error
    folder.write("tuning.scl", "s\n1\n2/1\n");
    // The same error string is reused; the test only reads it when a reading fails.
    auto texts = tuning::readDefaultTuning(folder.path(), error);
    ASSERT_TRUE(texts) << error;
    EXPECT_EQ(texts->scale, "s\n1\n2/1\n");
    EXPECT_EQ(texts->mapping, "");
    folder.write("tuning.kbm", "0\n0\n127\n60\n69\n440\n0\n");
    texts = tuning::readDefaultTuning(folder.path(), error);
    ASSERT_TRUE(texts) << error;
    EXPECT_EQ(texts->mapping, "0\n0\n127\n60\n69\n440\n0\n");
}

TEST(TuningFiles, UnreadableDefaultSaysWhich) {
    Folder folder;
    // A directory in the file's place exists but cannot be read as a file, which must be an error,
    // unlike a missing default.
    fs::create_directories(folder.file("tuning.scl"));  // a folder where the file should be
    std::string error;
    EXPECT_FALSE(tuning::readDefaultTuning(folder.path(), error));
    EXPECT_NE(error.find("tuning.scl: not a readable file"), std::string::npos) << error;
}

TEST(TuningFiles, ConfigFolderFollowsXdgThenHome) {
    const EnvironmentValue home("HOME", "/home/me");
    {
        const EnvironmentValue xdg("XDG_CONFIG_HOME", "/cfg");
        // The folder is named after the library's file name without its extension, placed under an
        // absolute XDG_CONFIG_HOME.
        EXPECT_EQ(os::userConfigFolder("/usr/lib/vst/vst_qv7.so"), "/cfg/vst_qv7");
    }
    const EnvironmentValue relative("XDG_CONFIG_HOME", "relative");  // ignored, as the XDG rule says
    // With XDG_CONFIG_HOME not absolute, the folder falls back to HOME/.config.
    EXPECT_EQ(os::userConfigFolder("/x/VSTVELMO6.so"), "/home/me/.config/VSTVELMO6");
    // An empty library path gives an empty folder.
    EXPECT_EQ(os::userConfigFolder(""), "");
}

}  // namespace
