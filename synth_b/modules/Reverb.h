#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "synth_b/framework/GravoObject.h"
#include "synth_b/modules/ReverbAllPass.h"
#include "synth_b/modules/ReverbComb.h"

namespace synth_b {

// Stereo room reverb: per channel eight parallel low-pass-feedback combs and
// four series all-passes, fed by the sum of both channels. Not part of the
// per-sample loop: the plug-in runs processBlock over the two finished host
// buffers after ProcessContext::process, in place. Line lengths are tuned in
// samples at 44100 and scaled to the same durations at other rates; the lines
// have room for kLongestRate (above it they keep those lengths).
// Inputs (callbacks on every write, values normally 0 ... 1): "wet", "roomsize",
// "dry", "damp", "width", "mode" (>= 0.5 freezes the tail: no input, no loss).
class Reverb : public GravoObject {
public:
    static constexpr int kCombs = 8;
    static constexpr int kAllPasses = 4;
    static constexpr float kInputGain = 0.015f;
    // Frames run unit by unit at a time (see processBlock).
    static constexpr int32_t kChunk = 128;
    static constexpr int32_t kLongestRate = 192000;

    explicit Reverb(ObjectContext* ctx);

    // Line lengths for the context's rate. Never allocates; not while the
    // audio thread is inside processBlock.
    void updateSampleRate() override;
    // A length tuned at 44100 for another rate (the same at 44100).
    static int32_t lengthAt(int32_t length44k, int32_t sampleRate);

    const char* getTypeName() const override { return "Reverb"; }

    // Audio thread, once per host block after the graph has written the
    // buffers. Processes `frames` samples of both buffers in place. While the
    // wet level is 0 nothing of the room can be heard, so the room is not run
    // at all (every factory program has it so) and only the dry part is
    // applied; when the wet level rises again the room starts empty.
    void processBlock(float* left, float* right, int32_t frames);

    void onWet(float value, int32_t tag);
    void onRoomSize(float value, int32_t tag);
    void onDry(float value, int32_t tag);
    void onDamp(float value, int32_t tag);
    void onWidth(float value, int32_t tag);
    void onMode(float value, int32_t tag);

    float gain() const { return gain_; }
    float wet1() const { return wet1_; }
    float wet2() const { return wet2_; }
    float dry() const { return dry_; }
    const ReverbComb& comb(int channel, int index) const { return combs_[channel][index]; }
    const ReverbAllPass& allPass(int channel, int index) const { return allPasses_[channel][index]; }

private:
    // Derives the gains and every comb's coefficients from the settings.
    void update();
    void allocateLines();
    void processChunk(float* left, float* right, int32_t frames);
    // A frozen room keeps its tail for when the wet level rises: it always runs.
    bool muted() const { return wet1_ == 0.0f && wet2_ == 0.0f && gain_ != 0.0f; }
    void playDry(float* left, float* right, int32_t frames) const;
    void emptyRoom();
    void runCombQuad(int first, const float* input, float* sumLeft, float* sumRight, int32_t frames);

    float gain_ = kInputGain;
    float roomSize_ = 0.84f;
    float effectiveRoomSize_ = 0.84f;
    float damping_ = 0.2f;
    float effectiveDamping_ = 0.2f;
    float wet_ = 1.0f;
    float wet1_ = 0.0f;
    float wet2_ = 0.0f;
    float dry_ = 0.0f;
    float width_ = 1.0f;
    float mode_ = 0.0f;
    std::array<std::array<ReverbComb, kCombs>, 2> combs_;        // left, right
    std::array<std::array<ReverbAllPass, kAllPasses>, 2> allPasses_;
    // Every line in one zeroed block from calloc: pages beyond the lengths in
    // use at lower rates are never touched and cost no resident memory.
    struct FreeLines {
        void operator()(float* lines) const { std::free(lines); }
    };
    std::unique_ptr<float, FreeLines> lineStorage_;
    int32_t lineRate_ = 0;
    bool roomStale_ = false;  // blocks were skipped: the lines hold old sound
};

}  // namespace synth_b
