#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace synth_b {

// The control-preset file (".v6c") keeps the MIDI controller map:
//   "VELMO6CONTROLPRESET", one zero byte, int32 byte count (512), then the
//   128 map entries as int32; all numbers little-endian.
using ControllerMap = std::array<int32_t, 128>;

inline constexpr char kControlPresetMagic[] = "VELMO6CONTROLPRESET";
inline constexpr int kControlPresetMapBytes = 512;

// Writes the whole map. The file is written beside the target under a
// temporary name and renamed over it, so a failed write leaves any earlier
// file intact. False when the file cannot be written.
bool writeControlPresetFile(const std::string& path, const ControllerMap& map);

// Reads a file into the map. The count field says how many map bytes follow;
// those bytes replace the map's bytes from its first entry on (a count of 128
// replaces the first 32 entries). A count below 0 or above 512 is refused with
// the map untouched; a file that ends early returns false after replacing the
// bytes that did arrive. The entries are returned as found: the caller decides
// which of them are usable.
bool readControlPresetFile(const std::string& path, ControllerMap& map);

}  // namespace synth_b
