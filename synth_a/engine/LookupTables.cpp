#include "synth_a/engine/LookupTables.h"

#include <cmath>
#include <mutex>

#include "synth_a/engine/Denormal.h"
#include "synth_a/engine/RandomGenerator.h"
#include "synth_a/engine/Wavetables.h"

namespace synth_a {
namespace {

// Engines are created and destroyed on host threads, possibly by several plug-in
// instances at once; the counts are guarded here. The audio thread never comes
// here.
std::mutex& tableMutex() {
    static std::mutex mutex;
    return mutex;
}

LookupTables* gTables = nullptr;
int gTableUsers = 0;
float* gWhiteNoise = nullptr;
int gNoiseUsers = 0;

const float* buildSqrtTable() {
    static float table[kSqrtSize];
    for (int i = 0; i < kSqrtSize; ++i)
        table[i] = static_cast<float>(std::sqrt(static_cast<double>(i) / 65535.0));
    return table;
}

// 16.35 Hz for note 0, each next note a semitone higher; the running product is
// kept in extended precision. Notes 120-127 continue the same rule.
const float* buildNoteTable() {
    static float table[kNoteCount];
    long double frequency = 16.35L;
    for (int i = 0; i < kNoteCount; ++i) {
        table[i] = static_cast<float>(frequency);
        frequency *= 1.0594630943592953L;
    }
    return table;
}

void buildSines(LookupTables& t) {
    for (int i = 0; i < kSineSize; ++i)
        t.sine[i] = static_cast<float>(std::sin(i * 6.283185307179586 / kSineSize));
    for (int i = 0; i < kSine256Size; ++i)
        t.sine256[i] = static_cast<float>(std::sin(i * 6.283185307179586 / kSine256Size));
}

void buildWhiteNoise(float* noise) {
    RandomGenerator random;  // a fresh generator: the table is the same in every process
    for (int i = 0; i < kWhiteNoiseSize; ++i) {
        float r = static_cast<float>(random.next()) / 32768.f;
        float value = (6.f * 10923.f * r - 32766.f) * 3.0518509e-05f;
        noise[i] = exponentIsZero(value) ? 0.f : value;
    }
}

}  // namespace

const LookupTables* acquireLookupTables() {
    std::lock_guard<std::mutex> lock(tableMutex());
    if (gTableUsers++ == 0) {
        static const float* sqrtTable = buildSqrtTable();
        static const float* noteTable = buildNoteTable();
        gTables = new LookupTables;
        gTables->sqrtTable = sqrtTable;
        gTables->noteTable = noteTable;
        buildSines(*gTables);
        buildWavetables(gTables->wavetables);
    }
    return gTables;
}

void releaseLookupTables() {
    std::lock_guard<std::mutex> lock(tableMutex());
    if (gTableUsers == 0) return;
    if (--gTableUsers == 0) {
        delete gTables;
        gTables = nullptr;
    }
}

const float* acquireWhiteNoise() {
    std::lock_guard<std::mutex> lock(tableMutex());
    if (gNoiseUsers++ == 0) {
        gWhiteNoise = new float[kWhiteNoiseSize];
        buildWhiteNoise(gWhiteNoise);
    }
    return gWhiteNoise;
}

void releaseWhiteNoise() {
    std::lock_guard<std::mutex> lock(tableMutex());
    if (gNoiseUsers == 0) return;
    if (--gNoiseUsers == 0) {
        delete[] gWhiteNoise;
        gWhiteNoise = nullptr;
    }
}

}  // namespace synth_a
