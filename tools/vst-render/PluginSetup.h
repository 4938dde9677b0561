// Loading a plug-in for vst-render and applying --program and --param to it.
#pragma once

#include <memory>
#include <string>

#include "RenderOptions.h"
#include "vst2/host/HostedPlugin.h"

namespace vstrender {

// Loads and starts the plug-in (effOpen, sample rate, block size,
// mainsChanged(1), startProcess). On failure returns null with the exit code
// for the kind of failure and one line in error.
std::unique_ptr<vst2::HostedPlugin> loadPlugin(const std::string& path, int sampleRate, int blockSize,
                                               int& exitCode, std::string& error);

// Resolves a --param to a parameter index: -1 with an error line when the
// name is unknown, shared by several parameters, or the index out of range.
int32_t resolveParameter(vst2::HostedPlugin& plugin, const ParameterSetting& setting, std::string& error);

// Selects the program, then sets the parameters, in command-line order.
bool applyProgramAndParameters(vst2::HostedPlugin& plugin, const RenderOptions& options, std::string& error);

}  // namespace vstrender
