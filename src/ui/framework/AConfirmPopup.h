#pragma once

#include "ui/framework/AClosablePopup.h"

namespace Kestro::UI {

// A popup with accept and decline buttons. Closing it while a decline listener is still set reports
// a decline, once.
class AConfirmPopup : public AClosablePopup {
public:
    Engine::Event<> onConfirm;
    Engine::Event<> onDecline;

    // Authored.
    Engine::Ref<PushButton> m_acceptButton;
    Engine::Ref<PushButton> m_declineButton;

    PushButton* confirmButton() const { return m_acceptButton.get(); }
    PushButton* declineButton() const { return m_declineButton.get(); }

    void OnCreate() override;
    void OnDisable() override;
    void OnHideFinished() override;
    virtual void OnAcceptButtonPressed();
    virtual void OnDeclineButtonPressed();
};

} // namespace Kestro::UI
