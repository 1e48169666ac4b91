#include "content/look/StayAtHeight.h"

#include "platform/core/GameObject.h"

namespace Kestro::Content {

void StayAtHeight::OnEnable() {
    m_height = transform().position().y;
}

void StayAtHeight::OnLateUpdate() {
    Engine::Transform& t = transform();
    Engine::Vector3 p = t.position();
    if (p.y == m_height) return;
    p.y = m_height;
    t.setPosition(p);
}

} // namespace Kestro::Content
