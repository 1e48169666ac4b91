#include "platform/ui/LayoutGroup.h"

#include "platform/core/World.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

RectTransform& LayoutGroup::rectTransform() const {
    return RectTransform::Ensure(gameObject());
}

void LayoutGroup::RebuildIfChanged() {
    const std::uint64_t digest = InputsDigest();
    if (!m_dirty && digest == m_digest) return;
    Rebuild();
    // Placing the children changes none of the inputs, so the digest taken before still holds.
    m_digest = digest;
    m_dirty = false;
}

void LayoutGroup::OnEnable() {
    m_dirty = true;
    CanvasRegistry::Of(world()).Register(*this);
}

void LayoutGroup::OnDisable() {
    if (auto* registry = world().FindService<CanvasRegistry>()) registry->Unregister(*this);
}

} // namespace Engine
