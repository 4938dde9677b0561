#include <fcntl.h>
#include <limits.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <limits>

#include "FileAccess.h"
#include "PluginPath.h"

namespace os {
namespace {

// O_NONBLOCK: opening a FIFO or some devices would otherwise wait for a peer.
// Once the descriptor is known to be a regular file, blocking mode comes back.
bool makeBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    return flags != -1 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != -1;
}

std::FILE* streamOf(int fd, const char* mode) {
    std::FILE* file = fdopen(fd, mode);
    if (!file) close(fd);
    return file;
}

}  // namespace

FileKind fileKindAt(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return errno == ENOENT ? FileKind::Missing : FileKind::Other;
    if (S_ISLNK(info.st_mode)) return FileKind::Link;
    return S_ISREG(info.st_mode) ? FileKind::Regular : FileKind::Other;
}

ReadOpen openRegularFileForReading(const std::string& path, std::FILE*& file, uint64_t& size) {
    file = nullptr;
    size = 0;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? ReadOpen::Missing : ReadOpen::Unusable;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !makeBlocking(fd)) {
        close(fd);
        return ReadOpen::Unusable;
    }
    size = static_cast<uint64_t>(info.st_size);
    file = streamOf(fd, "rb");
    return file ? ReadOpen::Opened : ReadOpen::Unusable;
}

// The file is emptied only after it proved to be a regular file of its own:
// O_TRUNC at open would already have emptied a hard-linked one.
std::FILE* createOwnFile(const std::string& path, bool readBack) {
    const int access = readBack ? O_RDWR : O_WRONLY;
    const int fd = open(path.c_str(), access | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1 || !makeBlocking(fd) ||
        ftruncate(fd, 0) != 0) {
        close(fd);
        return nullptr;
    }
    return streamOf(fd, readBack ? "w+b" : "wb");
}

std::string followLinks(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop < 40; ++hop) {  // the system's own limit on links in a path
        char target[PATH_MAX];
        const ssize_t length = readlink(current.c_str(), target, sizeof target);
        if (length < 0) return current;  // not a link (or nothing there): the file itself
        if (static_cast<std::size_t>(length) == sizeof target) return {};
        const std::string next(target, static_cast<std::size_t>(length));
        current = next.front() == '/' ? next : folderOf(current) + next;
    }
    return {};
}

bool replaceFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

uint64_t fileSizeLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(limit.rlim_cur);
}

}  // namespace os
