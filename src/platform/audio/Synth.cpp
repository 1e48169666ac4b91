/*
 * Builds sounds by adding into a caller's float buffer that grows to fit, so notes and bursts can
 * overlap. Tones read a sine table with a running phase, while noise goes from a seeded generator
 * through two one-pole filters; both get an attack, a decay and a closing fade. Edge fades,
 * scaling and loop folding then work on the whole buffer in place. The sine table is built once,
 * at its first use, and only read after that.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine::Synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Rounds to the nearest sample and turns negative times into 0, which keeps the cast to an
// unsigned type in range.
std::size_t SampleIndex(double seconds, int sampleRate) {
    return static_cast<std::size_t>(std::max(0.0, std::round(seconds * sampleRate)));
}

// The fade-out at a note's end; short, but long enough not to click.
float EndFade(double t, double duration) {
    // A short sound fades over its last quarter: 0.02 s gives 0.005 s, while 0.04 s or more gives
    // the full 0.01 s.
    const double fade = std::min(0.01, duration * 0.25);
    const double left = duration - t;
    if (left >= fade) return 1.0f;
    const double x = std::max(0.0, left / fade);
    return static_cast<float>(x * x * (3 - 2 * x));
}

// The decay is timed from the end of the attack, so the level peaks at 1 there; with a decay of 0
// it stays at 1.
float Level(double t, float attack, float decay) {
    const double rise = attack > 0 && t < attack ? t / attack : 1.0;
    const double after = std::max(0.0, t - attack);
    return static_cast<float>(rise * (decay > 0 ? std::exp(-after / decay) : 1.0));
}

// Moves by equal ratios rather than equal steps, as pitch is heard: from 200 to 800, halfway gives
// 400. A target of 0 means no glide.
float Glide(float from, float to, double progress) {
    if (to <= 0 || to == from) return from;
    return from * static_cast<float>(std::pow(to / from, progress));
}

// sin(2 pi x) from a table with linear interpolation (error below 1e-6): several times faster
// than the library call, which keeps the music's synthesis at start-up short.
double SineOfCycles(double cycles) {
    constexpr int kSize = 4096;
    // The extra entry at the end repeats the start of the cycle, so the interpolation can read
    // index + 1 from the last slot.
    static const std::array<float, kSize + 1> table = [] {
        std::array<float, kSize + 1> values{};
        for (int i = 0; i <= kSize; ++i)
            values[std::size_t(i)] = float(std::sin(kTwoPi * i / kSize));
        return values;
    }();
    // The cast truncates towards zero, so a negative input leaves a negative fraction: -0.25 is
    // lifted to 0.75 below.
    double fraction = cycles - double(static_cast<std::int64_t>(cycles));
    if (fraction < 0) fraction += 1;
    const double position = fraction * kSize;
    // A tiny negative fraction plus 1 can round to exactly 1, which would put the position at
    // 4096; the clamp keeps index + 1 inside the table.
    const auto index = std::min(static_cast<std::size_t>(position), std::size_t(kSize - 1));
    const double t = position - double(index);
    return table[index] + t * (table[index + 1] - table[index]);
}

// The share of the distance to its input that the filter covers per sample: 8000 Hz at 48 kHz
// gives about 0.65. Cutoffs below 1 Hz count as 1 Hz.
float OnePoleCoefficient(float cutoff, int sampleRate) {
    return 1.0f - static_cast<float>(std::exp(-kTwoPi * std::max(1.0f, cutoff) / sampleRate));
}

} // namespace

// Note 69 is 440 Hz and every 12 notes double it, so 81 gives 880 Hz; fractions fall between
// semitones.
float MidiToFrequency(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

float Noise::Next() {
    return Uniform() * 2.0f - 1.0f;
}

float Noise::Uniform() {
    // xorshift32: tiny, fast and identical everywhere.
    m_state ^= m_state << 13;
    // The shifts never turn a nonzero state into zero, but zero would stay zero forever, which is
    // why the constructor replaces a zero seed.
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    // The top 24 bits fit a float exactly, so the largest result stays just below 1 instead of
    // rounding up to it.
    return static_cast<float>(m_state >> 8) / static_cast<float>(1u << 24);
}

void AddTone(std::vector<float>& out, int sampleRate, const Tone& tone) {
    const std::size_t first = SampleIndex(tone.start, sampleRate);
    const std::size_t count = SampleIndex(tone.duration, sampleRate);
    // Leaving here also keeps the 1.0 / count of the glide away from zero.
    if (count == 0) return;
    // The buffer only grows, and new room is silent, so earlier sounds keep their samples.
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    const double secondsPerSample = 1.0 / sampleRate;
    // Glides and decays advance by a constant factor per sample, which keeps start-up quick.
    const double glideStep =
        tone.endFrequency > 0 ? std::pow(double(tone.endFrequency) / tone.frequency, 1.0 / count) : 1.0;
    // Multiplying by this once per sample gives the same curve as exp(-t / decay) without an exp
    // call each time.
    const double decayStep = tone.decay > 0 ? std::exp(-secondsPerSample / tone.decay) : 1.0;
    const double indexStep = tone.fmIndexDecay > 0 ? std::exp(-secondsPerSample / tone.fmIndexDecay) : 1.0;
    const std::size_t attackSamples = SampleIndex(tone.attack, sampleRate);
    // At least one sample, because the fade divides by this count. At 48 kHz a 0.2 s note has 9600
    // samples and fades over the last 480.
    const std::size_t fadeSamples =
        std::max<std::size_t>(1, SampleIndex(std::min(0.01, tone.duration * 0.25), sampleRate));
    const std::size_t fadeFrom = count > fadeSamples ? count - fadeSamples : 0;
    const double vibratoStep = tone.vibratoRate * secondsPerSample;
    const double modulatorRatio = tone.fmRatio;
    // The index is given in radians but the phase runs in cycles, hence the division.
    double frequency = tone.frequency, decay = 1.0, index = tone.fmIndex / kTwoPi;
    double phase = 0, modulatorPhase = 0; // in cycles
    // Taken after the resize, which may move the samples.
    float* target = out.data() + first;
    for (std::size_t i = 0; i < count; ++i) {
        double step = frequency * secondsPerSample;
        // The depth is in semitones, so a depth of 12 would swing the pitch an octave either way.
        if (tone.vibratoDepth > 0)
            step *= std::exp2(tone.vibratoDepth / 12.0 * SineOfCycles(vibratoStep * double(i)));
        // Summing steps keeps the wave continuous while the pitch moves; frequency times elapsed
        // time would jump.
        phase += step;
        double value;
        if (modulatorRatio > 0) {
            modulatorPhase += step * modulatorRatio;
            value = SineOfCycles(phase + index * SineOfCycles(modulatorPhase));
            index *= indexStep;
        } else {
            value = SineOfCycles(phase);
        }
        double level = decay;
        // The decay stays at 1 during the attack, so the fall starts from full level. An attack of
        // 0.005 s at 48 kHz is 240 samples, with sample 120 at half level.
        if (i < attackSamples)
            level = double(i) / double(attackSamples);
        else
            decay *= decayStep;
        if (i >= fadeFrom) {
            const double x = double(count - i) / double(fadeSamples);
            level *= x * x * (3 - 2 * x);
        }
        target[i] += static_cast<float>(tone.amplitude * level * value);
        frequency *= glideStep;
    }
}

void AddNoise(std::vector<float>& out, int sampleRate, const NoiseBurst& burst) {
    const std::size_t first = SampleIndex(burst.start, sampleRate);
    const std::size_t count = SampleIndex(burst.duration, sampleRate);
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    Noise noise(burst.seed);
    float lowState = 0, bandState = 0, highCoefficient = 0, lowCoefficient = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = double(i) / sampleRate;
        // The band edges move slowly; updating them every 32 samples is inaudible and cheap.
        if (i % 32 == 0) {
            const double progress = t / burst.duration;
            highCoefficient =
                OnePoleCoefficient(Glide(burst.highCut, burst.highCutEnd, progress), sampleRate);
            lowCoefficient = OnePoleCoefficient(Glide(burst.lowCut, burst.lowCutEnd, progress), sampleRate);
        }
        // Low-pass at the upper edge, then remove what lies under the lower edge.
        bandState += highCoefficient * (noise.Next() - bandState);
        // The second filter follows the first one's output and holds what lies under the lower
        // edge; the difference is the band between the two edges.
        lowState += lowCoefficient * (bandState - lowState);
        const float band = bandState - lowState;
        out[first + i] +=
            burst.amplitude * Level(t, burst.attack, burst.decay) * EndFade(t, burst.duration) * band;
    }
}

void FadeEdges(std::vector<float>& samples, int sampleRate, float seconds) {
    // Capped at half the clip so the ramps never overlap: four samples with a long fade get gains
    // 0, 0.5, 0.5, 0.
    const std::size_t fade = std::min(samples.size() / 2, SampleIndex(seconds, sampleRate));
    for (std::size_t i = 0; i < fade; ++i) {
        const float gain = float(i) / float(fade);
        samples[i] *= gain;
        samples[samples.size() - 1 - i] *= gain;
    }
}

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

void Normalize(std::vector<float>& samples, float peak) {
    const float loudest = Peak(samples);
    // Silence has no peak to scale from and would divide by zero.
    if (loudest <= 0) return;
    const float scale = peak / loudest;
    for (float& s : samples)
        s *= scale;
}

void FoldIntoLoop(std::vector<float>& samples, std::size_t length) {
    if (length == 0) {
        samples.clear();
        return;
    }
    // With a length of 100, sample 230 is added to sample 30, so a tail longer than the loop wraps
    // more than once. Reads stay past the length and writes stay below it, so nothing is counted
    // twice.
    for (std::size_t i = length; i < samples.size(); ++i)
        samples[i % length] += samples[i];
    // A buffer shorter than the loop is padded with silence here.
    samples.resize(length, 0.0f);
}

} // namespace Engine::Synth
