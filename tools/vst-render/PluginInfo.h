// vst-render --info: what a plug-in says about itself.
#pragma once

#include <ostream>
#include <string>

#include "vst2/host/HostedPlugin.h"

namespace vstrender {

void printPluginInfo(vst2::HostedPlugin& plugin, std::ostream& out);

// A unique ID as the four characters it is usually made of, with anything
// unprintable shown as a hex escape.
std::string uniqueIdCharacters(int32_t id);

}  // namespace vstrender
