#include <windows.h>

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdio>
#include <limits>

#include "FileAccess.h"

namespace os {

// Windows keeps FIFOs and devices out of ordinary folders, and a file that is
// open cannot be swapped under the writer, so the checks here are on the kind
// of entry only. Names go in the ANSI code page, as with the C runtime.
FileKind fileKindAt(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileKind::Missing
                                                                               : FileKind::Other;
    }
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return FileKind::Link;
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return FileKind::Other;
    return FileKind::Regular;
}

ReadOpen openRegularFileForReading(const std::string& path, std::FILE*& file, uint64_t& size) {
    file = nullptr;
    size = 0;
    if (fileKindAt(path) == FileKind::Missing) return ReadOpen::Missing;
    file = std::fopen(path.c_str(), "rb");
    if (!file) return ReadOpen::Unusable;
    struct _stat64 info {};
    // A reserved device name (NUL, CON) opens like a file but is no regular one.
    if (_fstat64(_fileno(file), &info) != 0 || !(info.st_mode & _S_IFREG)) {
        std::fclose(file);
        file = nullptr;
        return ReadOpen::Unusable;
    }
    size = static_cast<uint64_t>(info.st_size);
    return ReadOpen::Opened;
}

std::FILE* createOwnFile(const std::string& path, bool readBack) {
    const FileKind kind = fileKindAt(path);
    if (kind != FileKind::Missing && kind != FileKind::Regular) return nullptr;
    std::FILE* file = std::fopen(path.c_str(), readBack ? "w+b" : "wb");
    if (!file) return nullptr;
    struct _stat64 info {};
    if (_fstat64(_fileno(file), &info) != 0 || !(info.st_mode & _S_IFREG)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

// A link the user made is followed by the system when the file is opened;
// replacing it goes to the name itself, which is what Windows users expect.
std::string followLinks(const std::string& path) { return path; }

// rename refuses an existing target on Windows; this call replaces it.
bool replaceFile(const std::string& from, const std::string& to) {
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

uint64_t fileSizeLimit() { return std::numeric_limits<uint64_t>::max(); }

}  // namespace os
