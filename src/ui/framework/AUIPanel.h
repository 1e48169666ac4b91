#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "ui/framework/AScreen.h"

#include <typeindex>
#include <vector>

namespace Kestro::UI {

class MoveAndFadeRect;

// A full screen of the scene: switched on and off by the UI manager, shown and hidden by its routines,
// with a click blocker that refuses touches while it animates.
class AUIPanel : public AScreen {
public:
    // Raised at the end of every hide; the manager uses it to open the next panel once this one is gone.
    Engine::Event<> OnCloseAnimationFinishedAction;

    // Authored.
    std::vector<Engine::Ref<MoveAndFadeRect>> m_containerMoveArray;

    void ShowPanel(float delay, bool instant);
    void HidePanel(float delay, bool instant);

    virtual std::type_index GetType() const { return typeid(*this); }
    virtual bool OnBackAction() { return true; }
    // The active containers only: one switched off by its builder stays as it is.
    void SetContainersVisible(bool visible, bool instant) override;
    virtual void Close(float delay = 0, bool instant = false) { HidePanel(delay, instant); }
    virtual Engine::Routine ShowPanelCR(float delay, bool instant);
    virtual Engine::Routine HidePanelCR(float delay, bool instant);
    // Deactivates the panel, then tells the listeners of OnCloseAnimationFinishedAction.
    void OnHideFinished() override;
};

} // namespace Kestro::UI
