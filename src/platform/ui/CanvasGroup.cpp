#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <vector>

namespace Engine {

void CanvasGroup::setAlpha(float alpha) {
    m_alpha = std::isnan(alpha) ? 0.f : Mathf::Clamp01(alpha);
}

CanvasGroup::State CanvasGroup::Combine(const State& above) const {
    if (m_ignoreParentGroups) return {m_alpha, m_interactable, m_blocksRaycasts};
    return {above.alpha * m_alpha, above.interactable && m_interactable,
            above.blocksRaycasts && m_blocksRaycasts};
}

CanvasGroup::State CanvasGroup::EffectiveFor(const GameObject& object) {
    std::vector<const CanvasGroup*> groups; // nearest first
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const auto* rect = RectTransform::Of(t->gameObject());
        const CanvasGroup* group = rect ? rect->parts().group : t->gameObject().GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        groups.push_back(group);
        if (group->ignoreParentGroups()) break;
    }
    State state;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        state = (*it)->Combine(state);
    return state;
}

} // namespace Engine
