// Renders one note of a sound through a built plug-in at a given sample rate,
// and compares what is measured on it with the same sound at 44.1 kHz.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "HostTestSupport.h"

namespace hosttest {

// A parameter by name and its normalised (host) value.
struct ParameterValue {
    const char* name;
    float norm;
};

// Real value -> host value for a parameter with the range [min, max].
inline float normOf(float real, float min, float max) { return (real - min) / (max - min); }

struct NoteRender {
    int sampleRate = 44100;
    double noteOffSeconds = 0.0;  // when the key was released
    std::vector<float> left, right;
};

// The plug-in's program, then the parameters; one note held for holdSeconds,
// then tailSeconds of release. Host blocks of 512 frames.
NoteRender renderNote(Synth synth, int sampleRate, int program, const std::vector<ParameterValue>& sound,
                      int note, double holdSeconds, double tailSeconds);

// One quantity measured on a render, and how far it may move from its value at
// 44.1 kHz.
struct RateCheck {
    std::string what;
    std::function<double(const NoteRender&)> measure;
    enum class Tolerance { Relative, Decibels, Samples } kind;
    double tolerance;  // a fraction, dB, or samples at the render's rate
    // For Samples: the expected value at a rate (default: the 44.1 kHz value scaled).
    std::function<double(int sampleRate)> expected = nullptr;
};

struct RateCase {
    const char* sound;
    int program;
    std::vector<ParameterValue> parameters;
    int note;
    double holdSeconds;
    double tailSeconds;
    std::vector<RateCheck> checks;
};

// Renders every case at 44.1 kHz and at each rate, expects every check within
// its tolerance, and prints the measured table (one row per check, one column
// per rate).
void expectSameSoundAtEveryRate(Synth synth, const std::vector<RateCase>& cases,
                                const std::vector<int>& rates);

}  // namespace hosttest
