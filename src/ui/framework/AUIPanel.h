#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <typeindex>
#include <vector>

namespace Kestro {
struct ApplicationConfig;
struct GameSettings;
class GameAssets;
class GameDatas;
} // namespace Kestro

namespace Kestro::UI {

class AUIManager;
class MoveAndFadeRect;

// A full screen of the scene: switched on and off by the UI manager, shown and hidden by its routines,
// with a click blocker that refuses touches while it animates.
class AUIPanel : public Engine::Component {
public:
    // Raised at the end of every hide; the manager uses it to open the next panel once this one is gone.
    Engine::Event<> OnCloseAnimationFinishedAction;

    // Authored.
    float m_showDuration = 0.4f;
    float m_hideDuration = 0.4f;
    std::vector<Engine::Ref<MoveAndFadeRect>> m_containerMoveArray;
    Engine::Ref<Engine::GameObject> m_blockClickGO;

    AUIManager* UIManager() const { return m_UIManager.get(); }
    void SetUIManager(AUIManager* manager);

    // True while the blocker is off; a panel without a blocker always takes clicks.
    bool CanClick() const;
    void SetCanClick(bool canClick);

    const GameSettings& gameConfig() const;
    const ApplicationConfig& appConfig() const;
    const GameAssets& gameAssets() const;
    GameDatas& gameData() const;

    void ShowPanel(float delay, bool instant);
    void HidePanel(float delay, bool instant);

    void OnCreate() override;
    void OnDestroy() override {}
    void OnDisable() override {}
    virtual std::type_index GetType() const { return typeid(*this); }
    virtual bool OnBackAction() { return true; }
    virtual void ResetToHiddenValue() { SetContainerVisible(false, true); }
    virtual void SetContainerVisible(bool visible, bool instant);
    virtual void Close(float delay = 0, bool instant = false) { HidePanel(delay, instant); }
    virtual Engine::Routine ShowPanelCR(float delay, bool instant);
    virtual void OnShowFinished() { SetCanClick(true); }
    virtual Engine::Routine HidePanelCR(float delay, bool instant);
    // Deactivates the panel, then tells the listeners of OnCloseAnimationFinishedAction.
    virtual void OnHideFinished();

protected:
    Engine::RoutineHandle m_showRoutine;
    Engine::RoutineHandle m_hideRoutine;
    Engine::WaitAwaiter m_hideDurationWFS;
    Engine::WaitAwaiter m_showDurationWFS;

private:
    void StopShowAndHide();

    Engine::Ref<AUIManager> m_UIManager;
};

} // namespace Kestro::UI
