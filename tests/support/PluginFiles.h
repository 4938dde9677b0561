// Files around a test that loads a built plug-in: a scratch folder of its own,
// the working directory moved there for a while (synth A's song recorder
// writes into it), a private copy of the plug-in file (so that files it keeps
// beside itself, such as synth A's bank, are the test's own), and whole-file
// reads and writes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vst2/host/HostedPlugin.h"

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes. Throws when no folder can be made.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* prefix = "plugin-test");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Makes path the working directory for the lifetime of the object.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::string& path);
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::string saved_;
};

// The built plug-in file of that name, from the folder PLUGIN_DIR names.
std::string builtPluginPath(const std::string& fileName);
// Copies the built plug-in file into folder; returns the copy's path.
std::string copyPlugin(const std::string& fileName, const std::string& folder);
// Loads a plug-in file; throws with the loader's reason when it cannot.
std::unique_ptr<vst2::HostedPlugin> loadPlugin(const std::string& path);

std::vector<uint8_t> readFile(const std::string& path);
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
bool fileExists(const std::string& path);

}  // namespace testsupport
