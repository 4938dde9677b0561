// Process-wide tables of synth A, built when the first engine is created and
// shared by every engine in the process. Creation and release run on the host's
// main thread (plug-in construction and destruction), never on the audio path.
#pragma once

namespace synth_a {

constexpr int kSineSize = 4096;
constexpr int kSine256Size = 256;
constexpr int kWavetableSets = 8;
constexpr int kWavetableFrames = 64;
constexpr int kWavetableLength = 2048;
constexpr int kSqrtSize = 65536;
constexpr int kNoteCount = 128;
constexpr int kWhiteNoiseSize = 65536;

struct LookupTables {
    float sine[kSineSize];        // sin(i 2pi / 4096)
    float sine256[kSine256Size];  // sin(i 2pi / 256), the chorus modulation table
    float wavetables[kWavetableSets][kWavetableFrames][kWavetableLength];
    const float* sqrtTable;  // kSqrtSize entries, sqrt(i / 65535); lives for the process
    const float* noteTable;  // kNoteCount entries in Hz, one octave above concert pitch
};

// Reference-counted: the first acquire builds the tables, the last release frees
// the sine and wavetables (the square-root and note tables stay for the process).
const LookupTables* acquireLookupTables();
void releaseLookupTables();

// White noise in about [-1, 1], reference-counted by the programs' noise units.
const float* acquireWhiteNoise();
void releaseWhiteNoise();

// Table square root used by the pan laws: 1 for x >= 1, else table[truncate(x 65535)].
// Callers pass x >= 0.
inline float tableSqrt(const LookupTables& tables, float x) {
    if (x >= 1.f) return 1.f;
    return tables.sqrtTable[static_cast<int>(x * 65535.f)];
}

// Frequency of a MIDI note (0..127) from the note table.
inline float noteFrequency(const LookupTables& tables, int note) {
    return tables.noteTable[note & (kNoteCount - 1)];
}

}  // namespace synth_a
