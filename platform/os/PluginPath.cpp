/*
 * Cuts a path just after its last slash or backslash.
 */
#include "PluginPath.h"

namespace os {

std::string folderOf(const std::string& path) {
    size_t cut = path.find_last_of("/\\");
    if (cut == std::string::npos) return {};
    // "/a/b.so" gives "/a/".
    return path.substr(0, cut + 1);
}

}  // namespace os
