// Controllers and pitch bend of one MIDI channel: the modulation wheel, the
// sustain pedal, all sound off, reset controllers and all notes off. Audio
// thread, between render calls.
#include "synth_a/engine/EngineCore.h"

namespace synth_a {
namespace {

constexpr int kModWheel = 1;
constexpr int kSustainPedal = 64;
constexpr int kAllSoundOff = 120;
constexpr int kResetControllers = 121;
constexpr int kAllNotesOff = 123;
constexpr int kPolyModeOn = 126;

bool validChannel(int channel) { return channel >= 0 && channel < kChannelCount; }

// Lifting the pedal ends every note whose key was released while it was down.
void liftPedal(EngineCore& e, int channel) {
    ChannelExpression& expression = e.channels[channel].expression;
    expression.pedalDown = false;
    if (expression.heldByPedal.none()) return;
    const std::bitset<128> held = expression.heldByPedal;
    expression.heldByPedal.reset();
    for (int note = 0; note < 128; ++note)
        if (held.test(static_cast<size_t>(note))) engineNoteOff(e, channel, note);
}

}  // namespace

void engineController(EngineCore& e, int channel, int controller, int value) {
    if (!validChannel(channel)) return;
    ChannelExpression& expression = e.channels[channel].expression;
    switch (controller) {
    case kModWheel: setModWheel(expression, value); return;
    case kSustainPedal:
        if (value >= 64) expression.pedalDown = true;
        else liftPedal(e, channel);
        return;
    case kResetControllers:
        setPitchBend(expression, 0, 64);
        setModWheel(expression, 0);
        liftPedal(e, channel);
        return;
    // The voices stop at once, without their release: all sound off is the
    // same cut as all notes off here.
    case kAllSoundOff:
    case kAllNotesOff:
    case kPolyModeOn: engineAllNotesOff(e, channel); return;
    default: return;
    }
}

void enginePitchBend(EngineCore& e, int channel, int lsb, int msb) {
    if (!validChannel(channel)) return;
    setPitchBend(e.channels[channel].expression, lsb, msb);
}

}  // namespace synth_a
