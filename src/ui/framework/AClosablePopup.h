#pragma once

#include "ui/framework/AUIPopup.h"

namespace Kestro::UI {

class PushButton;

// A popup the back command may close, with an optional close button.
class AClosablePopup : public AUIPopup {
public:
    // Authored.
    Engine::Ref<PushButton> m_closeButton;

    PushButton* closeButton() const { return m_closeButton.get(); }

    bool IsClosable() override { return true; }
    void OnCreate() override;
    virtual void OnCloseButtonPressed() { Close(0, false); }
};

} // namespace Kestro::UI
