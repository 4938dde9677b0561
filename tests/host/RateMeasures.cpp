/*
 * Turns rendered sample buffers into figures that read the same at any rate: an RMS level in dB, a
 * 1 ms loudness contour with its crossing times and its repetition period, the peak of an averaged
 * spectrum, and the lag of the strongest self-match. The contour functions work only on what
 * loudnessContour builds, and Contour::timeOf turns their fractional hop indices into seconds. The
 * period and the spectral peak share one parabola refinement that places a maximum between
 * neighbouring lags or bins.
 */
#include "RateMeasures.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

#include "FourierTransform.h"

namespace hosttest {
namespace {

// Lets callers pass SIZE_MAX (the header's default) to mean "to the end".
size_t clampEnd(const std::vector<float>& samples, size_t to) { return std::min(to, samples.size()); }

// Offset of a peak between three neighbouring values, in -0.5 ... 0.5.
double parabolaOffset(double before, double at, double after) {
    // Vertex of the parabola through the three points; for 1, 3, 2 the denominator is -3 and the
    // offset is 0.1667, toward the larger neighbour. Three points on a line give a zero
    // denominator and no shift.
    const double denominator = before - 2.0 * at + after;
    return denominator == 0.0 ? 0.0 : 0.5 * (before - after) / denominator;
}

}  // namespace

double rmsDb(const std::vector<float>& samples, size_t from, size_t to) {
    to = clampEnd(samples, to);
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    // Tested after summing, so an empty or reversed range and an all-zero range both give -inf
    // rather than a log of zero.
    if (to <= from || sum == 0.0) return -std::numeric_limits<double>::infinity();
    return 10.0 * std::log10(sum / static_cast<double>(to - from));
}

Contour loudnessContour(const std::vector<float>& samples, int sampleRate, double windowSeconds) {
    Contour contour;
    // The hop in samples need not be whole (44.1 at 44.1 kHz), so each centre is rounded: hop 3
    // lands on sample 132.
    const double hop = contour.hopSeconds * sampleRate;
    const auto half = static_cast<long>(windowSeconds * sampleRate / 2.0);
    // Windows at either end are cut off by the buffer, so their RMS is averaged over fewer
    // samples.
    const auto count = static_cast<size_t>(static_cast<double>(samples.size()) / hop);
    for (size_t k = 0; k < count; ++k) {
        const long centre = std::lround(static_cast<double>(k) * hop);
        const size_t from = static_cast<size_t>(std::max(0L, centre - half));
        const size_t to = std::min(samples.size(), static_cast<size_t>(centre + half));
        double sum = 0.0;
        for (size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
        // Linear RMS, not dB; callers compare it with linear levels.
        contour.rms.push_back(to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0);
    }
    return contour;
}

double crossingTime(const Contour& contour, double level, bool rising, double fromSeconds) {
    // Starting at index 1 or later keeps k - 1 valid. For a = 0.2, b = 0.6 and level 0.5 the
    // crossing falls 0.75 of a hop after k - 1.
    const auto first = static_cast<size_t>(std::max(1.0, fromSeconds / contour.hopSeconds));
    for (size_t k = first; k < contour.rms.size(); ++k) {
        const double a = contour.rms[k - 1], b = contour.rms[k];
        const bool crossed = rising ? (a < level && b >= level) : (a > level && b <= level);
        if (crossed) return contour.timeOf(static_cast<double>(k - 1) + (level - a) / (b - a));
    }
    return -1.0;
}

double contourPeriod(const Contour& contour, double fromSeconds, double minSeconds,
                     double maxSeconds) {
    const auto first = static_cast<size_t>(fromSeconds / contour.hopSeconds);
    std::vector<double> x(contour.rms.begin() + static_cast<long>(first), contour.rms.end());
    double mean = 0.0;
    for (double v : x) mean += v;
    mean /= static_cast<double>(x.size());
    // The mean is removed so the correlation measures repetition, not the overall level.
    for (double& v : x) v -= mean;
    const auto minLag = static_cast<size_t>(minSeconds / contour.hopSeconds);
    // Lags stop at half the data, so each one is averaged over at least half of it; the loop below
    // also fills lags one beyond each end for the parabola.
    const auto maxLag = std::min(x.size() / 2, static_cast<size_t>(maxSeconds / contour.hopSeconds) + 1);
    std::vector<double> correlation(maxLag + 2, 0.0);
    for (size_t lag = minLag > 0 ? minLag - 1 : 0; lag <= maxLag + 1 && lag < x.size(); ++lag) {
        double sum = 0.0;
        for (size_t i = 0; i + lag < x.size(); ++i) sum += x[i] * x[i + lag];
        correlation[lag] = sum / static_cast<double>(x.size() - lag);
    }
    // The shortest lag that repeats nearly as well as the best one: multiples
    // of the period repeat about as well as the period itself.
    size_t strongest = std::max<size_t>(minLag, 1);
    for (size_t lag = strongest; lag <= maxLag; ++lag)
        if (correlation[lag] > correlation[strongest]) strongest = lag;
    size_t best = strongest;
    for (size_t lag = std::max<size_t>(minLag, 1); lag < strongest; ++lag) {
        const bool localPeak = correlation[lag] >= correlation[lag - 1] && correlation[lag] >= correlation[lag + 1];
        // With the strongest lag 400 at 1.0 and a local peak at lag 200 of 0.9, lag 200 is
        // returned, not its multiple.
        if (localPeak && correlation[lag] >= 0.8 * correlation[strongest]) {
            best = lag;
            break;
        }
    }
    const double offset = parabolaOffset(correlation[best - 1], correlation[best], correlation[best + 1]);
    return contour.timeOf(static_cast<double>(best) + offset);
}

double spectralPeakHz(const std::vector<float>& samples, int sampleRate, size_t from, size_t to,
                      double loHz, double hiHz) {
    to = clampEnd(samples, to);
    // The smallest power of two of at least a tenth of a second: 8192 at 44.1 kHz (bins of about
    // 5.4 Hz), 16384 at 96 kHz.
    size_t size = 1;
    while (size < static_cast<size_t>(sampleRate) / 10) size <<= 1;
    std::vector<double> power(size / 2 + 1, 0.0);
    std::vector<std::complex<double>> frame(size);
    // Half-overlapping frames, full frames only; summing their powers leaves the location of the
    // peak the same as averaging would.
    for (size_t start = from; start + size <= to; start += size / 2) {
        for (size_t i = 0; i < size; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) /
                                                     static_cast<double>(size));
            frame[i] = samples[start + i] * hann;
        }
        fourierTransform(frame);
        for (size_t k = 0; k < power.size(); ++k) power[k] += std::norm(frame[k]);
    }
    const double binHz = static_cast<double>(sampleRate) / static_cast<double>(size);
    // Keeping lo at 1 or more and hi at size / 2 - 1 or less keeps best - 1 and best + 1 inside
    // the spectrum.
    const auto lo = std::max<size_t>(1, static_cast<size_t>(loHz / binHz));
    const auto hi = std::min(power.size() - 2, static_cast<size_t>(hiHz / binHz));
    size_t best = lo;
    for (size_t k = lo; k <= hi; ++k)
        if (power[k] > power[best]) best = k;
    // Magnitudes in dB make the parabola fit a Hann-windowed peak closely.
    const auto db = [&](size_t k) { return 10.0 * std::log10(power[k] + 1e-30); };
    return (static_cast<double>(best) + parabolaOffset(db(best - 1), db(best), db(best + 1))) * binHz;
}

int echoLag(const std::vector<float>& samples, size_t from, size_t to, int minLag, int maxLag) {
    to = clampEnd(samples, to);
    // Raw, unnormalised sums; on a tie the strict comparison keeps the shortest lag.
    int best = minLag;
    double bestSum = -std::numeric_limits<double>::infinity();
    for (int lag = minLag; lag <= maxLag; ++lag) {
        double sum = 0.0;
        for (size_t i = from; i + static_cast<size_t>(lag) < to; ++i)
            sum += static_cast<double>(samples[i]) * samples[i + static_cast<size_t>(lag)];
        if (sum > bestSum) {
            bestSum = sum;
            best = lag;
        }
    }
    return best;
}

}  // namespace hosttest
