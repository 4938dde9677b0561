// A short performance played the same way into the instrument core and into
// the VST 2 edition: parameter edits, program changes, notes on two channels
// and host calls of uneven length.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "synth_a/engine/Parameters.h"

namespace synth_a::test {

struct PhraseStep {
    enum class Kind { Parameter, Program, Midi, Render } kind;
    int32_t index = 0;  // parameter or program
    float value = 0.f;  // parameter norm
    std::array<uint8_t, 3> midi{};
    int32_t frames = 0;  // render
};

inline PhraseStep setParameter(int32_t index, float norm) { return {PhraseStep::Kind::Parameter, index, norm}; }
inline PhraseStep selectProgram(int32_t program) { return {PhraseStep::Kind::Program, program}; }
inline PhraseStep midi(uint8_t status, uint8_t data1, uint8_t data2) {
    return {PhraseStep::Kind::Midi, 0, 0.f, {status, data1, data2}};
}
inline PhraseStep render(int32_t frames) { return {PhraseStep::Kind::Render, 0, 0.f, {}, frames}; }

inline std::vector<PhraseStep> examplePhrase() {
    return {
        selectProgram(3),
        setParameter(param::osc(0, param::OscWaveform), 2.f / 13.f),
        setParameter(param::LowPassOn, 1.f),
        setParameter(param::LowPassCutoff, 0.3f),
        setParameter(param::ReverbOn, 1.f),
        midi(0x90, 60, 100), midi(0x90, 64, 90),
        render(100), render(333), render(1),
        midi(0xE0, 0, 80),
        render(517),
        midi(0x80, 60, 0),
        setParameter(param::Gain, 0.7f),
        render(256),
        selectProgram(5),
        midi(0x92, 48, 127),
        render(1024),
        midi(0xB2, 123, 0),
        render(700),
    };
}

}  // namespace synth_a::test
