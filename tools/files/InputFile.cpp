#include "InputFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace toolfiles {

namespace {

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

std::string megabytes(std::size_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MB"; }

// The kind is checked on the opened file, so that it cannot change between
// the check and the read.
bool readableKind(std::FILE* file, long long& size, std::string& error) {
    struct stat info {};
    if (::fstat(::fileno(file), &info) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        error = std::strerror(EISDIR);
        return false;
    }
    if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) {
        error = "not a regular file or a pipe";
        return false;
    }
    size = S_ISREG(info.st_mode) ? static_cast<long long>(info.st_size) : -1;
    return true;
}

}  // namespace

InputResult readInputFile(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& bytes,
                          std::string& error) {
    bytes.clear();
    // Devices are refused before they are opened: opening one may already do something.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode) &&
        !S_ISDIR(info.st_mode)) {
        error = "not a regular file or a pipe";
        return InputResult::Unreadable;
    }
    File file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        error = std::strerror(errno);
        return InputResult::Unreadable;
    }
    long long size = -1;
    if (!readableKind(file.get(), size, error)) return InputResult::Unreadable;
    if (size > static_cast<long long>(maxBytes)) {
        error = "larger than " + megabytes(maxBytes);
        return InputResult::TooLarge;
    }
    // A pipe, or a file that grows while it is read, stops one byte past the limit.
    uint8_t chunk[65536];
    while (bytes.size() <= maxBytes) {
        const std::size_t wanted = std::min(sizeof chunk, maxBytes + 1 - bytes.size());
        const std::size_t got = std::fread(chunk, 1, wanted, file.get());
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < wanted) break;
    }
    if (std::ferror(file.get())) {
        error = std::strerror(errno);
        return InputResult::Unreadable;
    }
    if (bytes.size() > maxBytes) {
        bytes.clear();
        error = "larger than " + megabytes(maxBytes);
        return InputResult::TooLarge;
    }
    return InputResult::Ok;
}

}  // namespace toolfiles
