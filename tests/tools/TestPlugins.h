// Where the tests find the plug-ins and files they drive vst-render with.
#pragma once

#include <cstdlib>
#include <string>

inline std::string environmentDir(const char* name) {
    const char* dir = std::getenv(name);
    return dir ? dir : ".";
}

// Records events as impulses: 1 in the left channel and note / 127 in the
// right one at the frame of every note-on (tests/platform_vst2/TestPlugin.cpp).
// Its parameters are "Gain", "Pan", "Cutoff", "Gain"; it has three programs.
inline std::string recordingPluginPath() { return environmentDir("PLUGIN_DIR") + "/vst2_test_plugin.so"; }
inline std::string noEntryPluginPath() { return environmentDir("PLUGIN_DIR") + "/render_no_entry.so"; }
inline std::string nullEffectPluginPath() { return environmentDir("PLUGIN_DIR") + "/render_null_effect.so"; }
inline std::string vstRenderPath() { return environmentDir("TOOLS_DIR") + "/vst-render"; }
inline std::string examplePath(const std::string& name) { return environmentDir("SOURCE_DIR") + "/examples/" + name; }

inline const char* kPeerPluginPath = "/usr/lib/vst/amsynth_vst.so";
