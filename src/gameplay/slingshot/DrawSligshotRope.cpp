/*
 * Redraws two straight strands each frame between their end transforms, so they follow the rope's
 * middle.
 */
#include "gameplay/slingshot/DrawSligshotRope.h"

#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace Kestro {

void DrawSligshotRope::OnCreate() {
    if (Engine::MeshRenderer* holder = m_meshFilter.get())
        holder->mesh = std::make_shared<Engine::Mesh>("Rope");
}

void DrawSligshotRope::OnUpdate() {
    Draw(m_leftLine.get(), m_leftPoint.get(), m_middlePointLeft.get());
    Draw(m_rightLine.get(), m_rightPoint.get(), m_middlePointRight.get());
}

void DrawSligshotRope::Draw(Engine::LineRenderer* line, Engine::Transform* from, Engine::Transform* to) {
    // A strand with a missing part is skipped, and the other is still drawn.
    if (!line || !from || !to) return;
    // The points below are world positions, so the line must not apply its own transform.
    line->useWorldSpace = true;
    line->SetPositionCount(2); // in place: a new list every frame would allocate
    line->SetPosition(0, from->position());
    line->SetPosition(1, to->position());
}

} // namespace Kestro
