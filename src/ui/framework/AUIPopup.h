#pragma once

#include "platform/core/ClassEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <vector>

namespace Kestro {
struct GameSettings;
class GameAssets;
class GameDatas;
} // namespace Kestro

namespace Kestro::UI {

class AUIManager;
class MoveAndFadeRect;

// A dialog over the current panel. Its activation and deactivation are announced to every manager
// through the class-wide events; the manager keeps one popup in front and queues the others.
class AUIPopup : public Engine::Component {
public:
    static inline const Engine::ClassEvent<AUIPopup*> onPopupOpened;
    static inline const Engine::ClassEvent<AUIPopup*> onPopupClosed;

    // Raised once when this popup is deactivated, then emptied.
    Engine::Event<> onClosed;

    // Authored.
    float m_showDuration = 0.4f;
    float m_hideDuration = 0.4f;
    Engine::Ref<Engine::GameObject> m_blockClickGO;
    // Shown and hidden with the popup by the base routines (a dimmed backdrop, the window); may be empty.
    std::vector<Engine::Ref<MoveAndFadeRect>> m_containers;
    // The one of them that dims the screen behind, when there is one.
    Engine::Ref<MoveAndFadeRect> m_dimContainer;

    AUIManager* UIManager() const { return m_UIManager.get(); }
    void SetUIManager(AUIManager* manager);

    // A popup without a blocker always takes clicks and ignores writes.
    bool CanClick() const;
    void SetCanClick(bool canClick);

    const GameSettings& gameConfig() const;
    const GameAssets& gameAssets() const;
    GameDatas& gameData() const;

    void ShowPopup(float delay, bool instant);
    // Ignored while the popup is already hiding.
    void Close(float delay = 0, bool instant = false);
    bool isHiding() const { return m_isHiding; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual bool IsClosable() { return false; }
    virtual void ResetToHiddenValue() { SetContainersVisible(false, true); }
    virtual Engine::Routine ShowPopupCR(float delay, bool instant);
    virtual void OnShowFinished() { SetCanClick(true); }
    virtual Engine::Routine HidePopupCR(float delay, bool instant);
    // Deactivates the popup, which raises the closing events.
    virtual void OnHideFinished();

protected:
    void SetContainersVisible(bool visible, bool instant);

    Engine::RoutineHandle m_showRoutine;
    Engine::RoutineHandle m_hideRoutine;
    Engine::WaitAwaiter m_hideDurationWFS;
    Engine::WaitAwaiter m_showDurationWFS;

private:
    void StopShowAndHide();

    Engine::Ref<AUIManager> m_UIManager;
    bool m_isHiding = false;
};

} // namespace Kestro::UI
