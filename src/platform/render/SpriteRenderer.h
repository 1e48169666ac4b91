#pragma once

#include "platform/render/Drawable.h"

#include <memory>

namespace Engine {

class Material;
class Mesh;
class Texture;

// A textured rectangle in the world, in its object's x-y plane or turned to face the camera.
class SpriteRenderer : public Drawable {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    std::shared_ptr<Texture> texture; // null: a plain rectangle of `color`
    Vector4 uvRect{0, 0, 1, 1};       // x, y, width, height in texture coordinates
    Color color = Color::White();
    Vector2 size{1, 1}; // world units before the object's scale
    Vector2 pivot{0.5f, 0.5f};
    bool billboard = false;
    bool flipX = false;
    std::shared_ptr<Material> material; // null: the built-in blended "Sprite" material

    void Collect(const CameraView& view, DrawCollector& out) override;

private:
    std::shared_ptr<Mesh> m_quad;
    std::shared_ptr<Material> m_defaultMaterial;
};

} // namespace Engine
