#pragma once

#include "platform/core/Component.h"

namespace Engine {

class GameObject;

// Group settings for a subtree: alpha multiplied into every graphic below, and whether the subtree
// takes touches and its controls can be used. `ignoreParentGroups` stops the groups above from counting.
class CanvasGroup : public Component {
public:
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    float alpha() const { return m_alpha; }
    // Kept within 0..1; a value that is not a number is taken as 0.
    void setAlpha(float alpha);
    bool interactable() const { return m_interactable; }
    void setInteractable(bool value) { m_interactable = value; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void setBlocksRaycasts(bool value) { m_blocksRaycasts = value; }
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void setIgnoreParentGroups(bool value) { m_ignoreParentGroups = value; }

    // Folds this group into the state inherited from above.
    State Combine(const State& above) const;
    // What the groups on the object and its ancestors say about it.
    static State EffectiveFor(const GameObject& object);

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

} // namespace Engine
