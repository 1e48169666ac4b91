#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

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
    // Products and conjunctions do not depend on order, so the groups fold in as they are met.
    State state;
    const RectTransform* rect = RectTransform::Of(object);
    for (const Transform* t = &object.transform(); t;) {
        const CanvasGroup* group = rect ? rect->parts().group : t->gameObject().GetComponent<CanvasGroup>();
        if (group && group->enabled()) {
            state = {state.alpha * group->alpha(), state.interactable && group->interactable(),
                     state.blocksRaycasts && group->blocksRaycasts()};
            if (group->ignoreParentGroups()) break;
        }
        t = t->parent();
        // Rectangles keep their parent rectangle at hand; a plain transform is looked up.
        rect = rect && rect->parentRect() ? rect->parentRect()
               : t                        ? RectTransform::Of(t->gameObject())
                                          : nullptr;
    }
    return state;
}

} // namespace Engine
