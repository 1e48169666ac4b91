/*
 * Checks how a main scene's manager finds the ApplicationManager, connects itself to its UI and
 * announces the scene, and what happens when no ApplicationManager exists. The fixture builds the
 * two sides separately, so a test decides whether the boot side is there. Registration is visible
 * as soon as the scene's batch ends, while opening the panel and the ready event are checked after
 * a frame. The last test covers the Singleton base class on its own.
 */
#include "core/ApplicationManager.h"
#include "core/GameConfig.h"
#include "core/MainSceneManager.h"
#include "core/Singleton.h"
#include "data/TestContent.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/RatingPrompt.h"

#include <gtest/gtest.h>

namespace Kestro {
namespace {

// Stands in for the main scene's UI manager and records what the scene manager asked of it.
class FakeMainSceneUI : public Engine::Component, public Scene::IMainSceneUIManager {
public:
    Scene::ASceneManager* sceneManager = nullptr;
    int mainPanelOpenings = 0;
    std::vector<bool> closedPopups;
    // Null until a test sets it, which must happen before the frame that hands the alert to the
    // rating prompt.
    Engine::RatingPromptAlert* alert = nullptr;

    void SetSceneManager(Scene::ASceneManager* manager) override { sceneManager = manager; }
    void CloseActivePopup(bool force) override { closedPopups.push_back(force); }
    void OpenMainPanel() override { ++mainPanelOpenings; }
    Engine::RatingPromptAlert* GetRatingPopupAlert() override { return alert; }
};

class SceneManagerTest : public testing::Test {
protected:
    Testing::TestContent content;
    // Declared after the content, so it is destroyed first, while the content given to its
    // components still exists.
    Engine::World world;
    int bootSceneLoads = 0;

    void SetUp() override {
        // Boot must come first: a stray manager falls back to scene 0, and the counter shows that
        // this load took place.
        world.SetBuildScenes(
            {{"Boot", [this](Engine::World&) { ++bootSceneLoads; }}, {"Main", [](Engine::World&) {}}});
    }
    ApplicationManager& BootManager() {
        Engine::GameObject& root = world.CreateGameObject("ApplicationManager");
        auto& manager = root.AddComponent<ApplicationManager>(content.config, content.assets, content.datas);
        manager.SetRatingPrompt(&root.AddComponent<Engine::RatingPrompt>());
        return manager;
    }
    // The main scene's manager and UI, created in one batch as a scene load does.
    std::pair<Scene::MainSceneManager*, FakeMainSceneUI*> BuildMainScene() {
        world.BeginBatch();
        Engine::GameObject& object = world.CreateGameObject("Main");
        auto& ui = object.AddComponent<FakeMainSceneUI>();
        auto& manager = object.AddComponent<Scene::MainSceneManager>();
        // The UI has to be set before the batch ends, because the tests expect the manager to have
        // registered with it right after EndBatch, before any frame.
        manager.SetUIManager(&ui);
        world.EndBatch();
        return {&manager, &ui};
    }
};

TEST_F(SceneManagerTest, TheMainSceneManagerRegistersOpensTheMainPanelAndAnnouncesTheScene) {
    // Must exist before the main scene is built, otherwise the manager would not register and
    // would load the first scene instead.
    BootManager();
    auto& alert = world.CreateGameObject("RatingPopup").AddComponent<Engine::RatingPromptAlert>();
    int ready = 0;
    // Subscribed before the scene is built, so the announcement cannot be missed.
    auto id = Scene::ASceneManager::onSceneReady.In(world).Add([&] { ++ready; });
    auto [manager, ui] = BuildMainScene();
    ui->alert = &alert;
    EXPECT_EQ(ApplicationManager::currentSceneManager(), manager);
    EXPECT_EQ(ui->sceneManager, manager);
    world.Frame(1.0 / 60);
    EXPECT_EQ(ui->mainPanelOpenings, 1);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(ApplicationManager::ratingPrompt()->alert(), &alert);
    manager->CloseActivePopup(true);
    EXPECT_EQ(ui->closedPopups, std::vector<bool>{true});
}

TEST_F(SceneManagerTest, AStrayManagerWithoutTheApplicationManagerLoadsTheFirstScene) {
    auto [manager, ui] = BuildMainScene();
    // Without an ApplicationManager the scene manager does not even introduce itself to its UI.
    EXPECT_EQ(ui->sceneManager, nullptr);
    EXPECT_EQ(ApplicationManager::currentSceneManager(), nullptr);
    (void)manager;
    world.Frame(1.0 / 60);
    EXPECT_EQ(bootSceneLoads, 1);
    EXPECT_EQ(world.activeSceneIndex(), 0);
    // Loading the first scene also removed the object that held the stray manager.
    EXPECT_EQ(world.Find("Main"), nullptr);
}

// Passing the class to its own base gives it an instance pointer separate from those of other
// singletons.
class CountingManager : public Singleton<CountingManager> {};

TEST_F(SceneManagerTest, ASecondSingletonDestroysItsObjectAndTheFirstStays) {
    auto& first = world.CreateGameObject("First").AddComponent<CountingManager>();
    world.CreateGameObject("Second").AddComponent<CountingManager>();
    world.Frame(1.0 / 60);
    EXPECT_EQ(CountingManager::Instance(), &first);
    // The duplicate takes its whole object with it, not just the component.
    EXPECT_EQ(world.Find("Second"), nullptr);
    world.Destroy(&first.gameObject());
    world.Frame(1.0 / 60);
    // Destroying the holder clears the pointer, so a later component can take the place; the third
    // does so as soon as it is added, without a frame.
    EXPECT_EQ(CountingManager::Instance(), nullptr);
    auto& third = world.CreateGameObject("Third").AddComponent<CountingManager>();
    EXPECT_EQ(CountingManager::Instance(), &third);
}

} // namespace
} // namespace Kestro
