// A picture of a plug-in's editor, taken as a host shows it: a real top-level
// X11 window of the editor's size, the editor opened into it, idle calls until
// its picture settles, the window saved as PNG, the editor closed. Works for any
// VST 2 plug-in with an X11 editor; needs an X display (xvfb-run will do).
#pragma once

#include <string>

namespace vst2 {
class HostedPlugin;
}

// 0 on success; otherwise non-zero with one line for the user in error.
// scale above 0 asks the editor to draw at that factor first (an editor that
// cannot is an error); 0 leaves the factor to the plug-in.
int takeEditorScreenshot(vst2::HostedPlugin& plugin, const std::string& pngPath, std::string& error,
                         double scale = 0);
