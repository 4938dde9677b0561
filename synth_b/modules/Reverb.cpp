#include "synth_b/modules/Reverb.h"

#include <algorithm>
#include <new>

#include "synth_b/framework/ObjectContext.h"
#include "synth_b/modules/ObjectKinds.h"

namespace synth_b {

namespace {

constexpr int32_t kCombLengths[2][Reverb::kCombs] = {
    {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617},
    {1139, 1211, 1300, 1379, 1445, 1514, 1580, 1640},
};
constexpr int32_t kAllPassLengths[2][Reverb::kAllPasses] = {
    {556, 441, 341, 225},
    {579, 464, 364, 248},
};

// Scalings of the 0 ... 1 control values.
constexpr float kWetScale = 3.0f;
constexpr float kDryScale = 2.0f;
constexpr float kRoomScale = 0.28f;
constexpr float kRoomOffset = 0.7f;
constexpr float kDampScale = 0.4f;
constexpr float kFreezeThreshold = 0.5f;

}  // namespace

Reverb::Reverb(ObjectContext* ctx) : GravoObject(ctx, kind::Reverb) {
    addInput("wet", memberCallback<Reverb, &Reverb::onWet>, 0, 1);
    addInput("roomsize", memberCallback<Reverb, &Reverb::onRoomSize>, 0, 1);
    addInput("dry", memberCallback<Reverb, &Reverb::onDry>, 0, 1);
    addInput("damp", memberCallback<Reverb, &Reverb::onDamp>, 0, 1);
    addInput("width", memberCallback<Reverb, &Reverb::onWidth>, 0, 1);
    addInput("mode", memberCallback<Reverb, &Reverb::onMode>, 0, 1);
    allocateLines();
    updateSampleRate();
    update();
}

int32_t Reverb::lengthAt(int32_t length44k, int32_t sampleRate) {
    const int64_t rate = std::clamp(sampleRate, int32_t{1}, kLongestRate);
    return static_cast<int32_t>(std::max<int64_t>(1, (length44k * rate + 22050) / 44100));
}

void Reverb::allocateLines() {
    size_t total = 0;
    for (int c = 0; c < 2; ++c) {
        for (int32_t length : kCombLengths[c]) total += lengthAt(length, kLongestRate);
        for (int32_t length : kAllPassLengths[c]) total += lengthAt(length, kLongestRate);
    }
    float* next = static_cast<float*>(std::calloc(total, sizeof(float)));
    if (!next) throw std::bad_alloc();
    lineStorage_.reset(next);
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < kCombs; ++i) {
            combs_[c][i].line = next;
            next += lengthAt(kCombLengths[c][i], kLongestRate);
        }
        for (int i = 0; i < kAllPasses; ++i) {
            allPasses_[c][i].line = next;
            next += lengthAt(kAllPassLengths[c][i], kLongestRate);
        }
    }
}

// A position beyond a line shortened by the change starts the line over.
void Reverb::updateSampleRate() {
    const int32_t rate = context->effectiveSampleRate();
    if (rate == lineRate_) return;
    lineRate_ = rate;
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < kCombs; ++i) {
            ReverbComb& comb = combs_[c][i];
            comb.length = lengthAt(kCombLengths[c][i], rate);
            if (comb.position >= comb.length) comb.position = 0;
        }
        for (int i = 0; i < kAllPasses; ++i) {
            ReverbAllPass& allPass = allPasses_[c][i];
            allPass.length = lengthAt(kAllPassLengths[c][i], rate);
            if (allPass.position >= allPass.length) allPass.position = 0;
        }
    }
}

void Reverb::update() {
    wet1_ = wet_ * (width_ + 1.0f) * 0.5f;
    wet2_ = wet_ * (1.0f - width_) * 0.5f;
    bool frozen = mode_ >= kFreezeThreshold;
    effectiveRoomSize_ = frozen ? 1.0f : roomSize_;
    effectiveDamping_ = frozen ? 0.0f : damping_;
    gain_ = frozen ? 0.0f : kInputGain;
    for (auto& channel : combs_) {
        for (ReverbComb& comb : channel) {
            comb.feedback = effectiveRoomSize_;
            comb.damp1 = effectiveDamping_;
            comb.damp2 = 1.0f - effectiveDamping_;
        }
    }
}

void Reverb::onWet(float value, int32_t) {
    wet_ = value * kWetScale;
    update();
}

void Reverb::onRoomSize(float value, int32_t) {
    roomSize_ = value * kRoomScale + kRoomOffset;
    update();
}

