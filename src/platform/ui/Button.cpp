/*
 * Sends pointer and code clicks through one check before raising onClick.
 */
#include "platform/ui/Button.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

} // namespace Engine
