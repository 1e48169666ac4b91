/*
 * Puts simulated fingers over graphics on a test canvas and checks which component hears of each
 * press, drag, release and click. A touch goes into the scene's input; the event system of that
 * scene's world then finds the topmost graphic under it and passes the event up from there to an
 * object that handles it. Recorders log what they get in order, while buttons turn it into clicks,
 * tints and selection. Each test, and each row of a table, builds a new Scene, so no held finger
 * or selection carries over.
 */
#include "platform/ui/EventSystem.h"

#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"

#include <gtest/gtest.h>

using namespace Engine;
using UiTest::Recorder;
using UiTest::Scene;

namespace {

// A target under the finger at (300, 300), and something configured above it.
enum class Above {
    Nothing,
    // The cover has no handler of its own and still takes the press, so the target hears nothing.
    Blocker,
    NonBlockingGroup,
    InactiveGraphic,
    DisabledGraphic,
    NotRaycastTarget,
    // The cover itself spans the finger; only the mask it sits under keeps it from being hit.
    MaskedOut,
    HigherCanvas,
    LowerCanvas
};

// One row of the table. targetGetsPress also settles what a recorder above expects, since exactly
// one of the two may get the press.
struct HitCase {
    const char* name;
    Above above;
    bool targetGetsPress;
    // Being over the UI is separate from who gets the press: the blocker row swallows it and still
    // counts as over.
    bool overUI;
};

const HitCase kHitCases[] = {
    {"nothing above", Above::Nothing, true, true},
    {"full-screen blocker above swallows", Above::Blocker, false, true},
    {"group that does not block lets it through", Above::NonBlockingGroup, true, true},
    {"inactive graphic above is ignored", Above::InactiveGraphic, true, true},
    {"disabled graphic above is ignored", Above::DisabledGraphic, true, true},
    {"graphic that takes no touches is ignored", Above::NotRaycastTarget, true, true},
    {"graphic masked out where the finger is", Above::MaskedOut, true, true},
    {"canvas with a higher sort order wins", Above::HigherCanvas, false, true},
    {"canvas with a lower sort order loses", Above::LowerCanvas, true, true},
};

} // namespace

// Presses once and never lifts, so a recorder can have logged one event at most and counting
// entries is enough to tell who got the press.
TEST(EventSystemTest, TopmostGraphicThatTakesTouchesReceivesThePress) {
    for (const HitCase& c : kHitCases) {
        Scene scene;
        auto& target = scene.Box("target", {300, 300}, {100, 100}).gameObject().AddComponent<Recorder>();
        // Stays null in the rows whose cover carries no recorder; there only the target is
        // checked.
        Recorder* aboveRecorder = nullptr;
        switch (c.above) {
        case Above::Nothing:
            break;
        case Above::Blocker:
            scene.Cover("blocker");
            break;
        case Above::NonBlockingGroup: {
            auto& group = scene.Cover("blocker").gameObject().AddComponent<CanvasGroup>();
            group.setBlocksRaycasts(false);
            break;
        }
        case Above::InactiveGraphic:
            scene.Cover("blocker").gameObject().SetActive(false);
            break;
        case Above::DisabledGraphic:
            scene.Cover("blocker").setEnabled(false);
            break;
        case Above::NotRaycastTarget:
            scene.Cover("blocker").setRaycastTarget(false);
            break;
        case Above::MaskedOut: {
            // The mask shows only the top half of the screen; the cover under it still spans everything.
            auto& mask = scene.Element("mask", nullptr, {0, 0.5f}, {1, 1}, {0, 0}, {0, 0});
            // The mask begins at half the screen's height, well above the finger at y 300, so the
            // cover is cut away at that point.
            mask.gameObject().AddComponent<RectMask>();
            aboveRecorder = &scene.Cover("masked", &mask).gameObject().AddComponent<Recorder>();
            break;
        }
        case Above::HigherCanvas:
        case Above::LowerCanvas: {
            auto& other = GameObject::Create("other canvas").AddComponent<Canvas>();
            // Both rows share this setup and differ only in the sign: 1 puts the other canvas over
            // the scene's own, -1 puts it under.
            other.setSortOrder(c.above == Above::HigherCanvas ? 1 : -1);
            aboveRecorder = &scene.Cover("cover", &other.transform()).gameObject().AddComponent<Recorder>();
            break;
        }
        }
        scene.Press({300, 300});
        EXPECT_EQ(target.kinds().size(), c.targetGetsPress ? 1u : 0u) << c.name;
        if (aboveRecorder) {
            // Mirrors the count above, so a press that reached both recorders, or neither, fails.
            EXPECT_EQ(aboveRecorder->kinds().size(), c.targetGetsPress ? 0u : 1u) << c.name;
        }
        EXPECT_EQ(EventSystem::Of(scene.world).IsPointerOverUI(0), c.overUI) << c.name;
        // Finger 1 never touched the screen, so the answer has to be kept per finger.
        EXPECT_FALSE(EventSystem::Of(scene.world).IsPointerOverUI(1)) << c.name;
    }
}

