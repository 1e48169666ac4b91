#pragma once

#include "platform/core/Math.h"

#include <memory>

namespace Engine {

class Material;

enum class FogMode { Linear, Exponential, ExponentialSquared };

// The scene-wide look: sky, fog and ambient light. One set per world, reached through the current one.
struct RenderSettings {
    std::shared_ptr<Material> skybox; // a "Sky" material; null clears to the camera's background colour
    bool fog = false;
    Color fogColor = Color::FromHex(0xc8d8e8);
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 20; // linear fog
    float fogEndDistance = 150;
    Color ambientLight = Color(0.45f, 0.5f, 0.58f, 1);

    // The settings of the current world's renderer.
    static RenderSettings& Current();
};

} // namespace Engine
