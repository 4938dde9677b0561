#include <dlfcn.h>

#include "SharedLibrary.h"

namespace vst2 {

void* openSharedLibrary(const std::string& path, std::string& why) {
    // Local binding keeps two plug-ins in one process from resolving each
    // other's symbols. Like most hosts, a library once loaded stays mapped for
    // the life of the process: process-wide objects of a plug-in (tables, font
    // caches, the song recorder) then live as long as they expect to, and a
    // leak checker can still name what the library allocated.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) {
        const char* reason = dlerror();
        why = reason ? reason : "unknown error";
    }
    return library;
}

void* findLibrarySymbol(void* library, const char* name) { return dlsym(library, name); }

void closeSharedLibrary(void* library) { dlclose(library); }

}  // namespace vst2
