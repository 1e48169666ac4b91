#include "ui/framework/AUIPopup.h"

#include "ui/framework/MoveAndFadeRect.h"

namespace Kestro::UI {

void AUIPopup::ShowPopup(float delay, bool instant) {
    m_isHiding = false;
    RunShow(ShowPopupCR(delay, instant));
}

void AUIPopup::Close(float delay, bool instant) {
    // A popup on its way out finishes the hide it started, so its closing steps run once.
    if (m_isHiding) return;
    m_isHiding = true;
    RunHide(HidePopupCR(delay, instant));
}

void AUIPopup::SetContainersVisible(bool visible, bool instant) {
    // Only unset entries are skipped; a switched-off container still receives the new state.
    for (const Engine::Ref<MoveAndFadeRect>& container : m_containers)
        if (container) container->SetVisible(visible, instant);
}

void AUIPopup::OnEnable() {
    TakeTouchesAgain();
    onPopupOpened.In(world()).Invoke(this);
}

void AUIPopup::OnDisable() {
    // Cleared here too, or a popup switched off in mid-hide and reactivated without ShowPopup
    // would ignore Close.
    m_isHiding = false;
    onPopupClosed.In(world()).Invoke(this);
    onClosed.Invoke();
    // Emptied after the call, so a listener added for one closing is not called again when the
    // popup is reused.
    onClosed.Clear();
}

Engine::Routine AUIPopup::ShowPopupCR(float delay, bool instant) {
    SetCanClick(false);
    return ShowContainersCR(delay, instant);
}

// The containers always animate out: an instant hide still waits for its duration.
Engine::Routine AUIPopup::HidePopupCR(float delay, bool) {
    return HideContainersCR(delay, false);
}

} // namespace Kestro::UI
