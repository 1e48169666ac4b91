/*
 * Drives the slingshot's power gauge through the world's events and reads back its text, bar
 * height and opacity. MakeGauge wires the component by hand to a group, a label and a bar, and no
 * slingshot or game manager is in the scene. Time passes only through world.Frame, so each fade is
 * measured in frames of a sixtieth of a second.
 */
#include "gameplay/slingshot/PowerJaugeContainer.h"

#include "gameplay/GameManager.h"
#include "gameplay/slingshot/Slingshot.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace Kestro {
namespace {

TEST(PowerJaugeContainer, PercentRoundsToTheNearestWithHalvesToEven) {
    // Eighths are exact in binary, so these are true halves: 12.5 goes down to 12 and 37.5 up to
    // 38, where rounding halves up would give 13.
    const std::pair<float, const char*> cases[] = {{0, "0%"},       {0.125f, "12%"}, {0.375f, "38%"},
                                                   {0.994f, "99%"}, {1, "100%"},     {0.5f, "50%"}};
    for (const auto& [ratio, text] : cases)
        EXPECT_EQ(PowerJaugeContainer::PercentText(ratio), text) << ratio;
}

// Borrowed pointers into the world's objects, valid only while that world lives.
struct Gauge {
    PowerJaugeContainer* gauge;
    Engine::CanvasGroup* group;
    Engine::Text* text;
    Engine::RectTransform* bar;
};

Gauge MakeGauge(Engine::World& world) {
    Engine::GameObject& root = world.CreateGameObject("PowerJauge");
    auto& group = root.AddComponent<Engine::CanvasGroup>();
    Engine::GameObject& label = world.CreateGameObject("Percent");
    label.transform().SetParent(&root.transform());
    auto& text = label.AddComponent<Engine::Text>();
    Engine::GameObject& barObject = world.CreateGameObject("Bar");
    barObject.transform().SetParent(&root.transform());
    auto& bar = barObject.AddComponent<Engine::RectTransform>();
    bar.setSizeDelta({40, 10});
    auto& image = barObject.AddComponent<Engine::Image>();
    auto& gauge = root.AddComponent<PowerJaugeContainer>();
    // The parts are set after the component is added, so MakeGauge runs no frame before they are
    // all in place.
    gauge.m_group = &group;
    gauge.m_percentText = &text;
    gauge.m_gaugeImage = &image;
    return {&gauge, &group, &text, &bar};
}

TEST(PowerJaugeContainer, ThePullShowsAsTextAndBarHeightWhileEnabled) {
    Engine::World world;
    const Gauge g = MakeGauge(world);
    world.Frame(1.f / 60);
    Slingshot::onDrag.In(world).Invoke(0.42f);
    EXPECT_EQ(g.text->text(), "42%");
    EXPECT_FLOAT_EQ(g.bar->sizeDelta().x, 40);
    // A full pull is 300 high, so 0.42 gives 126, and the width stays as MakeGauge set it.
    EXPECT_FLOAT_EQ(g.bar->sizeDelta().y, 0.42f * 300);

    g.gauge->setEnabled(false);
    Slingshot::onDrag.In(world).Invoke(0.9f);
    EXPECT_EQ(g.text->text(), "42%");
}

TEST(PowerJaugeContainer, FadesInAndOutOverHalfASecondAndAFadeCutsTheOtherShort) {
    Engine::World world;
    const Gauge g = MakeGauge(world);
    g.group->setAlpha(0);
    g.text->setText("77%");
    g.gauge->FadeIn();
    EXPECT_EQ(g.text->text(), "0%");
    // 15 frames are a quarter of a second, half the fade, where OutSine stands at about 0.71.
    for (int i = 0; i < 15; ++i)
        world.Frame(1.f / 60);
    const float halfway = g.group->alpha();
    EXPECT_GT(halfway, 0.5f); // OutSine is past the middle at half time
    EXPECT_LT(halfway, 1.f);
    g.gauge->FadeOut();
    // 32 frames are just over half a second. The fade in still had time left, and would lift the
    // opacity off 0 if it kept running.
    for (int i = 0; i < 32; ++i)
        world.Frame(1.f / 60);
    EXPECT_FLOAT_EQ(g.group->alpha(), 0);
}

TEST(PowerJaugeContainer, EachStartOfPlayBringsItInAtZeroAndTheLaunchFadesItOut) {
    Engine::World world;
    const Gauge g = MakeGauge(world);
    world.Frame(1.f / 60);
    const auto settle = [&] {
        for (int i = 0; i < 40; ++i)
            world.Frame(1.f / 60);
    };
    // Leaves 51% and a bar of 153 behind, which the level start has to clear.
    Slingshot::onDrag.In(world).Invoke(0.51f); // the last level's pull
    GameManager::onLevelStart.In(world).Invoke();
    settle();
    EXPECT_EQ(g.text->text(), "0%");
    EXPECT_FLOAT_EQ(g.bar->sizeDelta().y, 0);
    EXPECT_FLOAT_EQ(g.group->alpha(), 1);
    Slingshot::onObjectShot.In(world).Invoke(nullptr);
    settle();
    EXPECT_FLOAT_EQ(g.group->alpha(), 0) << "it stays up while the car drives";
    GameManager::onRevive.In(world).Invoke(); // a second launch to aim
    settle();
    EXPECT_FLOAT_EQ(g.group->alpha(), 1);
}

} // namespace
} // namespace Kestro
