#include "ui/meta/ResetProgressPopup.h"

#include "data/GameDatas.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "ui/framework/PushButton.h"

namespace Kestro::Scene::MainScene::UI {

void ResetProgressPopup::OnCreate() {
    AConfirmPopup::OnCreate();
    if (m_message) m_question = m_message->text();
    // Declining keeps the progress, so the question goes away.
    Listen(m_declineButton, [this] { Close(0, false); });
}

void ResetProgressPopup::OnEnable() {
    AConfirmPopup::OnEnable();
    if (m_message) m_message->setText(m_question);
    if (m_acceptButton) m_acceptButton->gameObject().SetActive(true);
}

void ResetProgressPopup::OnAcceptButtonPressed() {
    AConfirmPopup::OnAcceptButtonPressed();
    if (!gameData().ResetProgress()) {
        if (m_message) m_message->setText(kNotResetMessage);
        if (m_acceptButton) m_acceptButton->gameObject().SetActive(false);
        return;
    }
    // Every screen, the level and the car are built again from the new record.
    world().LoadScene(world().activeSceneIndex());
}

} // namespace Kestro::Scene::MainScene::UI
