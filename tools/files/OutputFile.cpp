#include "OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace toolfiles {

namespace {

namespace fs = std::filesystem;

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

long processId() {
#ifdef _WIN32
    return static_cast<long>(_getpid());
#else
    return static_cast<long>(::getpid());
#endif
}

// Creates an empty file that did not exist: a name planted beforehand (a
// symbolic link to someone's file, say) makes this fail instead of being followed.
bool createExclusively(const std::string& path) {
#ifdef _WIN32
    const int fd = ::_open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) return false;
    ::_close(fd);
#else
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    ::close(fd);
#endif
    return true;
}

bool replaceWith(const std::string& temporary, const std::string& target) {
#ifdef _WIN32
    // Unlike rename(), this replaces a file that is already there.
    return MoveFileExA(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED) != 0;
#else
    return std::rename(temporary.c_str(), target.c_str()) == 0;
#endif
}

// The file a regular-file target really is: through a symbolic link, the file
// it points to, so that the link stays a link.
std::string fileBehind(const std::string& path) {
    std::error_code failed;
    if (!fs::is_symlink(fs::symlink_status(path, failed))) return path;
    const fs::path resolved = fs::canonical(path, failed);
    return failed ? path : resolved.string();
}

// Beside the target, so that the final rename stays on one file system.
std::string besideTarget(const std::string& target) {
    const fs::path where(target);
    return (where.parent_path() / ("." + where.filename().string() + ".partial-" + std::to_string(processId())))
        .string();
}

// A fresh file in the system's temporary folder, for output bound for a stream.
bool createSpoolFile(std::string& spool) {
    std::error_code failed;
    const fs::path folder = fs::temp_directory_path(failed);
    if (failed) return false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        spool = (folder / ("tool-output-" + std::to_string(processId()) + "-" + std::to_string(attempt) + ".partial"))
                    .string();
        if (createExclusively(spool)) return true;
    }
    return false;
}

void setBinary(std::FILE* stream) {
#ifdef _WIN32
    ::_setmode(::_fileno(stream), _O_BINARY);
#else
    (void)stream;
#endif
}

}  // namespace

OutputKind classifyOutput(const std::string& path, std::string& why) {
    if (path == "-") return OutputKind::StandardOutput;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return OutputKind::ReplacedFile;
        why = std::strerror(errno);
        return OutputKind::Refused;
    }
    if (S_ISREG(info.st_mode)) return OutputKind::ReplacedFile;
    if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) return OutputKind::Stream;
    why = S_ISDIR(info.st_mode) ? "is a directory" : "is not a regular file, a character device or a FIFO";
    return OutputKind::Refused;
}

OutputFile::~OutputFile() { discard(); }

bool OutputFile::open(const std::string& path, std::string& error) {
    discard();
    path_ = path;
    std::string why;
    kind_ = classifyOutput(path, why);
    if (kind_ == OutputKind::Refused) {
        error = path + ": cannot be written: " + why;
        return false;
    }
    std::string temporary;
    if (kind_ == OutputKind::ReplacedFile) {
        path_ = fileBehind(path);
        temporary = besideTarget(path_);
        bool created = createExclusively(temporary);
        // What a run of this process left behind when it was killed outright.
        if (!created && errno == EEXIST && std::remove(temporary.c_str()) == 0) created = createExclusively(temporary);
        if (!created) {
            error = path + ": cannot be written: " + std::strerror(errno);
            return false;
        }
    } else if (!createSpoolFile(temporary)) {
        error = path + ": cannot make a temporary file for it in the temporary folder: " + std::strerror(errno);
        return false;
    }
    temporaryPath_ = temporary;
    return true;
}

bool OutputFile::commit(std::string& error) {
    if (temporaryPath_.empty()) {
        error = path_ + ": output is not open";
        return false;
    }
    bool done = false;
    if (kind_ == OutputKind::ReplacedFile) {
        done = replaceWith(temporaryPath_, path_);
        if (done) temporaryPath_.clear();
        else error = path_ + ": cannot be written: " + std::strerror(errno);
    } else if (kind_ == OutputKind::StandardOutput) {
        setBinary(stdout);
        done = copyInto(stdout, error) && std::fflush(stdout) == 0;
        if (!done && error.empty()) error = "standard output: " + std::string(std::strerror(errno));
    } else {
        File stream(std::fopen(path_.c_str(), "wb"), &std::fclose);
        done = stream && copyInto(stream.get(), error);
        // Closing flushes what is still buffered and reports a failed final write.
        done = stream && std::fclose(stream.release()) == 0 && done;
        if (!done && error.empty()) error = path_ + ": cannot be written: " + std::strerror(errno);
    }
    discard();
    return done;
}

bool OutputFile::copyInto(std::FILE* destination, std::string& error) {
    File source(std::fopen(temporaryPath_.c_str(), "rb"), &std::fclose);
    if (!source) {
        error = temporaryPath_ + ": cannot be read back: " + std::strerror(errno);
        return false;
    }
    char chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, source.get())) > 0)
        if (std::fwrite(chunk, 1, got, destination) != got) return false;
    if (std::ferror(source.get())) {
        error = temporaryPath_ + ": cannot be read back: " + std::strerror(errno);
        return false;
    }
    return true;
}

void OutputFile::discard() {
    if (temporaryPath_.empty()) return;
    std::remove(temporaryPath_.c_str());
    temporaryPath_.clear();
}

}  // namespace toolfiles
