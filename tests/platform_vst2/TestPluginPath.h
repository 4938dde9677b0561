/*
 * Locates the test plug-in under PLUGIN_DIR, or the working directory when that is unset, and the
 * peer plug-in at a fixed path.
 */
#pragma once

#include <cstdlib>
#include <string>

inline std::string testPluginPath() {
    const char* dir = std::getenv("PLUGIN_DIR");
    return std::string(dir ? dir : ".") + "/vst2_test_plugin.so";
}

inline const char* kPeerPluginPath = "/usr/lib/vst/amsynth_vst.so";
