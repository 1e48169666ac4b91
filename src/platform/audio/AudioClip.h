#pragma once

#include <string>
#include <vector>

namespace Engine {

// A mono sound held in memory, at the sample rate of the device it plays on.
struct AudioClip {
    std::string name;
    int sampleRate = 48000;
    std::vector<float> samples;

    double duration() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

} // namespace Engine
