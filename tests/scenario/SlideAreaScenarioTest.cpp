/*
 * Plays with a finger on the slide area of a started level and reads the outcome back through the
 * static queries of InputManager. The fixture takes the area from the manager and counts its
 * horizontal slide events in a shared counter. A simulated press, move or release is followed by a
 * frame, since the queries describe the state of a frame. The last two tests call the area's
 * pointer handlers directly, to control how many calls fall between two frames.
 */
#include "content/MainScene.h"
#include "gameplay/input/InputManager.h"
#include "gameplay/input/SlideArea.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/PointerEventData.h"
#include "scenario/GameplayRun.h"

#include <gtest/gtest.h>

namespace Kestro {
namespace {

using Engine::Vector2;
using InputControllers::InputManager;
using InputControllers::SlideArea;

// The slide area of the real main scene, during play, where the finger steers the car.
class SlideAreaScenario : public testing::Test {
protected:
    Testing::GameplayRun run;
    SlideArea* area = nullptr;
    int slides = 0;
    // Declared after the run and the counter, so it is destroyed before both: its callback writes
    // to the counter, and the area belongs to the run's world.
    Engine::Subscription slideEvents;

    void SetUp() override {
        ASSERT_TRUE(run.RunUntil([&] { return run.LevelReady(); }, 5));
        ASSERT_TRUE(run.StartLevel());
        run.Seconds(1); // the HUD has come in and lets touches through to the ice
        area = InputManager::singleton()->m_slideArea.get();
        ASSERT_NE(area, nullptr);
        slideEvents = area->onHorizontalSlideAction.Add([&] { ++slides; });
    }
};

TEST_F(SlideAreaScenario, WithoutATouchEveryQueryIsAtRest) {
    run.Frames(2);
    EXPECT_EQ(InputManager::touchPosition(), Engine::Vector3(0));
    // With no finger down the id is -1, so 0 can't be taken to mean "no touch".
    EXPECT_EQ(InputManager::touchId(), -1);
    EXPECT_FALSE(InputManager::touchDown());
    EXPECT_FALSE(InputManager::isTouching());
    EXPECT_FALSE(InputManager::touchUp());
    EXPECT_FALSE(InputManager::isMoving());
    EXPECT_EQ(InputManager::moveDelta(), Vector2(0));
}

TEST_F(SlideAreaScenario, ASecondInputManagerGoesAndTheFirstKeepsAnswering) {
    InputManager* first = InputManager::singleton();
    // Held by a Ref because the object is expected to be gone a frame later, and the Ref can then
    // be asked whether it still has one.
    Engine::Ref<Engine::GameObject> second = &run.world().CreateGameObject("SecondInput");
    second->AddComponent<InputManager>();
    run.Frames(1);
    EXPECT_FALSE(second) << "the second one removed its object";
    EXPECT_EQ(InputManager::singleton(), first);
    run.Press({100, 400});
    run.Frames(1);
    run.Move({160, 400});
    run.Frames(1);
    EXPECT_GT(InputManager::moveDelta().x, 0);
    run.Release({160, 400});
    run.Frames(1);
}

TEST_F(SlideAreaScenario, OnlySidewaysDragsSlideAndEachCountsForOneFrame) {
    run.Press({270, 300});
    run.Frames(1);
    EXPECT_TRUE(InputManager::isMoving());
    // Straight up: nothing sideways to report on a horizontal-only area.
    for (int i = 1; i <= 10; ++i) {
        // The finger climbs from y 320 to y 500 while x stays at 270, so the next move to (330,
        // 500) is purely sideways by 60 pixels.
        run.Move({270, 300.f + 20.f * static_cast<float>(i)});
        run.Frames(1);
        EXPECT_EQ(InputManager::moveDelta(), Vector2(0));
    }
    EXPECT_EQ(slides, 0);
    run.Move({330, 500});
    run.Frames(1);
    EXPECT_GT(InputManager::moveDelta().x, 0);
    EXPECT_EQ(InputManager::moveDelta().y, 0);
    EXPECT_EQ(slides, 1);
    // Held still: no drag this frame, so no slide, though the finger is down.
    run.Frames(1);
    EXPECT_EQ(InputManager::moveDelta(), Vector2(0));
    EXPECT_TRUE(InputManager::isMoving());
    run.Release({330, 500});
    run.Frames(1);
    EXPECT_FALSE(InputManager::isMoving());
}

TEST_F(SlideAreaScenario, ASlideOfATenthOfTheScreenHeightIsAFifthOfTheSceneSlideUnits) {
    // The level's camera is live now and lends the main camera its lens: the gain must survive it.
    const float tenth = static_cast<float>(run.world().screenHeight()) / 10;
    run.Press({100, 400});
    run.Frames(1);
    run.Move({100 + tenth, 400});
    run.Frames(1);
    // The constant is for half a screen, so a full height is worth twice that and a tenth of it 2
    // / 10, the fifth in the test's name.
    EXPECT_NEAR(InputManager::moveDelta().x, 2 * Content::kSlideUnitsPerHalfScreen / 10, 1e-3f);
    run.Release({100 + tenth, 400});
    run.Frames(1);
}

TEST_F(SlideAreaScenario, MoreReleasesThanPressesLeaveNoPointerDown) {
    Engine::PointerEventData pointer;
    // The count goes 1, 0, 0, 0 and then 1 again. Without a floor at zero it would reach -2, and
    // the next press would leave it at -1.
    area->OnPointerDown(pointer);
    area->OnPointerUp(pointer);
    area->OnPointerUp(pointer);
    area->OnPointerUp(pointer);
    EXPECT_EQ(area->touchCount(), 0);
    area->OnPointerDown(pointer);
    EXPECT_EQ(area->touchCount(), 1) << "one press after the extra releases counts as one";
    area->OnPointerUp(pointer);
}

TEST_F(SlideAreaScenario, EveryDragOfAFrameCountsInTheTravelOfItsTime) {
    run.Frames(1);
    Engine::PointerEventData pointer;
    pointer.position = {200, 400};
    // No frame runs between these drags, so they share one frame time. Their sum is 30 + 50 - 20 =
    // 60 pixels; the 10 pixels upwards each time must not show up.
    for (float dx : {30.f, 50.f, -20.f}) {
        pointer.delta = {dx, 10};
        area->OnDrag(pointer);
    }
    const double now = Engine::Time::time();
    const float frame = Engine::Time::deltaTime();
    // pointerDelta reflects the latest drag, the one of -20 pixels, so dividing by -20 gives the
    // area's gain without repeating its formula here.
    const float unitsPerPixel = area->pointerDelta().x / -20.f;
    const Vector2 travel = area->TravelBetween(now - frame, now);
    EXPECT_NEAR(travel.x, 60.f * unitsPerPixel, 1e-4f) << "all three drags, not only the last";
    EXPECT_EQ(travel.y, 0) << "a horizontal-only area";
    // Half of the frame's time holds half of the travel: 30 of the 60 pixels.
    EXPECT_NEAR(area->TravelBetween(now - frame * 0.5, now).x, 30.f * unitsPerPixel, 1e-4f)
        << "spread evenly over the frame";
    // A window that starts where the frame ends holds none of its travel.
    EXPECT_EQ(area->TravelBetween(now, now + 1).x, 0);
}

} // namespace
} // namespace Kestro
