#include <windows.h>

#include <vector>

#include "PluginPath.h"

namespace os {

// The name comes in the ANSI code page, the one the C runtime's fopen and
// file streams expect, so that files found beside the plug-in open as named.
std::string moduleFilePath(const void* addressInModule) {
    HMODULE module = nullptr;
    const DWORD lookup = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    if (!addressInModule || !GetModuleHandleExA(lookup, static_cast<LPCSTR>(addressInModule), &module))
        return {};
    // A long path does not fit MAX_PATH; the name is cut to the buffer when
    // the buffer is too small, so grow it until the whole name fits.
    std::vector<char> name(MAX_PATH);
    for (;;) {
        DWORD length = GetModuleFileNameA(module, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return {};
        if (length < name.size()) return std::string(name.data(), length);
        if (name.size() >= 32768) return {};
        name.resize(name.size() * 2);
    }
}

}  // namespace os
