#pragma once

#include "platform/render/Mesh.h"

#include <memory>

namespace Kestro::Content {

// Appends flat-shaded, flat-coloured primitives to a mesh: every face has its own vertices, so
// normals stay sharp and the low-poly look needs no texture.
class MeshBuilder {
public:
    explicit MeshBuilder(std::string name) : m_mesh(std::make_shared<Engine::Mesh>(std::move(name))) {}

    // A box, optionally turned about y by `yawDegrees` around its centre.
    MeshBuilder& Box(const Engine::Vector3& center, const Engine::Vector3& size, const Engine::Color& color,
                     float yawDegrees = 0);
    // A box whose top face is `topSize` (x, z) shifted `topShiftZ` along z over a `bottomSize` base:
    // cabins, roofs and wedges.
    MeshBuilder& Tapered(const Engine::Vector3& bottomCenter, const Engine::Vector2& bottomSize,
                         const Engine::Vector2& topSize, float topShiftZ, float height,
                         const Engine::Color& color);
    // A prism with `sides` faces along y, from `bottom` (radius r0) to bottom + height (radius r1).
    MeshBuilder& Cylinder(const Engine::Vector3& bottom, float r0, float r1, float height, int sides,
                          const Engine::Color& color);
    // A cylinder lying along x (a wheel).
    MeshBuilder& Disc(const Engine::Vector3& center, float radius, float width, int sides,
                      const Engine::Color& color);
    // A low-poly ball: `rings` bands of `sides` faces.
    MeshBuilder& Ball(const Engine::Vector3& center, const Engine::Vector3& radii, int sides, int rings,
                      const Engine::Color& color);
    // A flat polygon at height y from a convex outline in the xz plane, counter-clockwise
    // when drawn with x to the right and z up the page.
    MeshBuilder& Slab(const std::vector<Engine::Vector2>& outline, float top, float thickness,
                      const Engine::Color& topColor, const Engine::Color& sideColor);
    MeshBuilder& Triangle(const Engine::Vector3& a, const Engine::Vector3& b, const Engine::Vector3& c,
                          const Engine::Color& color);
    MeshBuilder& Quad(const Engine::Vector3& a, const Engine::Vector3& b, const Engine::Vector3& c,
                      const Engine::Vector3& d, const Engine::Color& color);

    std::shared_ptr<Engine::Mesh> Build();

private:
    std::shared_ptr<Engine::Mesh> m_mesh;
};

} // namespace Kestro::Content
