// The background track: exactly 16 s of a dark, slow pad over a low drone and wind, made to loop
// without a seam. Every frequency is a whole number of cycles in 16 s, every swell's period
// divides 16 s, and the wind's filters run round the loop twice so their state at the end is the
// state at the start.
#include <array>
#include <cmath>

#include "Dsp.h"
#include "Generator.h"

namespace assetgen {
namespace {

using namespace dsp;

constexpr double kLoop = 16.0;
constexpr std::size_t kSamples = 16 * Sound::RATE;

// Rounds a frequency to a whole number of cycles per loop.
double cycles(double hz) {
    return std::round(hz * kLoop) / kLoop;
}

double wave(double hz, std::size_t i) {
    // Index arithmetic in whole cycles keeps long loops exact.
    double phase = std::fmod(hz * kLoop * static_cast<double>(i) / static_cast<double>(kSamples), 1.0);
    return std::sin(2 * kPi * phase);
}

double tSec(std::size_t i) {
    return static_cast<double>(i) / kRate;
}

// A slow swell in [0, 1] whose period divides the loop.
double swell(std::size_t i, double period, double offset) {
    return 0.5 - 0.5 * std::cos(2 * kPi * (tSec(i) / period + offset));
}

std::vector<double> pad() {
    // D minor, B flat, F, C: four seconds each, crossfading over the whole loop.
    const std::array<std::array<double, 3>, 4> chords = {{
        {146.83, 174.61, 220.00},
        {116.54, 146.83, 174.61},
        {130.81, 174.61, 220.00},
        {130.81, 164.81, 196.00},
    }};
    std::vector<double> out(kSamples, 0.0);
    for (std::size_t c = 0; c < chords.size(); ++c) {
        double centre = 2.0 + 4.0 * static_cast<double>(c);
        for (double note : chords[c]) {
            double f1 = cycles(note - 0.1875), f2 = cycles(note + 0.1875), f3 = cycles(note * 2 + 0.125);
            for (std::size_t i = 0; i < kSamples; ++i) {
                double d = std::remainder(tSec(i) - centre, kLoop);
                if (std::abs(d) >= 4.0) continue;
                double w = std::cos(kPi * d / 8.0);
                double v = wave(f1, i) + wave(f2, i) + 0.25 * wave(f3, i);
                out[i] += v * w * w;
            }
        }
    }
    return out;
}

std::vector<double> drone() {
    std::vector<double> out(kSamples, 0.0);
    double d1 = cycles(73.42), d2 = cycles(73.42) + 0.125, a = cycles(55.0);
    for (std::size_t i = 0; i < kSamples; ++i)
        out[i] = wave(d1, i) + wave(d2, i) + 0.6 * wave(a, i) * (0.6 + 0.4 * swell(i, 8.0, 0.25));
    return out;
}

std::vector<double> wind() {
    Rng rng(909);
    std::vector<double> white(kSamples);
    for (double& v : white)
        v = noise(rng);
    std::vector<double> out(kSamples, 0.0);
    Biquad band, band2, low;
    low.lowpass(1200, 0.7);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < kSamples; ++i) {
            double f = 260 + 340 * swell(i, 16.0, 0.1) + 120 * swell(i, 5.333333333333333, 0.0);
            band.bandpass(f, 0.9);
            band2.bandpass(f * 1.5, 1.4);
            double v = low(band(white[i]) + 0.5 * band2(white[i]));
            if (pass == 0) continue;
            double gust = 0.25 + 0.75 * swell(i, 16.0, 0.6) * (0.6 + 0.4 * swell(i, 4.0, 0.3));
            out[i] = v * gust;
        }
    }
    return out;
}

double rms(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v)
        sum += x * x;
    return std::sqrt(sum / static_cast<double>(v.size()));
}

Sound ambience() {
    auto p = pad(), d = drone(), w = wind();
    double gp = 1.0 / rms(p), gd = 1.0 / rms(d), gw = 1.0 / rms(w);
    std::vector<double> mix(kSamples);
    for (std::size_t i = 0; i < kSamples; ++i)
        mix[i] = p[i] * gp * 0.55 + d[i] * gd * 0.5 + w[i] * gw * 0.45;
    // Level the loop to about -24 dBFS RMS; no fades, since the end leads into the start.
    double gain = std::pow(10.0, -24.0 / 20.0) / rms(mix);
    Sound s;
    s.samples.reserve(kSamples);
    for (double v : mix)
        s.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v * gain, -1.0, 1.0) * 32767)));
    return s;
}

const Producer track("ambience", [](Output& out) { out.sound("ambience", ambience()); });

}  // namespace
}  // namespace assetgen
