// Loading a plug-in library and finding its entry point, the part of hosting
// that differs between systems (dlopen on POSIX, LoadLibrary on Windows).
#pragma once

#include <string>

namespace vst2 {

// Null on failure, with the system's reason in why.
void* openSharedLibrary(const std::string& path, std::string& why);
void* findLibrarySymbol(void* library, const char* name);
void closeSharedLibrary(void* library);

}  // namespace vst2
