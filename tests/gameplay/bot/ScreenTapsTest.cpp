/*
 * Checks that TapPoint offers a button only where a real touch would press it. ButtonScene builds
 * a small screen, a test changes one thing about it and lets frames pass, and TapPoint's answer is
 * then compared with the clicks that an actual tap on the centre produces. Visibility is the
 * stricter part: a button that is nearly transparent or off the screen is refused without asking
 * whether a touch would land.
 */
#include "gameplay/bot/ScreenTaps.h"

#include "gameplay/effects/FXManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/Tap.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace Kestro {
namespace {

constexpr double kFrame = 1.0 / 60;
// The default screen is 540x960; the button sits at its centre.
constexpr Engine::Vector2 kScreenCentre{270, 480};

// A button with a label in a panel, over a stretched backdrop that takes touches (as a screen's is),
// and the game's fade canvas above everything.
struct ButtonScene {
    Engine::World world;
    Engine::GameObject* panel = nullptr;
    Engine::GameObject* button = nullptr;
    Engine::Image* label = nullptr;
    Engine::Button* control = nullptr;
    FXManager* fx = nullptr;
    int clicks = 0;
    // Declared after the world, so it is destroyed first and lets go while the button still
    // exists.
    Engine::Subscription clickSubscription;

    ButtonScene() {
        Engine::GameObject& canvas = world.CreateGameObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        Engine::RectTransform::Ensure(canvas);
        Stretched("Backdrop", canvas).AddComponent<Engine::Image>();
        panel = &Stretched("Panel", canvas);
        button = &world.CreateGameObject("Button", &panel->transform());
        Engine::RectTransform::Ensure(*button).setSizeDelta({300, 150});
        button->AddComponent<Engine::Image>();
        control = &button->AddComponent<Engine::Button>();
        // The handler keeps this scene's address, so a ButtonScene must stay where it was built.
        clickSubscription = control->onClick.Add([this] { ++clicks; });
        Engine::GameObject& labelObject = world.CreateGameObject("Label", &button->transform());
        Engine::RectTransform::Ensure(labelObject).setSizeDelta({200, 60});
        label = &labelObject.AddComponent<Engine::Image>();
        // The label lies over the button, so by default touches pass through it. One case turns
        // this back on, and the press must still reach the button.
        label->setRaycastTarget(false);

        Engine::GameObject& fadeCanvas = world.CreateGameObject("FadeCanvas");
        // The high sort order puts the fade above the other canvas, whichever was created first.
        fadeCanvas.AddComponent<Engine::Canvas>().setSortOrder(1000);
        auto& fadeImage = Stretched("FadeImage", fadeCanvas).AddComponent<Engine::Image>();
        fx = &world.CreateGameObject("FX").AddComponent<FXManager>(
            &fadeImage, std::vector{Engine::Color{1, 1, 1, 0}, Engine::Color{1, 1, 1, 1}});
        // One frame runs here, so that every test starts from a scene that has already been
        // updated once.
        Frames(1);
    }

