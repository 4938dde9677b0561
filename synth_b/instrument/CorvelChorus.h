#pragma once

#include <cstdint>

#include "synth_b/framework/GravoObject.h"
#include "synth_b/modules/Chorus.h"
#include "synth_b/modules/Mixer.h"

namespace synth_b {

// The ensemble effect of one stereo side, with the panel's three buttons:
// off, I and II (I and II may be pressed together). The side's dry signal is
// mixed with two modulated delays whose common rate follows the buttons:
// I 0.55 Hz, II 1.5 Hz, both 10 Hz. The right side's instance (channel 1)
// modulates with the opposite sign of the left one.
//
// Inputs "off", "I", "II" (connected by the shell to the chorus switches of
// the control object); output "sigleft", the mix. Never stepped itself.
class CorvelChorus : public GravoObject {
public:
    // `source`'s output "sig" is the dry signal; channel 0 left, 1 right.
    CorvelChorus(GravoObject* source, int channel);
    ~CorvelChorus() override;

    const char* getTypeName() const override { return "CorvelChorus"; }

    // Button rates in hertz.
    static constexpr float kRateI = 0.55f;
    static constexpr float kRateII = 1.5f;
    static constexpr float kRateBoth = 10.0f;

    Chorus chorusA;
    Chorus chorusB;
    Mixer chorusMix;
    bool modeI = false;
    bool modeII = false;

private:
    void onOff(float value, int32_t tag);
    void onI(float value, int32_t tag);
    void onII(float value, int32_t tag);
    // Called with the button just pressed and whether the other one is down.
    void press(bool otherPressed, float aloneRate);
    void release(bool otherPressed, float otherRate);
    void setRate(float hz);
    void setEffectLevel(float level);
};

}  // namespace synth_b
