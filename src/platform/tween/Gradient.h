#pragma once

#include "platform/core/Math.h"

#include <vector>

namespace Engine {

struct GradientColorKey {
    Color color; // its alpha is ignored: alpha comes from the alpha keys
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

// Blend mixes neighbouring keys; Fixed holds each key's value up to its time.
enum class GradientMode { Blend, Fixed };

// Colour along 0..1 from separate colour and alpha keys (white and opaque where a list is empty).
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    // A gradient between two colours, alpha included.
    static Gradient Between(const Color& start, const Color& end);

    Color Evaluate(float time) const;

    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return m_colorKeys; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return m_alphaKeys; }

    GradientMode mode = GradientMode::Blend;

private:
    Color EvaluateColor(float time) const;
    float EvaluateAlpha(float time) const;

    std::vector<GradientColorKey> m_colorKeys;
    std::vector<GradientAlphaKey> m_alphaKeys;
};

} // namespace Engine
