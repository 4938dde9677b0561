#include "synth_a/engine/ChannelExpression.h"

#include <algorithm>
#include <cmath>

#include "synth_a/engine/BlockSize.h"

namespace synth_a {
namespace {

constexpr float kTwoPi = 6.2831855f;

// 2^(semitones/12); exactly 1 at 0, so a channel at rest leaves every
// frequency bit for bit as it was.
float semitoneFactor(float semitones) {
    if (semitones == 0.f) return 1.f;
    return std::exp2(semitones / 12.f);
}

float bendAndVibrato(float bend, float vibrato, float bendRange, float vibratoAmount) {
    return semitoneFactor(bend * bendRange + vibrato * vibratoAmount * kWheelVibratoSemitones);
}

}  // namespace

void setPitchBend(ChannelExpression& e, int lsb, int msb) {
    const int value = ((msb & 0x7F) << 7) | (lsb & 0x7F);
    e.bend = static_cast<float>(value - 8192) / 8192.f;
}

void setModWheel(ChannelExpression& e, int value) {
    e.wheel = static_cast<float>(std::clamp(value, 0, 127)) / 127.f;
}

void advanceExpressionBlock(ChannelExpression& e, int sampleRate) {
    e.bendStart = e.bendEnd;
    e.bendEnd = e.bend;
    e.vibratoStart = e.vibratoEnd;
    // The vibrato runs only while the wheel is up and starts from its zero
    // crossing, so the first blocks after the wheel moves rise gently.
    if (e.wheel == 0.f) {
        e.vibratoPhase = 0.f;
        e.vibratoEnd = 0.f;
        return;
    }
    e.vibratoPhase += kWheelVibratoHz * static_cast<float>(kBlockSize) / static_cast<float>(sampleRate);
    e.vibratoPhase -= std::floor(e.vibratoPhase);
    e.vibratoEnd = e.wheel * std::sin(kTwoPi * e.vibratoPhase);
}

VoiceExpression voiceExpression(const ChannelExpression& e, const ParameterSet& p) {
    const float range = p.real(param::PwSemitones);
    const float vibrato = p.real(param::ModVibrato);
    return {bendAndVibrato(e.bendStart, e.vibratoStart, range, vibrato),
            bendAndVibrato(e.bendEnd, e.vibratoEnd, range, vibrato), e.wheel};
}

float wheelGlideSeconds(const ChannelExpression& e, const ParameterSet& p) {
    const float glide = p.real(param::Glide);
    const float extra = e.wheel * p.real(param::ModGlide);
    return extra == 0.f ? glide : glide + extra * kWheelGlideSeconds;
}

}  // namespace synth_a
