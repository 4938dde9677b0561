#include "synth_a/files/FileReplacement.h"

#include <cstdio>
#include <mutex>

#include "os/FileAccess.h"

namespace synth_a {
namespace {

// Two editors of one process saving at the same moment would share the
// temporary name; one save at a time keeps them apart.
std::mutex& saveLock() {
    static std::mutex lock;
    return lock;
}

bool writeAll(std::FILE* file, const uint8_t* bytes, std::size_t size) {
    if (size > 0 && std::fwrite(bytes, 1, size, file) != size) return false;
    return std::fflush(file) == 0 && !std::ferror(file);
}

bool replaceable(const std::string& path) {
    const os::FileKind kind = os::fileKindAt(path);
    return kind == os::FileKind::Missing || kind == os::FileKind::Regular;
}

}  // namespace

std::string temporaryPathFor(const std::string& path) { return path + ".saving"; }

// A file that would outgrow the process's size limit is not begun: the system
// answers such a write with a signal that ends the host.
bool replaceFileContents(const std::string& path, const uint8_t* bytes, std::size_t size) {
    if (!replaceable(path) || size > os::fileSizeLimit()) return false;
    std::lock_guard<std::mutex> guard(saveLock());
    const std::string temporary = temporaryPathFor(path);
    std::FILE* file = os::createOwnFile(temporary, false);
    if (!file) return false;
    bool written = writeAll(file, bytes, size);
    // fclose flushes what is left and reports a failed final write.
    written = (std::fclose(file) == 0) && written;
    if (written && replaceable(path) && os::replaceFile(temporary, path)) return true;
    std::remove(temporary.c_str());
    return false;
}

bool readWholeFile(const std::string& path, std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    bytes.clear();
    char chunk[16384];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

}  // namespace synth_a
