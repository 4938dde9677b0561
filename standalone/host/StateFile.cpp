/*
 * Locates, writes and reads the single state file. Saving writes a ".tmp" file beside it, flushes
 * it with fsync and renames it over the old one, so the old file is only replaced by a complete
 * new one. Reading caps the size and separates a missing file from one that cannot be read, and a
 * refused file can be renamed aside.
 */
#include "StateFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace standalone {
namespace {

// The largest state either synth writes is well under a megabyte.
constexpr std::uintmax_t kMaxStateSize = 16u << 20;

// Loops because write may write less than asked; EINTR is retried, and a zero write counts as
// failure so the loop cannot spin forever.
bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

std::filesystem::path stateFilePath(const std::string& appName) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path folder;
    // A relative XDG_CONFIG_HOME is invalid and to be ignored.
    if (config && config[0] == '/') {
        folder = config;
    } else if (const char* home = std::getenv("HOME"); home && home[0]) {
        folder = std::filesystem::path(home) / ".config";
    } else {
        return {};
    }
    return folder / appName / "state";
}

bool saveStateFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(path.parent_path(), code);
    if (code) {
        error = "cannot create " + path.parent_path().string() + ": " + code.message();
        return false;
    }
    const std::filesystem::path temporary = path.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + temporary.string() + ": " + std::strerror(errno);
        return false;
    }
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // errno is kept before close(), which may overwrite it.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        // When writing and closing succeeded the failure was the rename, so the current errno is
        // reported; otherwise the write's.
        error = "cannot write " + path.string() + ": " + std::strerror(written && closed ? errno : writeErrno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

StateRead readStateFile(const std::filesystem::path& path, std::vector<uint8_t>& bytes) {
    std::error_code code;
    const auto status = std::filesystem::status(path, code);
    // An error from status() is treated as a missing file, not a damaged one.
    if (code || !std::filesystem::exists(status)) return StateRead::Missing;
    // On error file_size answers the largest uintmax_t, which exceeds the 16 MiB cap (16 << 20 =
    // 16777216) anyway.
    if (!std::filesystem::is_regular_file(status) || std::filesystem::file_size(path, code) > kMaxStateSize || code)
        return StateRead::Unreadable;
    std::ifstream in(path, std::ios::binary);
    if (!in) return StateRead::Unreadable;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // bad() reports a read that failed part-way.
    return in.bad() ? StateRead::Unreadable : StateRead::Read;
}

std::filesystem::path keepDamagedStateFile(const std::filesystem::path& path) {
    std::filesystem::path aside = path;
    // "state" becomes "state.damaged"; by POSIX rename, an older file of that name is replaced.
    aside += ".damaged";
    std::error_code code;
    std::filesystem::rename(path, aside, code);
    return code ? std::filesystem::path() : aside;
}

}  // namespace standalone
