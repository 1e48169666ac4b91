#pragma once

#include "content/GameSetup.h"
#include "core/ApplicationManager.h"
#include "data/GameDatas.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/bot/LevelBot.h"
#include "gameplay/bot/ScreenTaps.h"
#include "gameplay/slingshot/ObjectToShoot.h"
#include "gameplay/slingshot/Slingshot.h"
#include "gameplay/vehicle/CarController.h"
#include "platform/app/App.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "support/Tap.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <string_view>
#include <unistd.h>

namespace Kestro::Testing {

// The real game in this process, headless at 60 frames per second, with a fresh data directory.
class GameplayRun {
public:
    explicit GameplayRun(std::uint64_t seed = 1, std::function<void(Engine::AppOptions&)> adjust = {})
        : m_dataDir(PrivateDirectory()), m_app(Options(seed, m_dataDir, adjust)) {
        m_app.Start(Content::SetupGame);
    }
    ~GameplayRun() {
        m_app.Finish();
        std::error_code ignored;
        std::filesystem::remove_all(m_dataDir, ignored);
    }

    Engine::World& world() { return m_app.world(); }
    // The application's quit, as the window's close or a stop signal ends it: quit hooks, then teardown.
    void Quit() { m_app.Finish(); }
    const std::filesystem::path& dataDir() const { return m_dataDir; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            m_app.Step();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.f + 0.5f)); }
    // Runs frames until the condition holds or the time is spent; true when it held.
    bool RunUntil(const std::function<bool()>& condition, float maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
            if (condition()) return true;
            m_app.Step();
        }
        return condition();
    }

    GameManager& game() { return *GameManager::Instance(); }
    Level* level() { return GameManager::Instance() ? GameManager::Instance()->level() : nullptr; }
    GameDatas& datas() { return ApplicationManager::datas(); }
    bool LevelReady() {
        GameManager* manager = GameManager::Instance();
        return manager && manager->level() && !manager->inLoading() && manager->level()->car();
    }
    // Plays level `index` next: the saved progress points at it and the level is loaded again.
    void LoadLevel(int index) {
        RunUntil([&] { return LevelReady(); }, 5);
        datas().setLevelProgression(index);
        game().SetTargetLevelAndLoadLevel();
        Frames(1);
        RunUntil([&] { return LevelReady(); }, 5);
    }

    // One finger, as the screen sees it: pixels from the bottom left.
    void Press(Engine::Vector2 p) { Engine::InputSystem::Of(world()).PressTouch(0, p); }
    void Move(Engine::Vector2 p) { Engine::InputSystem::Of(world()).MoveTouch(0, p); }
    void Release(Engine::Vector2 p) { Engine::InputSystem::Of(world()).ReleaseTouch(0, p); }
    // The back key (Escape on a desktop), pressed for a frame and let go.
    void PressBack() {
        Engine::InputSystem::Of(world()).SetKey(Engine::Key::Escape, true);
        Frames(1);
        Engine::InputSystem::Of(world()).SetKey(Engine::Key::Escape, false);
        Frames(1);
    }
    // A pull from `from` to `to` at an even pace over `frames` frames, then the release.
    void Pull(Engine::Vector2 from, Engine::Vector2 to, int frames = 12) {
        Press(from);
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            Frames(1);
        }
        Release(to);
        Frames(1);
    }
    // A straight pull from `from` down by `fraction` of the screen height over `frames` frames.
    void PullDown(Engine::Vector2 from, float fraction, int frames = 12) {
        Pull(from, {from.x, from.y - static_cast<float>(world().screenHeight()) * fraction}, frames);
    }
    // The finger's travel in pixels that the loaded slingshot reads as a full pull, across and down: a
    // pull written in shares of it launches alike whatever aim area the level gives its slingshot.
    Engine::Vector2 AimArea() {
        const Slingshot& slingshot = LoadedSlingshot();
        return {slingshot.m_percentOfScreenWidthUseToAim / 100 * static_cast<float>(world().screenWidth()),
                slingshot.m_percentOfScreenHeightUseToAim / 100 * static_cast<float>(world().screenHeight())};
    }
    // The share of the screen height a straight pull down takes, on the level loaded now, to stop the car
    // about `metres` ahead on a clear track.
    float PullFor(float metres) {
        const Slingshot& slingshot = LoadedSlingshot();
        const ObjectToShoot& object = *slingshot.m_objectToShoot;
        const CarController& car = *object.GetComponent<CarController>();
        const float strength = LevelBot::StrengthForDistance(
            metres, slingshot.m_maxShootDistance, object.rb->mass(), Engine::Physics::gravity().y,
            car.GetWheelRadius(), car.m_torquePowerDrecreaseBySec);
        return std::sqrt(strength / slingshot.m_maxDragDistance) * slingshot.m_percentOfScreenHeightUseToAim /
               100;
    }
    const Slingshot& LoadedSlingshot() {
        Slingshot* slingshot = level() ? level()->gameObject().GetComponentInChildren<Slingshot>() : nullptr;
        if (!slingshot || !slingshot->m_objectToShoot) throw std::logic_error("no loaded slingshot to pull");
        return *slingshot;
    }
    // Taps the named element of the screens where it is drawn, as a player would; false (and no touch)
    // when a player could not press it now: absent, hidden or covered.
    bool Tap(std::string_view elementName) {
        return TestSupport::Tap(world(), elementName, [&] { Frames(1); });
    }
    // Waits until the element can be tapped, then taps it; false when it never could within the time.
    bool TapWhenShown(std::string_view elementName, float maxSeconds = 10) {
        return RunUntil([&] { return TapPoint(world(), elementName).has_value(); }, maxSeconds) &&
               Tap(elementName);
    }

    // Starts the level from the main panel as a player does: the daily offer of a first launch is claimed
    // first, then the start button is pressed. False when the start button could not be pressed in time.
    bool StartLevel(float maxSeconds = 10) {
        const auto shown = [&](std::string_view name) { return TapPoint(world(), name).has_value(); };
        if (!RunUntil([&] { return shown("StartButton") || shown("ClaimButton"); }, maxSeconds)) return false;
        if (shown("ClaimButton")) Tap("ClaimButton");
        return TapWhenShown("StartButton", maxSeconds);
    }

private:
    // Made by mkdtemp: fresh, private, and no other run's.
    static std::filesystem::path PrivateDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "frostshot-play-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
        return pattern;
    }
    static Engine::AppOptions Options(std::uint64_t seed, const std::filesystem::path& dir,
                                      const std::function<void(Engine::AppOptions&)>& adjust) {
        Engine::AppOptions options;
        options.headless = true;
        options.seed = seed;
        options.dataDir = dir.string();
        if (adjust) adjust(options);
        return options;
    }
    std::filesystem::path m_dataDir;
    Engine::App m_app;
};

} // namespace Kestro::Testing
