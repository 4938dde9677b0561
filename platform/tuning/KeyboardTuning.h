// What each MIDI key of a synth plays under a scale and an optional keyboard
// map, expressed against the synth's own equal-tempered keyboard: key k plays
// ratio x (the synth's frequency of standardKey). A synth that transposes in
// semitones shifts standardKey and keeps the ratio, and a scale that matches
// the synth's keyboard gives ratio 1 and standardKey k for every key, so that
// the synth sounds exactly as it does untuned.
//
// Without a keyboard map the scale's 1/1 sits on key 60 at the synth's own
// pitch of that key, and each next key plays the next degree. With one, the
// map's reference note sounds at its reference frequency.
//
// Read and built on a host thread (the readers allocate); the synths hand
// the finished table to the audio thread (see InstanceTuning.h).
#pragma once

#include <array>
#include <string>

#include "tuning/KeyboardMapping.h"
#include "tuning/Scale.h"

namespace tuning {

constexpr int kKeyCount = 128;
// Keys whose tuned pitch falls outside this range do not play.
constexpr double kLowestKeyHz = 1.0;
constexpr double kHighestKeyHz = 24000.0;

// A synth's equal-tempered keyboard: its frequency for each MIDI key, in the
// units it computes in (unitsPerHertz of them make one hertz).
struct StandardKeyboard {
    const float* frequencies;  // kKeyCount entries
    double unitsPerHertz = 1.0;
};

struct TunedKey {
    bool plays = true;
    int standardKey = 0;  // 0..127
    double ratio = 1.0;
};

using KeyboardTuning = std::array<TunedKey, kKeyCount>;

// Every key plays its own standard frequency.
KeyboardTuning standardTuning();

// mapping may be null (the scale on key 60, as above). Fails only when the
// map's reference note has no degree.
Reading<KeyboardTuning> tuneKeyboard(const Scale& scale, const KeyboardMapping* mapping,
                                     const StandardKeyboard& keyboard);

// The texts of a tuning as the user's files hold them; an empty mapping
// text means no keyboard map.
struct TuningTexts {
    std::string scale;
    std::string mapping;
};

// Reads both texts and tunes the keyboard; an error names the file it is in.
Reading<KeyboardTuning> readTuning(const TuningTexts& texts, const StandardKeyboard& keyboard);

}  // namespace tuning
