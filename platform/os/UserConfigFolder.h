// Where a plug-in keeps what its user chose for every instance (a default
// tuning, editor settings): $XDG_CONFIG_HOME/<plug-in file stem>, or
// ~/.config/<stem> when the variable is unset or not an absolute path.
#pragma once

#include <string>

namespace os {

// The folder for the plug-in whose file is at pluginPath ("/x/vst_qv7.so"
// gives ".../vst_qv7"), without a final separator; empty when the path has no
// file name or neither XDG_CONFIG_HOME nor HOME names a folder. Nothing is
// created.
std::string userConfigFolder(const std::string& pluginPath);

}  // namespace os
