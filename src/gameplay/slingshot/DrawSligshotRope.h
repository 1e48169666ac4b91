#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <memory>

namespace Engine {
class LineRenderer;
class Mesh;
class MeshRenderer;
} // namespace Engine

namespace Kestro {

// Draws the slingshot's two strands from their fixed ends to the rope middle's two points.
class DrawSligshotRope : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> m_leftPoint;
    Engine::Ref<Engine::Transform> m_rightPoint;
    Engine::Ref<Engine::Transform> m_middlePointLeft;
    Engine::Ref<Engine::Transform> m_middlePointRight;
    Engine::Ref<Engine::LineRenderer> m_leftLine;
    Engine::Ref<Engine::LineRenderer> m_rightLine;
    // Receives a new empty mesh when the component is created.
    Engine::Ref<Engine::MeshRenderer> m_meshFilter;

    void OnCreate() override;
    void OnUpdate() override;

private:
    static void Draw(Engine::LineRenderer* line, Engine::Transform* from, Engine::Transform* to);
};

} // namespace Kestro
