/*
 * Recolours particle effects by hue or by plain colour, and plays them by index. A hue shift
 * converts each colour to hue, saturation and value, swaps the hue and converts back, for the
 * start colour and the lifetime gradient alike. A plain colour change writes the start colour and
 * leaves the gradient alone. Empty entries of the list are skipped.
 */
#include "gameplay/effects/FXColorChanger.h"

#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace Kestro {

namespace {
struct Hsv {
    float h = 0; // 0..1
    float s = 0;
    float v = 0;
};

Hsv ToHsv(const Engine::Color& c) {
    const float high = std::max({c.r, c.g, c.b});
    const float low = std::min({c.r, c.g, c.b});
    const float span = high - low;
    Hsv out{0, high > 0 ? span / high : 0, high};
    // Grey has no hue; leaving 0 here also avoids dividing by a zero span below.
    if (span <= 0) return out;
    float h = 0;
    if (high == c.r)
        h = (c.g - c.b) / span;
    else if (high == c.g)
        h = 2 + (c.b - c.r) / span;
    else
        h = 4 + (c.r - c.g) / span;
    h /= 6;
    // Magenta (1, 0, 1) gives (0 - 1) / 1 / 6 = -0.167 above, which wraps to 0.833.
    out.h = h < 0 ? h + 1 : h;
    return out;
}

Engine::Color FromHsv(const Hsv& hsv, float alpha) {
    const float h = (hsv.h - std::floor(hsv.h)) * 6;
    // The remainder catches a tiny negative hue that rounds up to a full turn: 6 becomes sector 0.
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = hsv.v * (1 - hsv.s);
    const float q = hsv.v * (1 - hsv.s * f);
    const float t = hsv.v * (1 - hsv.s * (1 - f));
    switch (sector) {
    case 0:
        return {hsv.v, t, p, alpha};
    case 1:
        return {q, hsv.v, p, alpha};
    case 2:
        return {p, hsv.v, t, alpha};
    case 3:
        return {p, q, hsv.v, alpha};
    case 4:
        return {t, p, hsv.v, alpha};
    default:
        return {hsv.v, p, q, alpha};
    }
}

// Grey, white and black come back unchanged, because with zero saturation the hue has no effect.
Engine::Color WithHue(const Engine::Color& color, float hue) {
    Hsv hsv = ToHsv(color);
    hsv.h = hue;
    return FromHsv(hsv, color.a);
}
} // namespace

void FXColorChanger::Play(int index) {
    if (index < 0 || index >= static_cast<int>(m_fxList.size())) return;
    if (Engine::ParticleSystem* system = m_fxList[static_cast<std::size_t>(index)].get()) system->Play();
}

void FXColorChanger::ShiftHue() {
    ShiftHue(m_targetColor);
}

void FXColorChanger::ShiftHue(const Engine::Color& color) {
    const float hue = ToHsv(color).h;
    for (const Engine::Ref<Engine::ParticleSystem>& entry : m_fxList) {
        Engine::ParticleSystem* system = entry.get();
        if (!system) continue;
        system->main.startColor = WithHue(system->main.startColor, hue);
        Engine::Gradient& gradient = system->colorOverLifetime.color;
        std::vector<Engine::GradientColorKey> keys = gradient.colorKeys();
        for (Engine::GradientColorKey& key : keys)
            key.color = WithHue(key.color, hue);
        // The keys are a copy, so they must be set back; the alpha keys pass through as they were.
        gradient.SetKeys(std::move(keys), gradient.alphaKeys());
    }
}

void FXColorChanger::ChangeColor(const Engine::Color& color) {
    for (const Engine::Ref<Engine::ParticleSystem>& entry : m_fxList) {
        if (Engine::ParticleSystem* system = entry.get()) {
            const float alpha = system->main.startColor.a;
            system->main.startColor = Engine::Color(color.r, color.g, color.b, alpha);
        }
    }
}

} // namespace Kestro