    Engine::GameObject& Stretched(const char* name, Engine::GameObject& parent) {
        Engine::GameObject& object = world.CreateGameObject(name, &parent.transform());
        Engine::RectTransform::Ensure(object).Stretch();
        return object;
    }
    Engine::GameObject& Cover(bool takesTouches) {
        // Joins the panel after the button, and so lies on top of it and fills the whole panel.
        Engine::GameObject& cover = Stretched("Cover", *panel);
        cover.AddComponent<Engine::Image>().setRaycastTarget(takesTouches);
        return cover;
    }
    // Adds a new group at each call, so a test calls it once and keeps the reference if it needs
    // the group again.
    Engine::CanvasGroup& PanelGroup() { return panel->AddComponent<Engine::CanvasGroup>(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Frame(kFrame);
    }
    // A finger on the button's centre, whatever TapPoint says: what a press there really does.
    int ClicksOfATapOnTheButton() {
        const int before = clicks;
        // The tap moves time on through this callback, two frames at each call. Without frames the
        // world would not process the touch.
        TestSupport::TapAt(world, kScreenCentre, [&] { Frames(2); });
        // Only the difference is returned, so earlier clicks in the same scene do not count.
        return clicks - before;
    }
};

TEST(ScreenTaps, AButtonIsTappableExactlyWhenAFingerOnItWouldPressIt) {
    struct Case {
        const char* what;
        std::function<void(ButtonScene&)> arrange;
        bool tappable;
    };
    const Case cases[] = {
        {"shown", [](ButtonScene&) {}, true},
        {"its label takes the touch", [](ButtonScene& s) { s.label->setRaycastTarget(true); }, true},
        {"under a graphic that lets touches through", [](ButtonScene& s) { s.Cover(false); }, true},
        {"half faded in", [](ButtonScene& s) { s.PanelGroup().setAlpha(0.6f); }, true},
        {"covered by a graphic that takes touches", [](ButtonScene& s) { s.Cover(true); }, false},
        {"inactive", [](ButtonScene& s) { s.button->SetActive(false); }, false},
        {"in an inactive panel", [](ButtonScene& s) { s.panel->SetActive(false); }, false},
        {"disabled", [](ButtonScene& s) { s.control->setInteractable(false); }, false},
        {"its control switched off", [](ButtonScene& s) { s.control->setEnabled(false); }, false},
        {"under a group that is not interactable",
         [](ButtonScene& s) { s.PanelGroup().setInteractable(false); }, false},
        {"under a group that lets touches through",
         [](ButtonScene& s) { s.PanelGroup().setBlocksRaycasts(false); }, false},
        {"under the fade", [](ButtonScene& s) { s.fx->FadeIn(0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene for each case, so that one arrangement cannot leak into the next.
        ButtonScene scene;
        c.arrange(scene);
        // The change has to pass through the world's frames before either TapPoint or the finger
        // looks at it.
        scene.Frames(2);
        const std::optional<Engine::Vector2> point = TapPoint(scene.world, *scene.button);
        EXPECT_EQ(point.has_value(), c.tappable);
        if (point) {
            EXPECT_EQ(*point, kScreenCentre);
        }
        // The finger presses even when TapPoint gave nothing. That proves a refusal right, where
        // checking the point alone would only show that the function agrees with the table.
        EXPECT_EQ(scene.ClicksOfATapOnTheButton(), c.tappable ? 1 : 0);
    }
}

// A person does not reach for what they cannot see, even where a touch would still land on it.
TEST(ScreenTaps, AButtonFadedOutOrOffTheScreenIsNotTappable) {
    ButtonScene scene;
    Engine::CanvasGroup& group = scene.PanelGroup();
    // The case above with an opacity of 0.6 counts as shown and 0.1 does not, so the limit lies
    // somewhere between them.
    group.setAlpha(0.1f);
    scene.Frames(1);
    EXPECT_FALSE(TapPoint(scene.world, *scene.button));
    EXPECT_FALSE(IsShown(scene.world, *scene.button));
    // Made opaque again, so that only the position can be the reason for the second refusal.
    group.setAlpha(1);
    // From the centre the screen reaches 480 up. The button is 150 high, so its lower edge ends at
    // 1200 - 75 = 1125, well outside.
    Engine::RectTransform::Of(*scene.button)->setAnchoredPosition({0, 1200}); // slid out above the screen
    scene.Frames(1);
    EXPECT_FALSE(TapPoint(scene.world, *scene.button));
    EXPECT_FALSE(IsShown(scene.world, *scene.button));
}

TEST(ScreenTaps, TheButtonIsTappableAgainOnceTheFadeHasCleared) {
    ButtonScene scene;
    scene.fx->FadeIn(0);
    // 60 frames are a full second, for the cover to be in place here and to be gone again after
    // FadeOut below.
    scene.Frames(60); // covered
    EXPECT_FALSE(TapPoint(scene.world, *scene.button));
    scene.fx->FadeOut();
    scene.Frames(60);
    EXPECT_EQ(TapPoint(scene.world, *scene.button), kScreenCentre);
    // A point alone is not enough: the click shows that the cleared fade no longer catches the
    // touch either.
    EXPECT_EQ(scene.ClicksOfATapOnTheButton(), 1);
}

TEST(ScreenTaps, ByNameOnlyAnActiveElementCounts) {
    ButtonScene scene;
    EXPECT_EQ(TapPoint(scene.world, "Button"), kScreenCentre);
    EXPECT_FALSE(TapPoint(scene.world, "NoSuchButton"));
    // The object still exists under its name, so this differs from the unknown name above: it is
    // found missing only because it is inactive.
    scene.button->SetActive(false);
    EXPECT_FALSE(TapPoint(scene.world, "Button"));
}

} // namespace
} // namespace Kestro
