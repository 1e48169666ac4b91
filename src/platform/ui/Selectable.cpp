/*
 * Keeps flags for pointer and selection events, derives one state from them and shows it as a tint
 * on the target graphic. The event handlers set their flag and call UpdateState, which starts a
 * transition when the state differs from the one last shown.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Engine {

void Selectable::setInteractable(bool value) {
    if (m_interactable == value) return;
    m_interactable = value;
    UpdateState(false);
}

bool Selectable::IsInteractable() const {
    return m_interactable && CanvasGroup::EffectiveFor(gameObject()).interactable;
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    m_targetGraphic = graphic;
    // Forces the tint onto the new graphic even though the state may be the same.
    m_transitionShown = false;
    UpdateState(true);
}

// The order of the tests is the priority: a selected control under the pointer shows Selected, and
// a press dragged off it no longer shows Pressed.
SelectionState Selectable::EvaluateState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_pointerDown && m_pointerInside) return SelectionState::Pressed;
    if (m_hasSelection) return SelectionState::Selected;
    if (m_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateState(bool instant) {
    const SelectionState state = EvaluateState();
    if (state == m_state && m_transitionShown) return;
    m_state = state;
    m_transitionShown = true;
    DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool) {
    Graphic* target = m_targetGraphic.get();
    if (!target) return;
    switch (state) {
    case SelectionState::Normal:
        target->setStateTint(colors.normal);
        break;
    case SelectionState::Highlighted:
        target->setStateTint(colors.highlighted);
        break;
    case SelectionState::Pressed:
        target->setStateTint(colors.pressed);
        break;
    case SelectionState::Selected:
        target->setStateTint(colors.selected);
        break;
    case SelectionState::Disabled:
        target->setStateTint(colors.disabled);
        break;
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    m_pointerDown = true;
    UpdateState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    m_pointerDown = false;
    UpdateState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_pointerInside = true;
    UpdateState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_pointerInside = false;
    UpdateState(false);
}

void Selectable::OnSelect() {
    m_hasSelection = true;
    UpdateState(false);
}

void Selectable::OnDeselect() {
    m_hasSelection = false;
    UpdateState(false);
}

void Selectable::OnCreate() {
    // A graphic chosen before creation is kept. If none is found either, transitions change no
    // tint.
    if (!m_targetGraphic) m_targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UpdateState(true);
}

void Selectable::OnDisable() {
    // Flags are cleared before the update, so a press or hover from before does not show when the
    // control is enabled again.
    m_pointerDown = m_pointerInside = m_hasSelection = false;
    m_transitionShown = false;
    UpdateState(true);
}

void Selectable::OnLateUpdate() {
    // A canvas group can change interactability without any event reaching this control, so the
    // state is checked again here.
    UpdateState(false);
}

} // namespace Engine
