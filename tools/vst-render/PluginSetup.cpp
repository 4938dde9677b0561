/*
 * Turns a plug-in path into a started HostedPlugin, or into an exit code and one error line, and
 * then applies --program and --param to it. loadPlugin must succeed before
 * applyProgramAndParameters, which calls resolveParameter for each setting to get a checked
 * parameter index.
 */
#include "PluginSetup.h"

#include "ExitCode.h"

namespace vstrender {

namespace {

// NoEffect and BadMagic share one exit code. Every other kind, including None when load set no
// kind, falls to kExitPluginNotLoaded.
int exitCodeFor(vst2::LoadError error) {
    switch (error) {
        case vst2::LoadError::NoEntryPoint:
            return kExitNoEntryPoint;
        case vst2::LoadError::NoEffect:
        case vst2::LoadError::BadMagic:
            return kExitNoEffect;
        default:
            return kExitPluginNotLoaded;
    }
}

// Well above any real plug-in; guards the buffers against a corrupt record.
constexpr int32_t kMaxOutputs = 256;

}  // namespace

std::unique_ptr<vst2::HostedPlugin> loadPlugin(const std::string& path, int sampleRate, int blockSize,
                                               int& exitCode, std::string& error) {
    vst2::LoadError loadError = vst2::LoadError::None;
    // On failure, load may fill error and loadError; loadError starts as None in case it is left
    // unset.
    std::unique_ptr<vst2::HostedPlugin> plugin = vst2::HostedPlugin::load(path, &error, &loadError);
    if (!plugin) {
        exitCode = exitCodeFor(loadError);
        if (error.empty()) error = "cannot load plug-in " + path;
        return nullptr;
    }
    // Checked before start, so a plug-in with zero, negative or more than 256 outputs is never
    // started, and the unique_ptr frees it on return.
    if (plugin->numOutputs() <= 0 || plugin->numOutputs() > kMaxOutputs) {
        exitCode = kExitUnusablePlugin;
        error = "plug-in " + path + " has " + std::to_string(plugin->numOutputs()) +
                " audio outputs; vst-render needs 1 to " + std::to_string(kMaxOutputs);
        return nullptr;
    }
    plugin->setOffline(true);  // rendering to a file, not to a sound card
    plugin->start(sampleRate, blockSize);
    exitCode = kExitOk;
    return plugin;
}

int32_t resolveParameter(vst2::HostedPlugin& plugin, const ParameterSetting& setting, std::string& error) {
    if (setting.name.empty()) {
        // Only the upper bound is checked, since parseParameter gives indices from 0 up.
        if (setting.index < plugin.numParams()) return setting.index;
        error = "--param: parameter index " + std::to_string(setting.index) + " is out of range (the plug-in has " +
                std::to_string(plugin.numParams()) + " parameters)";
        return -1;
    }
    int32_t found = plugin.findParameter(setting.name);
    if (found == -1) {
        error = "--param: the plug-in has no parameter named '" + setting.name + "' (see --info)";
        return -1;
    }
    // -2 means the name is shared by several parameters. Their indices are gathered by comparing
    // names, giving for example "indices 3, 7".
    if (found == -2) {
        std::string indices;
        for (int32_t i = 0; i < plugin.numParams(); ++i)
            if (plugin.parameterName(i) == setting.name) indices += (indices.empty() ? "" : ", ") + std::to_string(i);
        error = "--param: several parameters are named '" + setting.name + "' (indices " + indices +
                "); give the index instead";
        return -1;
    }
    return found;
}

bool applyProgramAndParameters(vst2::HostedPlugin& plugin, const RenderOptions& options, std::string& error) {
    // A program of -1 leaves the current one. The program is set before any parameter, so each
    // --param is applied after the program change.
    if (options.program >= 0) {
        if (options.program >= plugin.numPrograms()) {
            error = "--program " + std::to_string(options.program) + " is out of range (the plug-in has " +
                    std::to_string(plugin.numPrograms()) + " programs)";
            return false;
        }
        plugin.setProgram(options.program);
    }
    for (const ParameterSetting& setting : options.parameters) {
        int32_t index = resolveParameter(plugin, setting, error);
        // Stops at the first bad setting; the settings before it have already been applied.
        if (index < 0) return false;
        plugin.setParameter(index, setting.value);
    }
    return true;
}

}  // namespace vstrender
