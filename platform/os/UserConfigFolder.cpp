/*
 * Builds a per-plug-in config folder path from the plug-in file's stem and the environment,
 * creating nothing.
 */
#include "os/UserConfigFolder.h"

#include <cstdlib>
#include <filesystem>

namespace os {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable reads as empty, like an empty one.
    return value ? value : "";
}

}  // namespace

std::string userConfigFolder(const std::string& pluginPath) {
    // stem drops the folder and the last extension.
    const std::string stem = std::filesystem::path(pluginPath).stem().string();
    if (stem.empty()) return "";
    // The XDG rule: a relative XDG_CONFIG_HOME is to be ignored.
    std::string base = environment("XDG_CONFIG_HOME");
    // An empty or relative XDG_CONFIG_HOME falls back to HOME.
    if (base.empty() || base[0] != '/') {
        const std::string home = environment("HOME");
        if (home.empty()) return "";
        base = home + "/.config";
    }
    return base + "/" + stem;
}

}  // namespace os
