#pragma once

#include "platform/render/Drawable.h"

#include <memory>

namespace Engine {

class Material;
class Mesh;

// Draws a mesh at its object's pose with one material.
class MeshRenderer : public Drawable {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : mesh(std::move(mesh)), material(std::move(material)) {}

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material; // shared with other renderers; see UniqueMaterial

    // A copy of the material for this renderer alone, made on first call, so changes touch nothing else.
    Material& UniqueMaterial();
    // The mesh bounds moved to the world; an empty box at the object without a mesh.
    Bounds worldBounds() const;

    void Collect(const CameraView& view, DrawCollector& out) override;
    void Prepare(RenderBackend& backend) override;

private:
    bool m_ownsMaterial = false;
};

} // namespace Engine
