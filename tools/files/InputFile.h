// Reads an input file of a tool whole, within a size limit. Only a regular
// file or a FIFO (a pipe, as from a shell's process substitution) is read: a
// device such as /dev/zero never ends. A regular file is checked against the
// limit before anything is read, so that a huge or sparse file costs nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace toolfiles {

enum class InputResult { Ok, Unreadable, TooLarge };

// On failure error holds why (without the path).
InputResult readInputFile(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& bytes,
                          std::string& error);

}  // namespace toolfiles
