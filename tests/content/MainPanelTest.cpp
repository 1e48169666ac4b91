#include "ui/meta/MainPanel.h"

#include "content/UiRoot.h"
#include "content/screens/GamePanelBuilder.h"
#include "content/screens/MainPanelBuilder.h"
#include "core/ApplicationManager.h"
#include "data/TestContent.h"
#include "gameplay/GameManager.h"
#include "gameplay/bot/ScreenTaps.h"
#include "gameplay/input/SlideArea.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/level/GamePanel.h"
#include "ui/meta/ShopPanel.h"

#include <gtest/gtest.h>

namespace Kestro::Content {
namespace {

using Engine::Vector2;
using Scene::MainScene::UI::GamePanel;
using Scene::MainScene::UI::MainPanel;
using Scene::MainScene::UI::ShopPanel;

constexpr double kFrame = 1.0 / 60;

// The main menu as built for the game, authored to start the level with a sideways slide, with a
// bare shop panel to go to and come back from.
class SlideToStartTest : public testing::Test {
protected:
    Testing::TestContent content;
    Engine::World world;
    UiRoot ui;
    MainPanel* panel = nullptr;
    int starts = 0;
    Engine::EventId startSubscription = GameManager::onLevelStart.Add([this] { ++starts; });

    void SetUp() override {
        content.config->application.enableDailyGift = false;
        content.config->application.enableShop = true;
        world.CreateGameObject("ApplicationManager")
            .AddComponent<ApplicationManager>(content.config, content.assets, content.datas);
        world.Frame(kFrame);
        world.BeginBatch();
        ui = BuildUiRoot(world);
        panel = &BuildMainPanel(world, ui);
        panel->m_useSlideAreaToStart = true;
        BuildGamePanel(world, ui);
        Engine::GameObject& shop = world.CreateGameObject("ShopPanel", ui.panelLayer);
        Engine::RectTransform::Ensure(shop).Stretch();
        ui.manager->m_panels.push_back(&shop.AddComponent<ShopPanel>());
        world.EndBatch();
        ConnectMainPanelSlideArea(ui, BuildSlideArea());
        world.CreateGameObject("GameManager").AddComponent<GameManager>();
        ui.manager->SetMainPanelClass(typeid(MainPanel));
        ui.manager->OpenMainPanel();
        Advance(1);
    }
    void TearDown() override { GameManager::onLevelStart.Remove(&startSubscription); }

    InputControllers::SlideArea& BuildSlideArea() {
        Engine::GameObject& canvas = world.CreateGameObject("InputCanvas");
        canvas.AddComponent<Engine::Canvas>().setSortOrder(-10);
        Engine::GameObject& area = world.CreateGameObject("SlideArea", &canvas.transform());
        Engine::RectTransform::Ensure(area).Stretch();
        auto& slide = area.AddComponent<InputControllers::SlideArea>();
        slide.setColor(Engine::Color::Clear());
        return slide;
    }
    void Advance(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame)
            world.Frame(kFrame);
    }
    void SlideSideways() {
        Engine::InputSystem& input = Engine::InputSystem::Of(world);
        input.PressTouch(0, {150, 500});
        Advance(kFrame);
        for (float x = 170; x <= 390; x += 20) {
            input.MoveTouch(0, {x, 500});
            Advance(kFrame);
        }
        input.ReleaseTouch(0, {390, 500});
        Advance(kFrame);
    }
    bool Tap(std::string_view name) {
        const std::optional<Vector2> point = TapPoint(world, name);
        if (!point) return false;
        Engine::InputSystem::Of(world).PressTouch(0, *point);
        Advance(2 * kFrame);
        Engine::InputSystem::Of(world).ReleaseTouch(0, *point);
        Advance(2 * kFrame);
        return true;
    }
};

TEST_F(SlideToStartTest, OneSlideStartsTheLevelOnceEvenAfterAVisitToTheShop) {
    EXPECT_EQ(world.Find("StartButton"), nullptr); // sliding replaces the button
    ASSERT_TRUE(Tap("ShopButton"));
    Advance(1);
    ASSERT_EQ(ui.manager->currentPanel.get(), ui.manager->GetPanel<ShopPanel>());
    ui.manager->OpenPanel<MainPanel>(); // the shop's way home shows the menu again without hiding it first
    Advance(1);

    SlideSideways();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ui.manager->currentPanel.get(), ui.manager->GetPanel<GamePanel>());
    SlideSideways();
    EXPECT_EQ(starts, 1);
}

} // namespace
} // namespace Kestro::Content
