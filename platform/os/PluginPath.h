// Where the running plug-in file lives, so that it can find files kept beside it.
#pragma once

#include <string>

namespace os {

// Full path of the shared library (or executable) that contains addressInModule;
// empty when the system cannot tell.
std::string moduleFilePath(const void* addressInModule);

// The folder part of a path including its final separator ("/" or "\\");
// empty when the path has no separator.
std::string folderOf(const std::string& path);

}  // namespace os
