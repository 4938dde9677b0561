// Synth A's bundle: one port per parameter of the engine's parameter table,
// menus from the parameter texts or the editor's menus, and the factory bank's
// programs as presets (program 0 gives the defaults, as a new instance starts
// on it).
#pragma once

#include <string>

#include "BundleDescription.h"

namespace lv2bundle {

// False (with a reason in error) when the bank file cannot be read.
bool describeSynthA(const std::string& bankPath, BundleDescription& bundle, std::string& error);

}  // namespace lv2bundle
