// Writing a file the user keeps without ever leaving a half-written one behind:
// the bytes go into a temporary file beside the target, which replaces the
// target only once everything was written and closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace synth_a {

// The temporary file used while path is being replaced.
std::string temporaryPathFor(const std::string& path);

// True when path now holds exactly the given bytes. Only a missing path or a
// regular file (not a link, FIFO, device or folder) is replaced. On any failure
// (cannot create, short write, disk full, file size limit, replacement refused)
// the old file is left as it was and the temporary file is removed.
bool replaceFileContents(const std::string& path, const uint8_t* bytes, std::size_t size);

// The whole file, or false when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& bytes);

}  // namespace synth_a
