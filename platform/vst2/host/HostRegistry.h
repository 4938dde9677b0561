// Bookkeeping between HostedPlugin and the shared host callback.
#pragma once

#include "vst2/Vst2Abi.h"

namespace vst2 {

class HostedPlugin;

void registerHostedEffect(const AEffect* effect, HostedPlugin* plugin);
void unregisterHostedEffect(const AEffect* effect);
// The plug-in whose entry point runs on this thread right now (null otherwise).
void setLoadingPlugin(HostedPlugin* plugin);

}  // namespace vst2
