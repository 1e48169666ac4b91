#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <memory>

namespace Engine {
class Material;
class MeshRenderer;
} // namespace Engine

namespace Kestro {

// Builds a flat grid of m_size x m_size cells of m_offset metres for level building. The mesh goes
// into the renderer, which holds it in this engine (there is no separate mesh holder).
class PlaneGenerator : public Engine::Component {
public:
    std::shared_ptr<Engine::Material> mat;
    Engine::Ref<Engine::MeshRenderer> m_meshRenderer;
    int m_size = 2;
    int m_offset = 10;

    void GenerateMesh();
    // Takes the renderer of its own object when none was set.
    void OnCreate() override;
};

} // namespace Kestro
