/*
 * Forwards the two buttons to the confirm and decline events, whose listeners last only until the
 * popup is disabled.
 */
#include "ui/framework/AConfirmPopup.h"

namespace Kestro::UI {

void AConfirmPopup::OnCreate() {
    AClosablePopup::OnCreate();
    Listen(m_acceptButton, [this] { OnAcceptButtonPressed(); });
    Listen(m_declineButton, [this] { OnDeclineButtonPressed(); });
}

void AConfirmPopup::OnDisable() {
    onConfirm.Clear();
    onDecline.Clear();
    AClosablePopup::OnDisable();
}

void AConfirmPopup::OnHideFinished() {
    // Must precede the base call: once the popup is disabled, OnDisable has emptied onDecline.
    OnDeclineButtonPressed();
    AClosablePopup::OnHideFinished();
}

void AConfirmPopup::OnAcceptButtonPressed() {
    if (!onConfirm.empty()) onConfirm.Invoke();
}

void AConfirmPopup::OnDeclineButtonPressed() {
    if (onDecline.empty()) return;
    onDecline.Invoke();
    // Cleared so that hiding after a decline does not report it again.
    onDecline.Clear();
}

} // namespace Kestro::UI
