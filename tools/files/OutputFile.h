// Where a tool's output file goes, decided once for every tool.
//
// A regular file (also one reached through a symbolic link) or a path that does
// not exist yet is written under a temporary name beside it and renamed over it
// only when complete, so that a failed or interrupted run leaves the old file
// as it was and no half file. A character device, a FIFO or "-" (standard
// output) is never replaced: the output is written into a temporary file first
// and copied into it when complete, because the writers need to seek, which a
// pipe cannot. A directory or any other kind of file is refused.
#pragma once

#include <cstdio>
#include <string>

namespace toolfiles {

enum class OutputKind {
    ReplacedFile,    // a regular file or a missing path
    Stream,          // a character device or a FIFO, written to as it is
    StandardOutput,  // "-"
    Refused,         // a directory, block device, socket, ...
};

// What path names, and for a refused one why (without the path).
OutputKind classifyOutput(const std::string& path, std::string& why);

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();  // removes the temporary file unless committed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Decides where the output goes and reserves the temporary file. False with
    // a message (naming path) when path cannot take output.
    bool open(const std::string& path, std::string& error);
    // The file the writer writes into and may seek in.
    const std::string& temporaryPath() const { return temporaryPath_; }
    // Moves or copies the finished temporary file to its destination.
    bool commit(std::string& error);
    // Removes the temporary file; the destination stays as it was.
    void discard();

private:
    bool copyInto(std::FILE* destination, std::string& error);

    std::string path_;
    std::string temporaryPath_;
    OutputKind kind_ = OutputKind::Refused;
};

}  // namespace toolfiles
