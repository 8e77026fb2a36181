// The one-shot sounds: a step, a blow and the three rune pick-ups. Each peaks at -6 dBFS.
#include <cmath>

#include "Dsp.h"
#include "Generator.h"

namespace assetgen {
namespace {

using namespace dsp;

// The target peak that every sound here hands to finish; 20·log10(0.5) ≈ -6.02.
constexpr double kPeak = 0.5;  // -6 dBFS

// Turns a sample index into seconds, so the envelopes below can be written in time rather than in
// samples.
double at(std::size_t i) {
    return static_cast<double>(i) / kRate;
}

// A soft footfall on earth: a dull thump under a short brush of low noise.
Sound step() {
    auto s = silence(0.12);
    Rng rng(101);
    // Two lowpass filters in series give a steeper roll-off; each keeps its own state, so one
    // filter can't serve both stages.
    Biquad lp, lp2;
    lp.lowpass(900, 0.7);
    lp2.lowpass(900, 0.7);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = at(i);
        // A 2 ms linear rise, then a 25 ms decay: at t = 0.025 the decay factor is e^-1 ≈ 0.37.
        double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.025);
        double brush = lp2(lp(noise(rng))) * env;
        // The thump slides from 90 Hz to 60 Hz over 60 ms and then holds. The phase is summed
        // sample by sample, so the changing frequency doesn't make the sine jump.
        double f = 90 - 30 * std::min(1.0, t / 0.06);
        phase += 2 * kPi * f / kRate;
        double thump = std::sin(phase) * std::min(1.0, t / 0.003) * std::exp(-t / 0.03);
        s[i] = brush * 0.9 + thump * 0.8;
    }
    return finish(s, kPeak, 1.0, 5.0);
}

// A swish of rising noise, then the hit.
Sound attack() {
    auto s = silence(0.25);
    Rng rng(202);
    Biquad swish, hitLp;
    hitLp.lowpass(1800, 0.8);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = at(i);
        double v = 0;
        if (t < 0.12) {
            double p = t / 0.11;
            // The swish centre sweeps exponentially from 600 Hz to 2500 Hz over 0.11 s; at p = 0.5
            // it is 600 × √(2500/600) ≈ 1225 Hz.
            swish.bandpass(600 * std::pow(2500.0 / 600.0, std::min(1.0, p)), 2.5);
            double env = std::min(1.0, t / 0.003) * (0.3 + 0.7 * std::min(1.0, p)) *
                         (t > 0.1 ? std::exp(-(t - 0.1) / 0.008) : 1.0);
            v += swish(noise(rng)) * env * 1.6;
        }
        // The hit starts at 0.11 s while the swish fades out until 0.12 s, so the two overlap by
        // 10 ms and leave no gap.
        if (t >= 0.11) {
            double u = t - 0.11;
            double burst = hitLp(noise(rng)) * std::min(1.0, u / 0.001) * std::exp(-u / 0.012);
            phase += 2 * kPi * (120 - 40 * std::min(1.0, u / 0.08)) / kRate;
            double body = std::sin(phase) * std::exp(-u / 0.05);
            v += burst * 1.1 + body * 0.9;
        }
        s[i] = v;
    }
    return finish(s, kPeak, 1.0, 5.0);
}

// A flame catching: a whoosh rising in pitch with a few crackles, settling into a soft tail.
Sound runeFire() {
    auto s = silence(0.45);
    Rng rng(303);
    Biquad whoosh, whoosh2, crackleHp;
    crackleHp.highpass(2500, 0.7);
    struct Pop {
        double at, len, gain;
    };
    std::vector<Pop> pops;
    // Eight crackles at 0.03 + 0.32 × next() seconds, each 1 + 2 × next() ms long (0.03 to 0.35 s
    // and 1 to 3 ms for next() from 0 to 1). They are drawn before the sample loop.
    for (int i = 0; i < 8; ++i)
        pops.push_back({0.03 + rng.next() * 0.32, 0.001 + rng.next() * 0.002, 0.4 + rng.next() * 0.6});
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = at(i);
        double p = std::min(1.0, t / 0.3);
        // The band centre rises from 300 Hz to 1500 Hz over the first 0.3 s and then stays at 1500
        // Hz.
        double f = 300 * std::pow(1500.0 / 300.0, p);
        whoosh.bandpass(f, 1.2);
        whoosh2.bandpass(f, 1.2);
        double env = std::min(1.0, t / 0.005) * (0.35 + 0.65 * std::min(1.0, t / 0.08)) *
                     (t < 0.2 ? 1.0 : std::exp(-(t - 0.2) / 0.08));
        double v = whoosh2(whoosh(noise(rng))) * env * 2.2;
        double c = 0;
        for (const auto& pop : pops)
            if (t >= pop.at && t < pop.at + pop.len * 4) c += pop.gain * std::exp(-(t - pop.at) / pop.len);
        v += crackleHp(noise(rng) * c) * 0.35;
        s[i] = v;
    }
    return finish(s, kPeak, 1.0, 8.0);
}

// Three partials at 1, 2.76 and 5.4 times f, each quieter and decaying faster than the one before.
// A negative t gives silence, so callers delay a note by passing t minus its start.
double bell(double t, double f, double decay) {
    if (t < 0) return 0;
    double attack = std::min(1.0, t / 0.004);
    return attack * (std::sin(2 * kPi * f * t) * std::exp(-t / decay) +
                     0.35 * std::sin(2 * kPi * f * 2.76 * t) * std::exp(-t / (decay * 0.45)) +
                     0.12 * std::sin(2 * kPi * f * 5.4 * t) * std::exp(-t / (decay * 0.25)));
}

double thump(double t, double f) {
    if (t < 0) return 0;
    // The pitch starts at 1.6 f and settles to f with a 20 ms time constant, so the 65 Hz lub
    // begins near 104 Hz.
    double pitch = f * (1.0 + 0.6 * std::exp(-t / 0.02));
    return std::min(1.0, t / 0.004) * std::sin(2 * kPi * pitch * t) * std::exp(-t / 0.06);
}

// A warm heartbeat, lub-dub, under a soft bell.
Sound runeBlood() {
    auto s = silence(0.5);
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = at(i);
        s[i] = thump(t, 65) * 1.0 + thump(t - 0.16, 62) * 0.75 + bell(t - 0.04, 330, 0.35) * 0.35;
    }
    return finish(s, kPeak, 1.0, 10.0);
}

// Three bright bell notes rising, with a light shimmer.
Sound runeWay() {
    auto s = silence(0.6);
    const double notes[3] = {659.26, 830.61, 987.77};
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = at(i);
        double v = 0;
        for (int n = 0; n < 3; ++n)
            v += bell(t - 0.06 * n, notes[n], 0.3) * (1.0 - 0.1 * n);
        v *= 1.0 + 0.15 * std::sin(2 * kPi * 11 * t);
        s[i] = v;
    }
    return finish(s, kPeak, 1.0, 15.0);
}

const Producer sounds("sounds", [](Output& out) {
    out.sound("step", step());
    out.sound("attack", attack());
    out.sound("rune_fire", runeFire());
    out.sound("rune_blood", runeBlood());
    out.sound("rune_way", runeWay());
});

}  // namespace
}  // namespace assetgen
