#pragma once

#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Camera;
class Material;

// The shaders a material can name: the built-in ones and the full-screen effect programs the game
// registers at start-up.
class Shader {
public:
    // An effect program: a fragment body without a version line, in the subset GL ES 3.0 also takes.
    // It reads `in vec2 vUV`, `uniform sampler2D uSource` (the camera's image) and `uDepth`, the
    // `_ScreenRes` and `_ClipToView` uniforms and the material's parameters, and writes
    // `out vec4 fragColor`. A name already known keeps what it had.
    static void RegisterEffect(std::string name, std::string fragmentBody);
    // The fragment body of a registered effect; null for any other name.
    static const std::string* EffectBody(std::string_view name);
    // The registered effects, in the order they came.
    static std::vector<std::string> EffectNames();

    static bool Exists(std::string_view name);
    static const std::vector<std::string>& Names();
    // A fresh material of a known shader; null (and a logged error) for an unknown name.
    static std::shared_ptr<Material> CreateMaterial(std::string_view name);
};

// On a camera: the camera's image is drawn through `material` (of a registered effect program)
// before it is shown. Effects run in the order they were added.
class ImageEffect : public Component {
public:
    std::shared_ptr<Material> material; // nothing is drawn through the effect without one

    // Called on every camera image just before the pass, to set the material's parameters.
    virtual void OnRenderImage(Camera&) {}
};

} // namespace Engine
