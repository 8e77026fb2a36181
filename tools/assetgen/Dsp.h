/*
 * Synthesis helpers on double samples at 44100 Hz: silent buffers, a retunable two-pole filter,
 * white noise from the shared Rng, and finish, which removes DC, fades the ends, scales to a
 * target peak and packs 16-bit samples. Biquad keeps its history across samples and across
 * retunings.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "Generator.h"

// Small building blocks for the synthesised sounds, working on double samples at Sound::RATE.
namespace assetgen::dsp {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = Sound::RATE;

inline std::vector<double> silence(double seconds) {
    // Length rounds to the nearest sample, so 0.5 s gives 22050.
    return std::vector<double>(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0);
}

// A two-pole filter (the usual cookbook forms) whose settings may change per sample.
class Biquad {
public:
    void lowpass(double freq, double q) { set(freq, q, Kind::Low); }
    void bandpass(double freq, double q) { set(freq, q, Kind::Band); }
    void highpass(double freq, double q) { set(freq, q, Kind::High); }
    // Each output mixes the current input with the last two inputs and outputs; until a setter
    // runs, the default coefficients pass input straight through.
    double operator()(double x) {
        double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    enum class Kind { Low, Band, High };
    // Only coefficients change and the history is kept, so a filter can be swept every sample; all
    // terms are divided by a0 so the per-sample update needs no division.
    void set(double freq, double q, Kind kind) {
        double w = 2 * kPi * freq / kRate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
        double a0 = 1 + alpha;
        switch (kind) {
            case Kind::Low:
                b0_ = (1 - cw) / 2;
                b1_ = 1 - cw;
                b2_ = (1 - cw) / 2;
                break;
            case Kind::Band:
                b0_ = alpha;
                b1_ = 0;
                b2_ = -alpha;
                break;
            case Kind::High:
                b0_ = (1 + cw) / 2;
                b1_ = -(1 + cw);
                b2_ = (1 + cw) / 2;
                break;
        }
        b0_ /= a0;
        b1_ /= a0;
        b2_ /= a0;
        a1_ = -2 * cw / a0;
        a2_ = (1 - alpha) / a0;
    }
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// White noise in [-1, 1).
inline double noise(Rng& rng) {
    return rng.next() * 2 - 1;
}

// Scales to `peak` (full scale 1), ramps the first and last milliseconds from and to silence,
// and converts to 16-bit samples.
inline Sound finish(std::vector<double> s, double peak, double fadeInMs, double fadeOutMs) {
    double mean = 0;
    for (double v : s)
        mean += v;
    mean /= static_cast<double>(s.size());
    // The peak is taken after removing the mean but before the fades, so the gain is set by the
    // unfaded signal.
    double top = 0;
    for (double& v : s) {
        v -= mean;
        top = std::max(top, std::abs(v));
    }
    auto n = s.size();
    auto in = static_cast<std::size_t>(fadeInMs * kRate / 1000),
         out = static_cast<std::size_t>(fadeOutMs * kRate / 1000);
    for (std::size_t i = 0; i < in && i < n; ++i)
        s[i] *= static_cast<double>(i) / static_cast<double>(in);
    // Counting from the end, the last sample is multiplied by 0 and the ramp reaches 1 after
    // fadeOutMs; at 44100 Hz, 10 ms is 441 samples.
    for (std::size_t i = 0; i < out && i < n; ++i)
        s[n - 1 - i] *= static_cast<double>(i) / static_cast<double>(out);
    Sound sound;
    sound.samples.reserve(n);
    // A constant buffer, whose peak is 0 once the mean is removed, gets gain 0 and stays silent.
    double gain = top > 0 ? peak / top : 0;
    for (double v : s)
        sound.samples.push_back(
            static_cast<std::int16_t>(std::lround(std::clamp(v * gain, -1.0, 1.0) * 32767)));
    return sound;
}

}  // namespace assetgen::dsp
