// A Scala keyboard mapping file (.kbm): which scale degree each MIDI key
// plays and which key sounds at which frequency. Seven numbers, each on its
// own line, then the mapping (comments start with '!'):
//
//   map size             the pattern repeats every so many keys (0: linear,
//                        every next key the next degree)
//   first note           lowest MIDI key that plays
//   last note            highest MIDI key that plays
//   middle note          the key the first mapping entry (usually degree 0) is on
//   reference note       the key whose frequency is given next
//   reference frequency  in Hz
//   octave degree        the degree one repeat of the pattern spans (0: the
//                        scale's own period)
//   map size entries     a degree per key from the middle note up, or "x" for
//                        a key that does not play; missing entries at the end
//                        are "x"
#pragma once

#include <string_view>
#include <vector>

#include "tuning/ScalaText.h"

namespace tuning {

// Patterns longer than this are refused.
constexpr int kMaxMapSize = 1024;
constexpr int kUnmappedKey = -1;

struct KeyboardMapping {
    int mapSize = 0;
    int firstNote = 0;
    int lastNote = 127;
    int middleNote = 60;
    int referenceNote = 69;
    double referenceFrequency = 440.0;
    int octaveDegree = 0;
    std::vector<int> degrees;  // mapSize entries, kUnmappedKey for "x"
};

Reading<KeyboardMapping> readKeyboardMapping(std::string_view text);

}  // namespace tuning
