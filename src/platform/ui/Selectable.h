#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/EventHandlers.h"

namespace Engine {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// Tints of the target graphic in each state.
struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color selected{0.96f, 0.96f, 0.96f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

// A control with an interactable flag that follows the pointer through Normal, Highlighted, Pressed,
// Selected and Disabled, and shows the state through `DoStateTransition` (a tint of its target graphic
// by default; subclasses may replace it or pass it through).
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool interactable() const { return m_interactable; }
    void setInteractable(bool value);
    // The flag, and every group above allowing interaction.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const { return m_state; }

    Graphic* targetGraphic() const { return m_targetGraphic.get(); }
    void setTargetGraphic(Graphic* graphic);
    ColorBlock colors;

    bool isPointerInside() const { return m_pointerInside; }
    bool isPointerDown() const { return m_pointerDown; }
    bool hasSelection() const { return m_hasSelection; }

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;
    void OnSelect() override;
    void OnDeselect() override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // Group changes do not notify controls: the state is checked once per frame.
    void OnLateUpdate() override;

protected:
    virtual void DoStateTransition(SelectionState state, bool instant);
    SelectionState EvaluateState() const;
    void UpdateState(bool instant);

private:
    Ref<Graphic> m_targetGraphic;
    SelectionState m_state = SelectionState::Normal;
    bool m_interactable = true;
    bool m_pointerInside = false;
    bool m_pointerDown = false;
    bool m_hasSelection = false;
    bool m_transitionShown = false;
};

} // namespace Engine
