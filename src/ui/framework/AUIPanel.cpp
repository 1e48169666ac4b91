#include "ui/framework/AUIPanel.h"

#include "ui/framework/MoveAndFadeRect.h"

namespace Kestro::UI {

void AUIPanel::ShowPanel(float delay, bool instant) {
    RunShow(ShowPanelCR(delay, instant));
}

void AUIPanel::HidePanel(float delay, bool instant) {
    RunHide(HidePanelCR(delay, instant));
}

void AUIPanel::OnCreate() {
    AScreen::OnCreate();
    ResetToHiddenValue();
}

void AUIPanel::SetContainerVisible(bool visible, bool instant) {
    for (Engine::Ref<MoveAndFadeRect>& container : m_containerMoveArray)
        if (container && container->gameObject().activeSelf()) container->SetVisible(visible, instant);
}

Engine::Routine AUIPanel::ShowPanelCR(float delay, bool instant) {
    if (delay != 0) co_await Engine::WaitForSeconds(delay);
    SetContainerVisible(true, instant);
    if (!instant) co_await Engine::WaitAwaiter(m_showDurationWFS);
    OnShowFinished();
}

Engine::Routine AUIPanel::HidePanelCR(float delay, bool instant) {
    SetCanClick(false);
    if (delay != 0) co_await Engine::WaitForSeconds(delay);
    SetContainerVisible(false, instant);
    co_await Engine::WaitAwaiter(m_hideDurationWFS);
    OnHideFinished();
}

void AUIPanel::OnHideFinished() {
    gameObject().SetActive(false);
    if (!OnCloseAnimationFinishedAction.empty()) OnCloseAnimationFinishedAction.Invoke();
}

} // namespace Kestro::UI
