#include <dlfcn.h>

#include "SharedLibrary.h"

namespace vst2 {

void* openSharedLibrary(const std::string& path, std::string& why) {
    // Local binding keeps two plug-ins in one process from resolving each
    // other's symbols.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        why = reason ? reason : "unknown error";
    }
    return library;
}

void* findLibrarySymbol(void* library, const char* name) { return dlsym(library, name); }

void closeSharedLibrary(void* library) { dlclose(library); }

}  // namespace vst2
