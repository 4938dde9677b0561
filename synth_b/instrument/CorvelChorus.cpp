#include "synth_b/instrument/CorvelChorus.h"

#include "synth_b/framework/ObjectContext.h"
#include "synth_b/modules/ObjectKinds.h"

namespace synth_b {

namespace {
// Sweep depth and centres of the two delay lines, as fractions of the line.
constexpr float kDepth = 0.025f;
constexpr float kCentreA = 0.5f;
constexpr float kCentreB = 0.45f;
}  // namespace

CorvelChorus::CorvelChorus(GravoObject* source, int channel)
    : GravoObject(source->context, kind::Sequencer),
      chorusA(source->context),
      chorusB(source->context),
      chorusMix(source->context, 3, false) {
    addInput("off", memberCallback<CorvelChorus, &CorvelChorus::onOff>, 0, 1);
    addInput("I", memberCallback<CorvelChorus, &CorvelChorus::onI>, 0, 1);
    addInput("II", memberCallback<CorvelChorus, &CorvelChorus::onII>, 0, 1);

    connect(&chorusA, source, "sig", "sig");
    connect(&chorusB, source, "sig", "sig");
    connect(&chorusMix, source, "sig", "sig0");
    connect(&chorusMix, &chorusA, "sig", "sig1");
    connect(&chorusMix, &chorusB, "sig", "sig2");

    const float depth = channel == 0 ? kDepth : -kDepth;
    chorusA.setInput("amp", depth);
    chorusB.setInput("amp", depth);
    chorusA.setInput("zro", kCentreA);
    chorusB.setInput("zro", kCentreB);
    chorusA.setInput("mix", 1.0f);
    chorusB.setInput("mix", 1.0f);
    chorusMix.setInput("amp0", 1.0f);
    setEffectLevel(0.0f);
    takeOverOutput(chorusMix.findOutput("sigleft"));
}

// The mixer's output is listed here too; it goes back before the mixer frees it.
CorvelChorus::~CorvelChorus() { releaseTakenOverPorts(); }

// Only a press switches the effect off (the rate stays where it was): a
// write of 0 is the button at rest, which a host restoring the instance from
// its parameters sends back and which must change nothing.
void CorvelChorus::onOff(float v, int32_t) {
    if (v <= 0.0f) return;
    modeI = false;
    modeII = false;
    setEffectLevel(0.0f);
}

void CorvelChorus::onI(float v, int32_t) {
    if (v > 0.0f) {
        modeI = true;
        press(modeII, kRateI);
    } else {
        modeI = false;
        release(modeII, kRateII);
    }
}

void CorvelChorus::onII(float v, int32_t) {
    if (v > 0.0f) {
        modeII = true;
        press(modeI, kRateII);
    } else {
        modeII = false;
        release(modeI, kRateI);
    }
}

void CorvelChorus::press(bool otherPressed, float aloneRate) {
    if (otherPressed) {
        setRate(kRateBoth);
        return;
    }
    setRate(aloneRate);
    setEffectLevel(1.0f);
}

void CorvelChorus::release(bool otherPressed, float otherRate) {
    if (otherPressed)
        setRate(otherRate);
    else
        setEffectLevel(0.0f);
}

void CorvelChorus::setRate(float hz) {
    const float frq = hz / context->nyquist;
    chorusA.setInput("frq", frq);
    chorusB.setInput("frq", frq);
}

void CorvelChorus::setEffectLevel(float level) {
    chorusMix.setInput("amp1", level);
    chorusMix.setInput("amp2", level);
}

}  // namespace synth_b
