#pragma once

#include "ui/framework/AClosablePopup.h"

#include <string>

namespace Engine {
class Text;
}

namespace Kestro::UI {

// A closable popup showing a title and a message.
class InformationPopup : public AClosablePopup {
public:
    // Authored.
    Engine::Ref<Engine::Text> m_message;
    Engine::Ref<Engine::Text> m_title;

    void SetMessage(std::string message);
    void SetTitle(std::string title);
};

} // namespace Kestro::UI