// The two boxes share one rectangle, so only their order as siblings decides which is hit.
TEST(EventSystemTest, LaterSiblingsAreOnTopAndEventsBubbleToTheNearestHandler) {
    Scene scene;
    auto& below = scene.Box("below", {300, 300}, {100, 100}).gameObject().AddComponent<Recorder>();
    auto& button = scene.Box("button", {300, 300}, {100, 100});
    auto& buttonRecorder = button.gameObject().AddComponent<Recorder>();
    // The position counts from the button's lower left corner: the button spans 250 to 350, so 50
    // puts the label's centre at 300, right under the finger.
    scene.Box("label", {50, 50}, {40, 40}, &button.transform()); // child graphic without handlers
    scene.Tap({300, 300});
    EXPECT_TRUE(below.log.empty());
    EXPECT_EQ(buttonRecorder.kinds(), (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_TRUE(EventSystem::Of(scene.world).IsPointerOverUI()) << "still true in the frame of the release";
    scene.Frame();
    EXPECT_FALSE(EventSystem::Of(scene.world).IsPointerOverUI()) << "no finger is down any more";
    // The hit is the label although the recorder on its parent got the events: looking for a
    // handler is a separate step that starts from the graphic that was hit.
    EXPECT_EQ(EventSystem::Of(scene.world).Raycast({300, 300})->gameObject().name(), "label");
    EXPECT_EQ(EventSystem::Of(scene.world).Raycast({900, 1800}), nullptr);
}

TEST(EventSystemTest, AClickNeedsPressAndReleaseOnTheSameButton) {
    struct Case {
        const char* name;
        Vector2 press, release;
        // The button's own switch and that of a group on the same object; either one being false
        // stops the click.
        bool interactable, groupInteractable;
        int clicks;
    };
    const Case cases[] = {
        {"tap on the button", {300, 300}, {300, 300}, true, true, 1},
        {"release elsewhere on the same button", {280, 280}, {320, 320}, true, true, 1},
        {"press on the button, release off it", {300, 300}, {600, 600}, true, true, 0},
        {"press off the button, release on it", {600, 600}, {300, 300}, true, true, 0},
        {"press on the other button, release on this one", {300, 500}, {300, 300}, true, true, 0},
        {"not interactable", {300, 300}, {300, 300}, false, true, 0},
        {"group not interactable", {300, 300}, {300, 300}, true, false, 0},
    };
    for (const Case& c : cases) {
        Scene scene;
        auto& image = scene.Box("button", {300, 300}, {100, 100});
        auto& button = image.gameObject().AddComponent<Button>();
        auto& other = scene.Box("other", {300, 500}, {100, 100}).gameObject().AddComponent<Button>();
        button.setInteractable(c.interactable);
        image.gameObject().AddComponent<CanvasGroup>().setInteractable(c.groupInteractable);
        int clicks = 0, otherClicks = 0;
        button.onClick.AddUnowned([&] { ++clicks; });
        other.onClick.AddUnowned([&] { ++otherClicks; });
        scene.Press(c.press);
        // A finger that lifts where it landed sends no move. In the second row it travels from 280
        // to 320 on both axes, which stays within the button's 250 to 350, and the click still
        // counts.
        if (c.release != c.press) scene.Move(c.release);
        scene.Release(c.release);
        EXPECT_EQ(clicks, c.clicks) << c.name;
        // Matters for the row that presses at (300, 500): the other button saw the press but not
        // the release, so it must not click either.
        EXPECT_EQ(otherClicks, 0) << c.name;
    }
}

// Each step starts from the state the last one left, so the steps cannot be reordered.
TEST(EventSystemTest, ButtonStatesFollowThePointer) {
    Scene scene;
    auto& image = scene.Box("button", {300, 300}, {100, 100});
    auto& button = image.gameObject().AddComponent<Button>();
    EXPECT_EQ(button.currentSelectionState(), SelectionState::Normal);
    scene.Press({300, 300});
    EXPECT_EQ(button.currentSelectionState(), SelectionState::Pressed);
    EXPECT_EQ(image.stateTint(), button.colors.pressed);
    // The press has already made the button the selected object, so leaving it falls back to
    // Selected and not to Normal, and the selection outlasts the lift.
    scene.Move({600, 600});
    EXPECT_EQ(button.currentSelectionState(), SelectionState::Selected) << "left while held";
    scene.Release({600, 600});
    EXPECT_EQ(EventSystem::Of(scene.world).currentSelectedGameObject(), &image.gameObject());
    scene.Tap({900, 100});
    EXPECT_EQ(button.currentSelectionState(), SelectionState::Normal) << "a press elsewhere deselects";
    EXPECT_EQ(EventSystem::Of(scene.world).currentSelectedGameObject(), nullptr);
    image.gameObject().AddComponent<CanvasGroup>().setInteractable(false);
    scene.Frame();
    EXPECT_EQ(button.currentSelectionState(), SelectionState::Disabled) << "groups are checked each frame";
    EXPECT_EQ(image.stateTint(), button.colors.disabled);
}

// Entries are checked by their place in the log: 0 is the press, 1 the begin, 2 and 3 the drags,
// then up, click and end. Another event among them would shift the indexes used below.
TEST(EventSystemTest, DragEventsCarryTheMovementSinceThePreviousEvent) {
    Scene scene;
    auto& pad = scene.Box("pad", {500, 500}, {800, 800}).gameObject().AddComponent<Recorder>();
    scene.Press({200, 200});
    scene.Move({205, 200}); // under the drag threshold: nothing yet
    EXPECT_EQ(pad.kinds(), (std::vector<std::string>{"down"}));
    // Now 30 from the press, which passes the threshold. This one move yields both the begin and
    // the first drag, each with the full 30, so the 5 moved earlier is not lost.
    scene.Move({230, 200});
    scene.Frame(); // a still finger sends no drag
    scene.Move({240, 215});
    scene.Release({240, 215});
    // The pad handles both the press and the drag, so releasing over it still clicks.
    ASSERT_EQ(pad.kinds(), (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "click", "end"}));
    const auto& log = pad.log;
    EXPECT_EQ(log[1].delta, Vector2(30, 0)) << "the first drag counts from the press";
    EXPECT_EQ(log[2].delta, Vector2(30, 0));
    // 240 - 230 gives 10 and 215 - 200 gives 15; the still frame in between adds nothing.
    EXPECT_EQ(log[3].delta, Vector2(10, 15)) << "then from the previous drag";
    for (const auto& entry : log)
        EXPECT_EQ(entry.pressPosition, Vector2(200, 200));
    EXPECT_EQ(log[3].position, Vector2(240, 215));
}

TEST(EventSystemTest, FingersAreTrackedSeparatelyAndADestroyedTargetIsSafe) {
    Scene scene;
    auto& left = scene.Box("left", {200, 300}, {100, 100}).gameObject().AddComponent<Recorder>();
    auto& right = scene.Box("right", {800, 300}, {100, 100});
    right.gameObject().AddComponent<Recorder>();
    scene.input().PressTouch(0, {200, 300});
    scene.input().PressTouch(1, {800, 300});
    scene.Frame();
    // Finger 1 is still held on this object, so its lift later finds the pressed target gone.
    // Nothing below may use right again.
    Destroy(right.gameObject());
    scene.Frame();
    scene.input().ReleaseTouch(0, {200, 300});
    scene.input().ReleaseTouch(1, {800, 300});
    scene.Frame();
    EXPECT_EQ(left.kinds(), (std::vector<std::string>{"down", "up", "click"}));
}

TEST(EventSystemTest, AClickThatCoversTheScreenKeepsTheFramesOtherFingersFromWhatItCovered) {
    // Two buttons under two fingers lifted in one frame. A click that puts up a cover sends the other
    // finger's lift to the cover, as a frame later, whichever finger the frame handles first.
    struct Case {
        const char* name;
        bool clickCovers, swapped;
        int clicks;
    };
    const Case cases[] = {
        {"covering click, finger 0 first", true, false, 1},
        {"covering click, finger 1 first", true, true, 1},
        {"clicks that change nothing both land", false, false, 2},
    };
    const Vector2 left{200, 300}, right{800, 300};
    for (const Case& c : cases) {
        Scene scene;
        // The click handlers capture this by reference and it is filled in after the loop, so it
        // has to be set before the first click.
        Image* cover = nullptr;
        int clicks = 0;
        for (Vector2 at : {left, right})
            scene.Box("button", at, {100, 100}).gameObject().AddComponent<Button>().onClick.AddUnowned([&] {
                ++clicks;
                if (c.clickCovers) cover->gameObject().SetActive(true);
            });
        // Made after the buttons so that it lies over them once active. It starts inactive, or the
        // presses would land on it.
        cover = &scene.Cover("cover"); // over both
        cover->gameObject().SetActive(false);
        const Vector2 finger0 = c.swapped ? right : left, finger1 = c.swapped ? left : right;
        scene.input().PressTouch(0, finger0);
        scene.input().PressTouch(1, finger1);
        scene.Frame();
        // Both lifts go in before one Frame. The click handled first shows the cover, and the
        // other lift then no longer counts for its button: 1 click, not 2.
        scene.input().ReleaseTouch(0, finger0);
        scene.input().ReleaseTouch(1, finger1);
        scene.Frame();
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

namespace {
// Takes drags but no presses, so a press on a child and the drag that follows it can end up with
// different objects.
class DragOnly : public Component, public IDragHandler {
public:
    int drags = 0;
    void OnDrag(PointerEventData&) override { ++drags; }
};
} // namespace

TEST(EventSystemTest, DraggingAwayFromAPressHandlerCancelsItsClick) {
    Scene scene;
    auto& list = scene.Box("list", {500, 500}, {800, 800});
    auto& dragger = list.gameObject().AddComponent<DragOnly>();
    auto& item = scene.Box("item", {50, 50}, {100, 100}, &list.transform());
    auto& recorder = item.gameObject().AddComponent<Recorder>();
    // The recorder handles drags too; take that away so the drag goes to the list.
    recorder.setEnabled(false);
    auto& button = item.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddUnowned([&] { ++clicks; });
    // The item is placed relative to the list, so its centre on the screen is read from the world
    // rectangle.
    const Vector2 itemCentre = item.rectTransform().worldRect().center();
    scene.Press(itemCentre);
    // The 40 up starts the drag and the move back is the second one, hence 2 drags. The finger
    // lifts exactly where it pressed, so only the drag can explain the missing click.
    scene.Move(itemCentre + Vector2(0, 40));
    scene.Move(itemCentre);
    scene.Release(itemCentre);
    EXPECT_EQ(dragger.drags, 2);
    EXPECT_EQ(clicks, 0) << "the drag took the pointer from the button";
    // The button must also let go of its press, or it would stay held after the drag took over.
    EXPECT_FALSE(button.isPointerDown());
}
