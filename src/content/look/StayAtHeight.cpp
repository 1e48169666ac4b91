#include "content/look/StayAtHeight.h"

#include "platform/core/GameObject.h"

namespace Kestro::Content {

void StayAtHeight::OnEnable() {
    Engine::Transform& t = transform();
    // Enabled again after a sink, it starts from its own place, not from where it was held last time.
    if (!m_authoredOffset) m_authoredOffset = t.localPosition();
    t.setLocalPosition(*m_authoredOffset);
    m_height = t.position().y;
}

void StayAtHeight::OnLateUpdate() {
    Engine::Transform& t = transform();
    // From the authored place each frame: the drop kept off last frame would otherwise swing round with a
    // tumbling parent and carry the object away from above it.
    const Engine::Transform* parent = t.parent();
    Engine::Vector3 p =
        parent ? parent->TransformPoint(m_authoredOffset.value_or(t.localPosition())) : t.position();
    p.y = m_height;
    if (p == t.position()) return;
    t.setPosition(p);
}

} // namespace Kestro::Content
