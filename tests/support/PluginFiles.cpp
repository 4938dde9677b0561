/*
 * Sets up the files around a plug-in test: a scratch folder made and removed by RAII, a working
 * directory changed and restored by RAII, and plug-in paths, copies and loads that throw on
 * failure. Declare the folder before the working directory, so the directory is put back before
 * the folder is deleted.
 */
#include "PluginFiles.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testsupport {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const char* prefix) {
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the trailing XXXXXX in the buffer itself, so pattern then holds the real
    // folder name.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch folder");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The error_code overloads keep both destructors from throwing.
    fs::remove_all(path_, ignored);
}

WorkingDirectory::WorkingDirectory(const std::string& path) : saved_(fs::current_path().string()) {
    fs::current_path(path);
}

WorkingDirectory::~WorkingDirectory() {
    std::error_code ignored;
    fs::current_path(saved_, ignored);
}

std::string builtPluginPath(const std::string& fileName) {
    const char* dir = std::getenv("PLUGIN_DIR");
    // With PLUGIN_DIR unset, "a.so" becomes "./a.so".
    return std::string(dir ? dir : ".") + "/" + fileName;
}

std::string copyPlugin(const std::string& fileName, const std::string& folder) {
    std::string target = folder + "/" + fileName;
    fs::copy_file(builtPluginPath(fileName), target, fs::copy_options::overwrite_existing);
    return target;
}

std::unique_ptr<vst2::HostedPlugin> loadPlugin(const std::string& path) {
    std::string error;
    auto plugin = vst2::HostedPlugin::load(path, &error);
    if (!plugin) throw std::runtime_error("cannot load " + path + ": " + error);
    return plugin;
}

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool fileExists(const std::string& path) { return fs::exists(path); }

}  // namespace testsupport
