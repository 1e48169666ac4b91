#pragma once

#include <cstdint>
#include <vector>

namespace Engine::Synth {

// Small building blocks of synthesised sounds. Everything is deterministic: the same
// arguments give the same samples on every run.

float MidiToFrequency(float note);

// One note: a sine (optionally frequency-modulated) with a gliding pitch, a linear attack and an
// exponential decay, faded to zero at its end so that it never clicks.
struct Tone {
    double start = 0;      // seconds into the buffer
    double duration = 0.2; // seconds
    float frequency = 440;
    float endFrequency = 0; // glide target; 0 keeps the pitch
    float amplitude = 0.5f;
    float attack = 0.005f; // seconds
    float decay = 0.2f;    // seconds for the level to fall to 1/e; 0 holds it
    float fmRatio = 0;     // modulator frequency / carrier frequency; 0 is a pure sine
    float fmIndex = 0;
    float fmIndexDecay = 0; // seconds for the brightness to fall to 1/e; 0 holds it
    float vibratoRate = 0;  // Hz
    float vibratoDepth = 0; // semitones
};

// A burst of filtered white noise; the band edges glide from their start to their end values.
struct NoiseBurst {
    double start = 0;
    double duration = 0.1;
    float amplitude = 0.3f;
    float attack = 0.002f;
    float decay = 0.05f;
    float lowCut = 20, lowCutEnd = 0;     // high-pass corner, Hz (end 0: no glide)
    float highCut = 8000, highCutEnd = 0; // low-pass corner, Hz (end 0: no glide)
    std::uint32_t seed = 1;
};

void AddTone(std::vector<float>& out, int sampleRate, const Tone& tone);
void AddNoise(std::vector<float>& out, int sampleRate, const NoiseBurst& burst);

// Ramps the first and last `seconds` so the clip starts and ends at silence.
void FadeEdges(std::vector<float>& samples, int sampleRate, float seconds = 0.004f);
// Scales the samples so that the loudest is `peak`; silence stays silence.
void Normalize(std::vector<float>& samples, float peak);
// Adds everything past `length` back onto the start and cuts there, so the clip loops seamlessly.
void FoldIntoLoop(std::vector<float>& samples, std::size_t length);

float Peak(const std::vector<float>& samples);

// A small seedable white-noise source in [-1, 1].
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_state(seed ? seed : 1) {}
    float Next();
    // A uniform value in [0, 1).
    float Uniform();

private:
    std::uint32_t m_state;
};

} // namespace Engine::Synth
