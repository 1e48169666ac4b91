#pragma once

#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Camera;
class Material;

// The built-in shaders a material can name.
class Shader {
public:
    static bool Exists(std::string_view name);
    static const std::vector<std::string>& Names();
    // A fresh material of a known shader; null (and a logged error) for an unknown name.
    static std::shared_ptr<Material> CreateMaterial(std::string_view name);
};

// On a camera: the camera's image is drawn through `material` (a full-screen shader such as
// "Hidden/OutlineDepth") before it is shown. Effects run in the order they were added.
class ImageEffect : public Component {
public:
    std::shared_ptr<Material> material; // nothing is drawn through the effect without one

    // Called on every camera image just before the pass, to set the material's parameters.
    virtual void OnRenderImage(Camera&) {}
};

} // namespace Engine
