#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "GraphTestObjects.h"

namespace synth_b::test {

inline float outputValue(const GravoObject& object, int index = 0) {
    return object.getOutput(index)->value;
}

// Runs the loop one sample at a time and collects an output.
inline std::vector<float> render(ProcessContext& ctx, const GravoObject& object, int frames,
                                 int output = 0) {
    std::vector<float> out;
    out.reserve(frames);
    for (int i = 0; i < frames; ++i) {
        ctx.process(1);
        out.push_back(outputValue(object, output));
    }
    return out;
}

inline bool allFinite(const std::vector<float>& x) {
    for (float v : x)
        if (!std::isfinite(v)) return false;
    return true;
}

inline float peak(const std::vector<float>& x) {
    float p = 0.0f;
    for (float v : x) p = std::max(p, std::fabs(v));
    return p;
}

inline double rms(const std::vector<float>& x, size_t from = 0) {
    double sum = 0.0;
    for (size_t i = from; i < x.size(); ++i) sum += double(x[i]) * x[i];
    return std::sqrt(sum / double(x.size() - from));
}

// Removes the least-squares line (the oscillators' mean and slow drift).
inline std::vector<double> detrend(const std::vector<float>& x) {
    double n = double(x.size()), sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sx += double(i);
        sy += x[i];
        sxx += double(i) * double(i);
        sxy += double(i) * x[i];
    }
    double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    double offset = (sy - slope * sx) / n;
    std::vector<double> out(x.size());
    for (size_t i = 0; i < x.size(); ++i) out[i] = x[i] - (offset + slope * double(i));
    return out;
}

// Fundamental in Hz from upward crossings of the detrended signal, with a
// hysteresis band so that ripple near the edges is not counted.
inline double pitchByCrossings(const std::vector<float>& x, int rate, double band = 0.2) {
    std::vector<double> y = detrend(x);
    bool armed = false;
    long first = -1, last = -1, count = 0;
    for (size_t i = 0; i < y.size(); ++i) {
        if (y[i] < -band) armed = true;
        if (armed && y[i] > band) {
            armed = false;
            if (first < 0) first = long(i);
            last = long(i);
            ++count;
        }
    }
    if (count < 2) return 0.0;
    return double(count - 1) * rate / double(last - first);
}

// Fraction of the signal's (Hann-windowed, detrended) energy that lies away
// from the harmonics of f0 and from DC: aliasing shows up there.
inline double inharmonicEnergyFraction(const std::vector<float>& x, int rate, double f0) {
    std::vector<double> y = detrend(x);
    const size_t n = y.size();
    double total = 0.0;
    for (size_t i = 0; i < n; ++i) {
        double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / double(n));
        y[i] *= w;
        total += y[i] * y[i];
    }
    total *= double(n);  // Parseval: sum over all bins of |X|^2 equals n times this
    auto binEnergy = [&](long k) {
        double re = 0, im = 0;
        for (size_t i = 0; i < n; ++i) {
            double phase = 2.0 * std::numbers::pi * double(k) * double(i) / double(n);
            re += y[i] * std::cos(phase);
            im -= y[i] * std::sin(phase);
        }
        return re * re + im * im;
    };
    double harmonic = 0.0;
    const long width = 4;
    for (int h = 0; h * f0 < rate / 2.0; ++h) {
        long centre = std::lround(h * f0 * double(n) / rate);
        for (long k = centre - width; k <= centre + width; ++k) {
            if (k < 0 || k > long(n / 2)) continue;
            double e = binEnergy(k);
            // Bins 1 ... n/2 - 1 stand for their mirror image too.
            harmonic += (k == 0 || k == long(n / 2)) ? e : 2.0 * e;
        }
    }
    return std::max(0.0, total - harmonic) / total;
}

}  // namespace synth_b::test
