/*
 * Connects the optional accept and decline buttons to the popup's two events, and reports a
 * decline when it hides unanswered.
 */
#include "ui/framework/AConfirmPopup.h"

#include "ui/framework/PushButton.h"

namespace Kestro::UI {

void AConfirmPopup::OnCreate() {
    AClosablePopup::OnCreate();
    if (m_acceptButton)
        m_acceptClickSubscription = m_acceptButton->onClick.Add([this] { OnAcceptButtonPressed(); });
    if (m_declineButton)
        m_declineClickSubscription = m_declineButton->onClick.Add([this] { OnDeclineButtonPressed(); });
}

void AConfirmPopup::OnDisable() {
    onConfirm.Clear();
    onDecline.Clear();
    AClosablePopup::OnDisable();
}

void AConfirmPopup::OnHideFinished() {
    // Must come before OnDisable empties onDecline, or the decline would be lost.
    OnDeclineButtonPressed();
    AClosablePopup::OnHideFinished();
}

void AConfirmPopup::OnAcceptButtonPressed() {
    if (!onConfirm.empty()) onConfirm.Invoke();
}

void AConfirmPopup::OnDeclineButtonPressed() {
    if (onDecline.empty()) return;
    onDecline.Invoke();
    // Emptied so that hiding after a click does not report it twice.
    onDecline.Clear();
}

} // namespace Kestro::UI
