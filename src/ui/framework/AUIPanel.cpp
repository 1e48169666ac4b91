/*
 * Starts a panel's show and hide by handing a routine to the base screen. The routines come from
 * virtual methods, so a subclass can replace an animation without changing how it is started or
 * finished.
 */
#include "ui/framework/AUIPanel.h"

#include "ui/framework/MoveAndFadeRect.h"

namespace Kestro::UI {

void AUIPanel::ShowPanel(float delay, bool instant) {
    RunShow(ShowPanelCR(delay, instant));
}

void AUIPanel::HidePanel(float delay, bool instant) {
    RunHide(HidePanelCR(delay, instant));
}

void AUIPanel::SetContainersVisible(bool visible, bool instant) {
    // Empty entries are skipped, so the authored list may have gaps.
    for (Engine::Ref<MoveAndFadeRect>& container : m_containerMoveArray)
        if (container && container->gameObject().activeSelf()) container->SetVisible(visible, instant);
}

Engine::Routine AUIPanel::ShowPanelCR(float delay, bool instant) {
    return ShowContainersCR(delay, instant);
}

Engine::Routine AUIPanel::HidePanelCR(float delay, bool instant) {
    return HideContainersCR(delay, instant);
}

void AUIPanel::OnHideFinished() {
    AScreen::OnHideFinished();
    if (!OnCloseAnimationFinishedAction.empty()) OnCloseAnimationFinishedAction.Invoke();
}

} // namespace Kestro::UI
