#pragma once

#include <string>

namespace Engine {

// How the brain moves from one live virtual camera to the next.
struct CameraBlend {
    enum class Style { Cut, EaseInOut, Linear };
    Style style = Style::EaseInOut;
    float time = 1; // seconds

    static CameraBlend Cut() { return {Style::Cut, 0}; }
    bool isCut() const { return style == Style::Cut || !(time > 0); }
    // The weight of the new camera after `elapsed` seconds, 0 to 1.
    float Weight(float elapsed) const;
};

// A blend for one pair of cameras, by object name; an empty name stands for any camera.
struct CustomBlend {
    std::string from;
    std::string to;
    CameraBlend blend;
};

} // namespace Engine
