#pragma once

#include "platform/render/Drawable.h"

#include <memory>

namespace Engine {

class Material;
class Mesh;
class ParticleSystem;
class Texture;

// Draws the live particles of the ParticleSystem on its object as camera-facing quads.
class ParticleRenderer : public Drawable {
public:
    ParticleRenderer();
    ~ParticleRenderer() override;

    std::shared_ptr<Texture> texture;   // null: the renderer's soft disc
    std::shared_ptr<Material> material; // null: the built-in blended "Particle" material

    void Collect(const CameraView& view, DrawCollector& out) override;
    void Prepare(RenderBackend& backend) override;

private:
    void MakeRoomFor(const ParticleSystem& system);

    std::shared_ptr<Mesh> m_quads;
    std::shared_ptr<Material> m_defaultMaterial;
};

} // namespace Engine