void Reverb::onDry(float value, int32_t) { dry_ = value * kDryScale; }

void Reverb::onDamp(float value, int32_t) {
    damping_ = value * kDampScale;
    update();
}

void Reverb::onWidth(float value, int32_t) {
    width_ = value;
    update();
}

void Reverb::onMode(float value, int32_t) {
    mode_ = value;
    update();
}

// Every comb and all-pass is a recursive unit of its own, so running each one
// over a chunk of frames in turn does exactly the arithmetic of running them
// all frame by frame: each unit sees its inputs in the same order, and each
// frame's comb outputs are summed in the same comb order. Four combs share a
// loop so that their feedback chains overlap, and their states stay in
// registers for the whole chunk.
void Reverb::processBlock(float* left, float* right, int32_t frames) {
    if (muted()) {
        playDry(left, right, frames);
        roomStale_ = true;
        return;
    }
    if (roomStale_) emptyRoom();
    for (int32_t start = 0; start < frames; start += kChunk) {
        const int32_t count = frames - start < kChunk ? frames - start : kChunk;
        processChunk(left + start, right + start, count);
    }
}

// What processChunk gives with both wet gains 0: the room's outputs times 0
// add nothing (a signed zero aside, which compares equal).
void Reverb::playDry(float* left, float* right, int32_t frames) const {
    for (int32_t n = 0; n < frames; ++n) {
        left[n] = flushDenormal(left[n]) * dry_ + 0.0f;
        right[n] = flushDenormal(right[n]) * dry_ + 0.0f;
    }
}

// Audio thread, once when the wet level rises after skipped blocks: clears the
// lengths in use (no allocation).
void Reverb::emptyRoom() {
    for (auto& channel : combs_) {
        for (ReverbComb& comb : channel) {
            std::fill(comb.line, comb.line + comb.length, 0.0f);
            comb.filterStore = 0.0f;
            comb.position = 0;
        }
    }
    for (auto& channel : allPasses_) {
        for (ReverbAllPass& allPass : channel) {
            std::fill(allPass.line, allPass.line + allPass.length, 0.0f);
            allPass.position = 0;
        }
    }
    roomStale_ = false;
}

void Reverb::processChunk(float* left, float* right, int32_t frames) {
    float dryLeft[kChunk], dryRight[kChunk], input[kChunk], sumLeft[kChunk], sumRight[kChunk];
    for (int32_t n = 0; n < frames; ++n) {
        const float l = flushDenormal(left[n]);
        const float r = flushDenormal(right[n]);
        dryLeft[n] = l;
        dryRight[n] = r;
        input[n] = (l + r) * gain_;
        sumLeft[n] = 0.0f;
        sumRight[n] = 0.0f;
    }
    static_assert(kCombs % 2 == 0);
    for (int i = 0; i < kCombs; i += 2) runCombQuad(i, input, sumLeft, sumRight, frames);
    for (int i = 0; i < kAllPasses; ++i) {
        allPasses_[0][i].run(sumLeft, frames);
        allPasses_[1][i].run(sumRight, frames);
    }
    for (int32_t n = 0; n < frames; ++n) {
        const float outLeft = flushDenormal(sumLeft[n]);
        const float outRight = flushDenormal(sumRight[n]);
        left[n] = outLeft * wet1_ + dryLeft[n] * dry_ + outRight * wet2_;
        right[n] = outRight * wet1_ + dryRight[n] * dry_ + outLeft * wet2_;
    }
}

// Combs `first` and `first + 1` of both channels.
void Reverb::runCombQuad(int first, const float* input, float* sumLeft, float* sumRight,
                         int32_t frames) {
    ReverbComb::Run left0(combs_[0][first]), right0(combs_[1][first]);
    ReverbComb::Run left1(combs_[0][first + 1]), right1(combs_[1][first + 1]);
    for (int32_t n = 0; n < frames; ++n) {
        const float in = input[n];
        const float outLeft0 = left0.process(in);
        const float outRight0 = right0.process(in);
        const float outLeft1 = left1.process(in);
        const float outRight1 = right1.process(in);
        sumLeft[n] = (sumLeft[n] + outLeft0) + outLeft1;
        sumRight[n] = (sumRight[n] + outRight0) + outRight1;
    }
    left0.save(combs_[0][first]);
    right0.save(combs_[1][first]);
    left1.save(combs_[0][first + 1]);
    right1.save(combs_[1][first + 1]);
}

}  // namespace synth_b
