#include "synth_b/modules/Reverb.h"

namespace synthb {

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

Reverb::Reverb(ProcessContext* ctx) : GravoObject(ctx, ObjectKind::Reverb) {
    addInput("wet", memberCallback<Reverb, &Reverb::onWet>, 0, 1);
    addInput("roomsize", memberCallback<Reverb, &Reverb::onRoomSize>, 0, 1);
    addInput("dry", memberCallback<Reverb, &Reverb::onDry>, 0, 1);
    addInput("damp", memberCallback<Reverb, &Reverb::onDamp>, 0, 1);
    addInput("width", memberCallback<Reverb, &Reverb::onWidth>, 0, 1);
    addInput("mode", memberCallback<Reverb, &Reverb::onMode>, 0, 1);
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < kCombs; ++i) combs_[c][i].length = kCombLengths[c][i];
        for (int i = 0; i < kAllPasses; ++i) allPasses_[c][i].length = kAllPassLengths[c][i];
    }
    update();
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

inline void Reverb::processFrame(float& left, float& right) {
    float l = flushDenormal(left);
    float r = flushDenormal(right);
    float in = (l + r) * gain_;
    float sumLeft = 0.0f;
    float sumRight = 0.0f;
    for (int i = 0; i < kCombs; ++i) {
        sumLeft += combs_[0][i].process(in);
        sumRight += combs_[1][i].process(in);
    }
    for (int i = 0; i < kAllPasses; ++i) {
        sumLeft = allPasses_[0][i].process(sumLeft);
        sumRight = allPasses_[1][i].process(sumRight);
    }
    float outLeft = flushDenormal(sumLeft);
    float outRight = flushDenormal(sumRight);
    left = outLeft * wet1_ + l * dry_ + outRight * wet2_;
    right = outRight * wet1_ + r * dry_ + outLeft * wet2_;
}

void Reverb::processBlock(float* left, float* right, int32_t frames) {
    for (int32_t n = 0; n < frames; ++n) processFrame(left[n], right[n]);
}

}  // namespace synthb
