// Small helpers shared by the engine tests: an engine with default programs,
// MIDI in a line, and renders into plain vectors.
#pragma once

#include <cstdint>
#include <vector>

#include "synth_a/engine/EngineCore.h"
#include "synth_a/engine/SynthEngine.h"

namespace synth_a::test {

struct Stereo {
    std::vector<float> left, right;
};

// Owns a SynthEngine whose 128 programs hold the default parameter values.
class EngineFixture {
public:
    EngineFixture() : engine(SynthEngine::create()) {
        for (int p = 0; p < SynthEngine::kPrograms; ++p) engine->loadDefaultParameters(p);
    }
    ~EngineFixture() { SynthEngine::free(engine); }
    EngineFixture(const EngineFixture&) = delete;
    EngineFixture& operator=(const EngineFixture&) = delete;

    EngineCore& core() { return engine->core(); }
    ParameterSet& params(int program = 0) { return core().programs[program].parameters; }

    void midi(uint8_t status, uint8_t data1, uint8_t data2, int program = 0) {
        const uint8_t bytes[3] = {status, data1, data2};
        engine->midiInput(bytes, 1, program);
    }
    void noteOn(int channel, int note, int velocity = 100, int program = 0) {
        midi(static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(note),
             static_cast<uint8_t>(velocity), program);
    }
    void noteOff(int channel, int note, int program = 0) {
        midi(static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(note), 0, program);
    }

    // Renders frames samples of channel in host buffers of hostBlock frames.
    Stereo render(int channel, int frames, int hostBlock = 256) {
        Stereo out{std::vector<float>(frames), std::vector<float>(frames)};
        for (int done = 0; done < frames;) {
            const int n = frames - done < hostBlock ? frames - done : hostBlock;
            engine->render(channel, out.left.data() + done, out.right.data() + done, n,
                           RenderMode::Replace);
            done += n;
        }
        return out;
    }

    int activeVoices() {
        int n = 0;
        for (const Voice& v : core().voices) n += v.active ? 1 : 0;
        return n;
    }

    SynthEngine* engine;
};

inline float peak(const std::vector<float>& x) {
    float p = 0.f;
    for (float v : x) p = v > p ? v : (-v > p ? -v : p);
    return p;
}

// Frequency from rising zero crossings, interpolated between samples.
inline double zeroCrossingFrequency(const std::vector<float>& x, int sampleRate, size_t skip) {
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t i = skip + 1; i < x.size(); ++i) {
        if (x[i - 1] < 0.f && x[i] >= 0.f) {
            const double t = (i - 1) + x[i - 1] / static_cast<double>(x[i - 1] - x[i]);
            if (first < 0) first = t;
            last = t;
            ++crossings;
        }
    }
    if (crossings < 2) return 0.0;
    return (crossings - 1) / ((last - first) / sampleRate);
}

}  // namespace synth_a::test
