/*
 * Assembles the chorus from an inner Delay and SawLfo. Their ports are adopted as the chorus's
 * own, and the LFO output is wired to the delay's read distance. Connection hooks and rate changes
 * are passed on to the inner objects.
 */
#include "synth_b/modules/Chorus.h"

#include "synth_b/framework/ObjectContext.h"
#include "synth_b/modules/ObjectKinds.h"

namespace synth_b {

Chorus::Chorus(ObjectContext* ctx)
    : GravoObject(ctx, kind::Chorus),
      delay_(ctx, lineLengthFor(ctx->effectiveSampleRate())),
      lfo_(ctx) {
    takeOverInput(delay_.findInput("sig"));
    takeOverInput(delay_.findInput("mix"));
    takeOverInput(lfo_.findInput("frq"));
    takeOverInput(lfo_.findInput("amp"));
    takeOverInput(lfo_.findInput("zro"));
    takeOverOutput(delay_.findOutput("sig"));
    // The saw sweeps the delay's time input, moving the read position.
    connect(&delay_, &lfo_, "sig", "time");
    markRateDependent();
}

Chorus::~Chorus() { releaseTakenOverPorts(); }

// Truncated: 44100 gives 1323 samples, and 48000 gives 1440.
int32_t Chorus::lineLengthFor(int32_t sampleRate) {
    return static_cast<int32_t>(static_cast<double>(sampleRate) * 0.03);
}

// Every input of the chorus is an inner object's record, whose owner field
// still names that object.
void Chorus::connectTo(Connection* conn) { conn->input->owner->connectTo(conn); }

void Chorus::disconnectTo(Connection* conn) { conn->input->owner->disconnectTo(conn); }

void Chorus::updateSampleRate() { delay_.resize(lineLengthFor(context->sampleRate)); }

}  // namespace synth_b
