#pragma once

#include "platform/core/ClassEvent.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "ui/framework/AScreen.h"

#include <vector>

namespace Kestro::UI {

class MoveAndFadeRect;

// A dialog over the current panel. Its activation and deactivation are announced to every manager
// through the class-wide events; the manager keeps one popup in front and queues the others.
class AUIPopup : public AScreen {
public:
    static inline const Engine::ClassEvent<AUIPopup*> onPopupOpened;
    static inline const Engine::ClassEvent<AUIPopup*> onPopupClosed;

    // Raised once when this popup is deactivated, then emptied.
    Engine::Event<> onClosed;

    // Authored.
    // Shown and hidden with the popup by the base routines (a dimmed backdrop, the window); may be empty.
    std::vector<Engine::Ref<MoveAndFadeRect>> m_containers;
    // The one of them that dims the screen behind, when there is one.
    Engine::Ref<MoveAndFadeRect> m_dimContainer;

    void ShowPopup(float delay, bool instant);
    // Ignored while the popup is already hiding.
    void Close(float delay = 0, bool instant = false);
    bool isHiding() const { return m_isHiding; }

    void OnEnable() override;
    void OnDisable() override;
    virtual bool IsClosable() { return false; }
    virtual Engine::Routine ShowPopupCR(float delay, bool instant);
    virtual Engine::Routine HidePopupCR(float delay, bool instant);

protected:
    void SetContainersVisible(bool visible, bool instant) override;

private:
    bool m_isHiding = false;
};

} // namespace Kestro::UI
