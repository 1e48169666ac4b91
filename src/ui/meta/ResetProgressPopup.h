#pragma once

#include "platform/core/Object.h"
#include "ui/framework/AConfirmPopup.h"

namespace Engine {
class Text;
} // namespace Engine

namespace Kestro::Scene::MainScene::UI {

// Asks before the progress starts over. A yes keeps the old save aside and starts the game again
// from the first level; when the old save cannot be kept, nothing is reset and the popup says so.
class ResetProgressPopup : public Kestro::UI::AConfirmPopup {
public:
    static constexpr const char* kNotResetMessage =
        "Your progress could not be kept aside, so nothing was reset.";

    // Authored.
    Engine::Ref<Engine::Text> m_message;

    void OnCreate() override;
    void OnEnable() override;
    void OnAcceptButtonPressed() override;

private:
    std::string m_question; // the message as authored, shown again at each opening
};

} // namespace Kestro::Scene::MainScene::UI
