#include "PluginPath.h"

#include <dlfcn.h>

namespace os {

std::string moduleFilePath(const void* addressInModule) {
    Dl_info info{};
    if (!addressInModule || dladdr(addressInModule, &info) == 0 || !info.dli_fname) return {};
    return info.dli_fname;
}

std::string folderOf(const std::string& path) {
    size_t cut = path.find_last_of("/\\");
    if (cut == std::string::npos) return {};
    return path.substr(0, cut + 1);
}

}  // namespace os
