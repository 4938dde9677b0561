// Writes a bundle's three files from its description: manifest.ttl (the
// plug-in and its presets, which hosts read at start), the plug-in's port
// description, and presets.ttl (one preset per factory program).
#pragma once

#include <string>

#include "BundleDescription.h"

namespace lv2bundle {

// Writes the files into folder (which must exist); false when one of them
// cannot be written.
bool writeBundleFiles(const BundleDescription& bundle, const std::string& folder);

// The shortest decimal text that reads back as exactly this float.
std::string turtleNumber(float value);

}  // namespace lv2bundle
