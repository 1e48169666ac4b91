#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "ui/framework/Listeners.h"
#include "ui/framework/TweenSet.h"

namespace Kestro {
struct ApplicationConfig;
struct GameSettings;
class GameAssets;
class GameDatas;
} // namespace Kestro

namespace Kestro::UI {

class AUIManager;

// What panels and popups share: the manager that drives them, a click blocker that refuses touches
// while they animate, one show or hide routine at a time, and the handlers and tweens they own. Screens
// wire buttons and events with Listen (see Listeners); every handler ends with the screen.
class AScreen : public Engine::Component, protected Listeners {
public:
    // Authored.
    float m_showDuration = 0.4f;
    float m_hideDuration = 0.4f;
    Engine::Ref<Engine::GameObject> m_blockClickGO;

    AUIManager* UIManager() const { return m_UIManager.get(); }
    void SetUIManager(AUIManager* manager);

    // True while the blocker is off; a screen without a blocker always takes clicks and ignores writes.
    bool CanClick() const;
    void SetCanClick(bool canClick);

    const GameSettings& gameConfig() const;
    const ApplicationConfig& appConfig() const;
    const GameAssets& gameAssets() const;
    GameDatas& gameData() const;

    // Takes the durations, then puts the screen in its hidden state.
    void OnCreate() override;
    void OnDestroy() override;
    virtual void ResetToHiddenValue() { SetContainersVisible(false, true); }
    virtual void OnShowFinished() { SetCanClick(true); }
    // Deactivates the screen.
    virtual void OnHideFinished();

protected:
    // Shows or hides the parts that animate in and out.
    virtual void SetContainersVisible(bool visible, bool instant) = 0;
    // The plain show and hide: wait for the delay, show or hide the containers, wait for them, finish.
    Engine::Routine ShowContainersCR(float delay, bool instant);
    Engine::Routine HideContainersCR(float delay, bool instant);

    // From here until TakeTouchesAgain the screen lets touches through to the screen behind it, so what
    // is there answers at once instead of being covered by a screen on its way out.
    void LetTouchesThrough();
    void TakeTouchesAgain();

    // Stops the show or hide under way and runs this one in its place.
    void RunShow(Engine::Routine routine);
    void RunHide(Engine::Routine routine);

    Engine::WaitAwaiter m_hideDurationWFS;
    Engine::WaitAwaiter m_showDurationWFS;
    TweenSet m_tweens;

private:
    void StopShowAndHide();

    Engine::Ref<AUIManager> m_UIManager;
    Engine::RoutineHandle m_showRoutine;
    Engine::RoutineHandle m_hideRoutine;
};

} // namespace Kestro::UI
