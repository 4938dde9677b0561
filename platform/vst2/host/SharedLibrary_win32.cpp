#include <windows.h>

#include <algorithm>

#include "SharedLibrary.h"

namespace vst2 {

namespace {

std::string lastErrorText() {
    const DWORD code = GetLastError();
    char* text = nullptr;
    const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    DWORD length = FormatMessageA(flags, nullptr, code, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
    std::string message = length && text ? std::string(text, length) : "error " + std::to_string(code);
    if (text) LocalFree(text);
    // Some messages keep a "%1" for the file name that is not filled in here.
    for (size_t at = message.find("%1"); at != std::string::npos; at = message.find("%1"))
        message.replace(at, 2, "this file");
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    return message;
}

// LoadLibrary wants backslashes, and only a full path lets a plug-in's own
// DLLs be found in its folder (LOAD_WITH_ALTERED_SEARCH_PATH) and keeps a bare
// file name from being looked up along the system's search path.
std::string fullWindowsPath(const std::string& path) {
    std::string native = path;
    std::replace(native.begin(), native.end(), '/', '\\');
    char full[MAX_PATH * 4];
    DWORD length = GetFullPathNameA(native.c_str(), sizeof full, full, nullptr);
    return length > 0 && length < sizeof full ? std::string(full, length) : native;
}

}  // namespace

void* openSharedLibrary(const std::string& path, std::string& why) {
    // No "cannot find DLL" dialog may stop a command-line host.
    DWORD previousMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previousMode);
    HMODULE library = LoadLibraryExA(fullWindowsPath(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!library) why = lastErrorText();
    SetThreadErrorMode(previousMode, nullptr);
    return reinterpret_cast<void*>(library);
}

void* findLibrarySymbol(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void closeSharedLibrary(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

}  // namespace vst2
