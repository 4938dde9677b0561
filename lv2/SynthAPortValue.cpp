#include "SynthAPortValue.h"

#include <cmath>

#include "synth_a/engine/Parameters.h"

namespace lv2bundle {

namespace {

// A record of the parameter's range holding `norm`, to read it with the
// engine's own rules.
void loadRecord(synth_a::ParameterRecord& record, int parameter, float norm) {
    const synth_a::ParameterInfo& info = synth_a::parameterInfo(parameter);
    record.min = info.min;
    record.max = info.max;
    record.norm.store(norm, std::memory_order_relaxed);
}

// How far from the real value the search for an exact inverse looks, in
// float steps; a handful is always enough for ranges of ordinary size.
constexpr int kSearchSteps = 64;

}  // namespace

float synthANormFromPortValue(int parameter, float portValue) {
    synth_a::ParameterRecord record;
    loadRecord(record, parameter, 0.f);
    synth_a::setFromRealValue(record, portValue);
    return record.norm.load(std::memory_order_relaxed);
}

float synthAPortValueFromNorm(int parameter, float norm) {
    synth_a::ParameterRecord record;
    loadRecord(record, parameter, norm);
    if (synth_a::parameterInfo(parameter).read == synth_a::Read::Integer)
        return static_cast<float>(synth_a::integerValue(record));

    const float real = synth_a::realValue(record);
    float below = real, above = real;
    for (int step = 0; step <= kSearchSteps; ++step) {
        if (synthANormFromPortValue(parameter, below) == norm) return below;
        if (synthANormFromPortValue(parameter, above) == norm) return above;
        below = std::nextafter(below, -INFINITY);
        above = std::nextafter(above, INFINITY);
    }
    return real;  // a norm outside 0..1 has no port value of its own
}

}  // namespace lv2bundle
