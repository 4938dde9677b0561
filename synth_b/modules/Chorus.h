#pragma once

#include <cstdint>

#include "synth_b/framework/GravoObject.h"
#include "synth_b/modules/Delay.h"
#include "synth_b/modules/SawLfo.h"

namespace synth_b {

// A 30 ms Delay whose read position is swept by its own SawLfo. The chorus
// lists the inner objects' ports as its own, so its owner sets and connects
// them on the chorus: inputs "sig" and "mix" (the Delay's), "frq", "amp" and
// "zro" (the SawLfo's); output "sig" (the Delay's). The inner objects are
// stepped by the process loop as ordinary objects; the chorus itself is never
// stepped, only resized when the sample rate changes (its line then restarts
// empty).
class Chorus : public GravoObject {
public:
    explicit Chorus(ObjectContext* ctx);
    // Gives the borrowed ports back before the inner objects free them.
    ~Chorus() override;

    const char* getTypeName() const override { return "Chorus"; }

    // The taken-over inputs belong to the inner objects, whose cached value
    // pointers must follow a connection: the hooks are handed on to them.
    void connectTo(Connection* conn) override;
    void disconnectTo(Connection* conn) override;

    // Called by ProcessContext::setSampleRate: a new, empty 30 ms line.
    void updateSampleRate() override;

    // Line length of a 30 ms line at `sampleRate` samples per second.
    static int32_t lineLengthFor(int32_t sampleRate);

    Delay& delay() { return delay_; }
    SawLfo& lfo() { return lfo_; }

private:
    Delay delay_;
    SawLfo lfo_;
};

}  // namespace synth_b
