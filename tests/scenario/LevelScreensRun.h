#pragma once

#include "gameplay/track/CollectibleKey.h"
#include "gameplay/vehicle/CarController.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/SphereCollider.h"
#include "scenario/GameplayRun.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/level/GamePanel.h"
#include "ui/level/LosePopup.h"

#include <gtest/gtest.h>

namespace Kestro::Testing {

// The real game with its screens: the HUD, the lose popup and the manager that opens them.
class LevelScreensRun {
public:
    using GamePanel = Scene::MainScene::UI::GamePanel;
    using LosePopup = Scene::MainScene::UI::LosePopup;

    static constexpr Engine::Vector2 kFingerStart{270, 720};

    GameplayRun run;

    LevelScreensRun() = default;
    // A run whose options (its window's size...) `adjust` sets.
    explicit LevelScreensRun(const std::function<void(Engine::AppOptions&)>& adjust) : run(1, adjust) {}

    void WaitForTheLevel() {
        ASSERT_TRUE(run.RunUntil([&] { return run.LevelReady(); }, 5));
    }

    UI::MainSceneUIManager& ui() { return *run.world().FindObjectOfType<UI::MainSceneUIManager>(); }
    GamePanel& panel() { return *ui().GetPanel<GamePanel>(); }
    LosePopup& losePopup() { return *ui().GetPopup<LosePopup>(); }
    CarController& car() { return *run.level()->car(); }
    GameState state() { return run.game().gameState(); }
    bool Shown(std::string_view name) { return run.world().Find(name) != nullptr; }

    // From the main panel, through its start button.
    void StartLevel() {
        ASSERT_TRUE(run.StartLevel());
        ASSERT_EQ(state(), GameState::InGame);
    }
    // Back to the main panel through the HUD's home button, with the level loaded again under the fade.
    void GoHome() {
        ASSERT_TRUE(run.TapWhenShown("HomeButton"));
        ASSERT_TRUE(run.RunUntil([&] { return MainPanelShown() && run.LevelReady(); }, 5));
    }
    bool MainPanelShown() { return TapPoint(run.world(), "StartButton").has_value(); }
    // A pull too weak to reach the arrival zone: the car stops a few metres out and sinks.
    void PullWeakly() { run.PullDown(kFingerStart, run.PullFor(10)); }
    // From the start or from where a weak pull stopped, this pull reaches the first level's zone.
    void PullToWin() { run.PullDown(kFingerStart, 0.4f); }
    bool WaitForTheEnd(float seconds = 20) {
        return run.RunUntil([&] { return state() == GameState::EndGame; }, seconds);
    }
    void PressBack() { run.PressBack(); }
    // One more key on the track, `along` metres down the straight line of the first pull.
    void AddKeyOnTheLine(float along) {
        Engine::GameObject& key = run.world().CreateGameObject("ExtraKey", &run.level()->transform());
        key.transform().setLocalPosition({0, 1, along});
        key.AddComponent<CollectibleKey>();
        auto& sphere = key.AddComponent<Engine::SphereCollider>();
        sphere.setIsTrigger(true);
        sphere.setRadius(0.6f);
    }
};

} // namespace Kestro::Testing
