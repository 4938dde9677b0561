// Measurements on rendered audio that mean the same thing at every sample rate:
// times in seconds, frequencies in hertz, levels in decibels. Used to check that
// a sound does not change with the host's rate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hosttest {

// RMS level of samples [from, to) in dB (full scale 0 dB); -inf dB for silence.
double rmsDb(const std::vector<float>& samples, size_t from = 0, size_t to = SIZE_MAX);

// Loudness contour: the RMS of every hop-long window (hop = 1 ms of audio),
// each window `windowSeconds` long and centred on its hop.
struct Contour {
    std::vector<double> rms;
    double hopSeconds = 0.001;
    double timeOf(double index) const { return index * hopSeconds; }
};
Contour loudnessContour(const std::vector<float>& samples, int sampleRate, double windowSeconds);

// First time at or after `fromSeconds` at which the contour crosses `level`
// (upwards when rising, downwards otherwise), interpolated between hops; -1 when
// it never does.
double crossingTime(const Contour& contour, double level, bool rising, double fromSeconds);

// Period in seconds of the contour's strongest repetition between minSeconds
// and maxSeconds, over [fromSeconds, end): the peak of its autocorrelation,
// refined by a parabola through the neighbouring lags.
double contourPeriod(const Contour& contour, double fromSeconds, double minSeconds,
                     double maxSeconds);

// Frequency in hertz of the highest peak of the averaged magnitude spectrum of
// samples [from, to) between loHz and hiHz (Hann windows of about 0.1 s, refined
// by a parabola through the neighbouring bins).
double spectralPeakHz(const std::vector<float>& samples, int sampleRate, size_t from, size_t to,
                      double loHz, double hiHz);

// Lag in samples, between minLag and maxLag, at which samples [from, to) best
// match themselves (the first echo of a delay).
int echoLag(const std::vector<float>& samples, size_t from, size_t to, int minLag, int maxLag);

}  // namespace hosttest
