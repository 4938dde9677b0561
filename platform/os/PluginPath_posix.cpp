/*
 * Asks dladdr which loaded file holds a given address.
 */
#include <dlfcn.h>

#include "PluginPath.h"

namespace os {

std::string moduleFilePath(const void* addressInModule) {
    Dl_info info{};
    // A null address, a failed lookup or no file name gives empty.
    if (!addressInModule || dladdr(addressInModule, &info) == 0 || !info.dli_fname) return {};
    return info.dli_fname;
}

}  // namespace os
