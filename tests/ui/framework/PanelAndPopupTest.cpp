/*
 * Tests how panels and popups show, hide and close, and what they report to their listeners on the
 * way. The scenes are built in a batch and then driven by calls and by frames of game time, since
 * the animations move on only when the world runs. Many checks come in pairs, one shortly before
 * an animation must end and one after it, which brackets its length without fixing the exact
 * frame. The tests with containers and with the info popup build their own small canvas, while the
 * popup family tests mostly use the shared scene and its manager.
 */
#include "UiTestScene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "support/AdvanceSeconds.h"
#include "ui/framework/AInfoPopup.h"
#include "ui/framework/MoveAndFadeRect.h"
#include "ui/framework/PushButton.h"

#include <gtest/gtest.h>

namespace Kestro::UI {
namespace {

using Testing::kFrame;

// Adds nothing to its base, so what the tests see is the behaviour of AUIPanel itself.
class ContainerPanel : public AUIPanel {};

// A panel with a sliding and fading container, and a second container that starts inactive.
class ContainerPanelTest : public testing::Test {
protected:
    Engine::World world;
    ContainerPanel* panel = nullptr;
    MoveAndFadeRect* slide = nullptr;
    MoveAndFadeRect* idle = nullptr;

    void SetUp() override {
        // The batch stays open until the fields are filled in, so that the panel and its
        // containers are complete when they come to life. By the end of SetUp the active container
        // is already hidden.
        world.BeginBatch();
        Engine::GameObject& root = world.CreateGameObject("Canvas");
        root.AddComponent<Engine::Canvas>();
        Engine::GameObject& panelObject = world.CreateGameObject("Panel", &root.transform());
        Engine::RectTransform::Ensure(panelObject).Stretch();
        slide = &MakeContainer(panelObject, "Slide", {10, 200});
        idle = &MakeContainer(panelObject, "Idle", {-30, 50});
        idle->gameObject().SetActive(false);
        panel = &panelObject.AddComponent<ContainerPanel>();
        panel->m_containerMoveArray = {slide, idle};
        world.EndBatch();
    }
    MoveAndFadeRect& MakeContainer(Engine::GameObject& parent, const std::string& name,
                                   Engine::Vector2 shown) {
        Engine::GameObject& object = world.CreateGameObject(name, &parent.transform());
        Engine::RectTransform& rect = Engine::RectTransform::Ensure(object);
        rect.setAnchoredPosition(shown);
        auto& container = object.AddComponent<MoveAndFadeRect>();
        container.m_rectTfm = &rect;
        container.m_canvasGroup = &object.AddComponent<Engine::CanvasGroup>();
        // The hidden place is the shown one plus this offset: `slide`, shown at (10, 200), hides
        // at (10, -300).
        container.m_HideOffset = {0, -500};
        return container;
    }
    static Engine::Vector2 Position(const MoveAndFadeRect* container) {
        return container->m_rectTfm->anchoredPosition();
    }
    static float Alpha(const MoveAndFadeRect* container) { return container->m_canvasGroup->alpha(); }
};

TEST_F(ContainerPanelTest, CreationHidesActiveContainersAtOnceAndLeavesInactiveOnesUntouched) {
    EXPECT_EQ(Position(slide), Engine::Vector2(10, -300));
    EXPECT_FLOAT_EQ(Alpha(slide), 0);
    EXPECT_EQ(Position(idle), Engine::Vector2(-30, 50));
    EXPECT_FLOAT_EQ(Alpha(idle), 1);
}

TEST_F(ContainerPanelTest, AContainerCapturesItsPositionsOnlyWhenFirstUsed) {
    // Moved from 50 to 80 while still inactive. The poses must come from the new place: 80 when
    // shown and 80 - 500 = -420 when hidden. Had they been captured in SetUp, they would be 50 and
    // -450.
    idle->m_rectTfm->setAnchoredPosition({-30, 80});
    idle->gameObject().SetActive(true);
    panel->ShowPanel(0, false);
    TestSupport::AdvanceSeconds(world, 0.6);
    EXPECT_EQ(Position(slide), Engine::Vector2(10, 200));
    EXPECT_FLOAT_EQ(Alpha(slide), 1);
    EXPECT_EQ(idle->PosesArray()[1], Engine::Vector2(-30, 80));
    EXPECT_EQ(idle->PosesArray()[0], Engine::Vector2(-30, -420));
    EXPECT_TRUE(panel->CanClick());

    // Pose 1 is shown and pose 0 hidden; 2 is neither, and it must count as hidden. With `true`
    // the container jumps to its place, so no frame is run before the check.
    idle->SetVisible(2, true);
    EXPECT_FALSE(idle->IsVisible());
    EXPECT_EQ(Position(idle), Engine::Vector2(-30, -420));
    idle->SetVisible(1, true);
    EXPECT_EQ(Position(idle), Engine::Vector2(-30, 80));
}

TEST_F(ContainerPanelTest, AnAnimatedShowMovesTheContainersOverTheirDurationAndTellsWhenTheFadeEnds) {
    int fadesFinished = 0;
    slide->onTweenFinishAction.AddUnowned([&] { ++fadesFinished; });
    panel->ShowPanel(0, false);
    TestSupport::AdvanceSeconds(world, 0.25);
    EXPECT_GT(Position(slide).y, -300);
    EXPECT_LT(Position(slide).y, 200);
    EXPECT_EQ(fadesFinished, 0);
    // This makes 0.55 seconds in all, enough for the move to end. The listener must have been
    // called once by then, not once a frame.
    TestSupport::AdvanceSeconds(world, 0.3);
    EXPECT_NEAR(Position(slide).y, 200, 1e-3);
    EXPECT_EQ(fadesFinished, 1);
}

// The win panel and the lose popup keep their buttons in such containers until it is time to offer them.
TEST_F(ContainerPanelTest, AFadedOutContainerRefusesTouchesUntilItShowsAgain) {
    Engine::GameObject& buttonObject = world.CreateGameObject("Button", &slide->transform());
    // The button needs a size and an image, since the raycast looks for a graphic under the point.
    Engine::RectTransform::Ensure(buttonObject).setSizeDelta({200, 100});
    buttonObject.AddComponent<Engine::Image>();
    Engine::EventSystem& events = Engine::EventSystem::Of(world);
    // The point is worked out again on each call, because the button moves with its container. A
    // miss therefore means that the touch was refused, not that the button has slid away from a
    // fixed point.
    const auto buttonHit = [&] {
        const Engine::RectTransform& rect = *Engine::RectTransform::Of(buttonObject);
        const Engine::Vector2 centre = Engine::RectTransformUtility::LocalPointToScreenPoint(rect, {0, 0});
        const Engine::Graphic* hit = events.Raycast(centre);
        return hit && &hit->gameObject() == &buttonObject;
    };
    EXPECT_FALSE(buttonHit()) << "hidden at creation";
    panel->ShowPanel(0, false);
    EXPECT_TRUE(buttonHit()) << "it takes taps as soon as it starts to show";
    TestSupport::AdvanceSeconds(world, 0.6);
    EXPECT_TRUE(buttonHit());
    panel->HidePanel(0, false);
    // One frame into the fade the container can still be seen, so the refusal cannot come from its
    // alpha having reached zero.
    world.Frame(kFrame);
    EXPECT_GT(Alpha(slide), 0);
    EXPECT_FALSE(buttonHit()) << "it refuses taps as soon as it starts to fade out";
    TestSupport::AdvanceSeconds(world, 0.6);
    // The finished hide has switched the panel off, and nothing under an inactive panel can be
    // hit, so it is switched on again before the container is shown by itself.
    panel->gameObject().SetActive(true);
    slide->SetVisible(true, true);
    EXPECT_TRUE(buttonHit());
    slide->SetVisible(false, true);
    EXPECT_FALSE(buttonHit());
}

TEST_F(ContainerPanelTest, AShowCancelsAHideInProgress) {
    panel->ShowPanel(0, true);
    panel->HidePanel(0, false);
    // The hide is stopped part of the way through. The 0.5 seconds after the second show go past
    // the moment at which it would have switched the panel off, so a hide left running would be
    // noticed.
    TestSupport::AdvanceSeconds(world, 0.2);
    panel->ShowPanel(0, true);
    TestSupport::AdvanceSeconds(world, 0.5);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(Position(slide), Engine::Vector2(10, 200));
}

TEST_F(ContainerPanelTest, AHideDeactivatesThePanelThenRaisesItsCloseAction) {
    panel->ShowPanel(0, true);
    bool inactiveWhenRaised = false;
    // The listener records the state at the moment of the call, which proves the order: the panel
    // is switched off first and the action raised afterwards.
    panel->OnCloseAnimationFinishedAction.AddUnowned(
        [&] { inactiveWhenRaised = !panel->gameObject().activeSelf(); });
    panel->Close(0.1f, false);
    // The hide starts after its delay of 0.1 seconds, so the panel must still be active at 0.45
    // and gone by 0.55.
    TestSupport::AdvanceSeconds(world, 0.45);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    TestSupport::AdvanceSeconds(world, 0.1);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_TRUE(inactiveWhenRaised);
    // The panel keeps its listeners after a close, unlike `onClosed` of a popup, which is tested
    // further down.
    EXPECT_FALSE(panel->OnCloseAnimationFinishedAction.empty());
}

// The shared scene supplies the world, the popup manager and the popups `quit` and `notice`.
class PopupFamiliesTest : public testing::Test, public Testing::UiTestScene {};

TEST_F(PopupFamiliesTest, AConfirmPopupReportsOneDeclineWhetherClosedOrDeclinedTwice) {
    manager->OpenPopup<Testing::QuitPopup>();
    int declines = 0;
    int confirms = 0;
    quit->onDecline.AddUnowned([&] { ++declines; });
    quit->onConfirm.AddUnowned([&] { ++confirms; });
    quit->OnAcceptButtonPressed();
    quit->OnAcceptButtonPressed();
    // Confirming has no limit of one: two presses give two reports, and neither closes the popup.
    EXPECT_EQ(confirms, 2);
    quit->Close();
    TestSupport::AdvanceSeconds(world, 0.5);
    EXPECT_FALSE(Active(quit));
    EXPECT_EQ(declines, 1);

    manager->OpenPopup<Testing::QuitPopup>();
    // The listener is added again because the first one went with the first opening. Had it
    // stayed, the next decline would count twice and the total would be 3 instead of 2.
    quit->onDecline.AddUnowned([&] { ++declines; });
    quit->OnDeclineButtonPressed();
    quit->OnDeclineButtonPressed();
    EXPECT_EQ(declines, 2);
    // Declining only reports; closing the popup is left to whoever listens.
    EXPECT_TRUE(Active(quit));
}

TEST_F(PopupFamiliesTest, DisablingAConfirmPopupDropsItsListenersWithoutADecline) {
    manager->OpenPopup<Testing::QuitPopup>();
    int declines = 0;
    quit->onDecline.AddUnowned([&] { ++declines; });
    // Switching the object off goes round Close, so the listeners are dropped without being told
    // anything.
    quit->gameObject().SetActive(false);
    EXPECT_TRUE(quit->onDecline.empty());
    EXPECT_TRUE(quit->onConfirm.empty());
    EXPECT_EQ(declines, 0);
}

TEST_F(PopupFamiliesTest, ButtonsOfAConfirmPopupRunItsOperations) {
    class ButtonsPopup : public AConfirmPopup {};
    world.BeginBatch();
    Engine::GameObject& object = world.CreateGameObject("Buttons");
    PushButton& close = world.CreateGameObject("Close", &object.transform()).AddComponent<PushButton>();
    PushButton& accept = world.CreateGameObject("Accept", &object.transform()).AddComponent<PushButton>();
    PushButton& decline = world.CreateGameObject("Decline", &object.transform()).AddComponent<PushButton>();
    auto& popup = object.AddComponent<ButtonsPopup>();
    popup.m_closeButton = &close;
    popup.m_acceptButton = &accept;
    popup.m_declineButton = &decline;
    world.EndBatch();
    int confirms = 0, declines = 0;
    popup.onConfirm.AddUnowned([&] { ++confirms; });
    popup.onDecline.AddUnowned([&] { ++declines; });
    accept.Press();
    decline.Press();
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(declines, 1);
    EXPECT_TRUE(popup.IsClosable());
    EXPECT_EQ(popup.closeButton(), &close);
    close.Press();
    // Without a blocker a popup always takes clicks.
    EXPECT_TRUE(popup.CanClick());
    // The popup must still be there after 0.3 seconds and gone after 0.45, so the press on the
    // close button has started an animated hide.
    TestSupport::AdvanceSeconds(world, 0.3);
    EXPECT_TRUE(object.activeSelf());
    TestSupport::AdvanceSeconds(world, 0.15);
    EXPECT_FALSE(object.activeSelf());
}

TEST_F(PopupFamiliesTest, APopupShowBlocksClicksUntilItEndsAndItsOnClosedRunsOnce) {
    manager->OpenPopup<Testing::NoticePopup>();
    EXPECT_FALSE(notice->CanClick());
    TestSupport::AdvanceSeconds(world, 0.45);
    EXPECT_TRUE(notice->CanClick());
    int closed = 0;
    notice->onClosed.AddUnowned([&] { ++closed; });
    // Even with `true` as its second argument the close is animated: the popup is still active 0.3
    // seconds later.
    notice->Close(0, true);
    TestSupport::AdvanceSeconds(world, 0.3);
    EXPECT_TRUE(Active(notice));
    TestSupport::AdvanceSeconds(world, 0.15);
    EXPECT_FALSE(Active(notice));
    // An instant opening has no animation to wait for, so clicks are taken at once. The listener
    // of the first opening is not added again, and the count must stay at 1 through the second
    // close.
    manager->OpenPopup<Testing::NoticePopup>({.instant = true});
    EXPECT_TRUE(notice->CanClick());
    notice->Close();
    TestSupport::AdvanceSeconds(world, 0.5);
    EXPECT_EQ(closed, 1);
}

TEST_F(PopupFamiliesTest, ASecondCloseDuringTheHideIsIgnoredSoTheHideEndsOnce) {
    // Counts how often a hide is started and passes the call on, so the popup still hides as its
    // base does.
    class CountingHides : public AClosablePopup {
    public:
        int hides = 0;
        Engine::Routine HidePopupCR(float delay, bool instant) override {
            ++hides;
            return AClosablePopup::HidePopupCR(delay, instant);
        }
    };
    world.BeginBatch();
    auto& popup = world.CreateGameObject("Hiding").AddComponent<CountingHides>();
    world.EndBatch();
    int closed = 0;
    popup.onClosed.AddUnowned([&] { ++closed; });
    // The first hide waits 0.2 seconds and the second call comes at 0.1 with no delay. A hide
    // takes at most 0.45 seconds, so a restarted one would be over by 0.55. The popup is still
    // active then and gone by 0.65, which is the end of the first.
    popup.Close(0.2f, false);
    TestSupport::AdvanceSeconds(world, 0.1);
    popup.Close(0, false); // a back key or a second tap while it goes
    EXPECT_TRUE(popup.isHiding());
    TestSupport::AdvanceSeconds(world, 0.45);
    EXPECT_TRUE(popup.gameObject().activeSelf()) << "the first hide keeps its own end";
    TestSupport::AdvanceSeconds(world, 0.1);
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_EQ(popup.hides, 1);
    EXPECT_EQ(closed, 1);

    // Shown again, it can be closed again.
    popup.gameObject().SetActive(true);
    // Coming back must clear the hiding state; if it stayed set, the next Close would be ignored
    // like the second one above.
    popup.ShowPopup(0, true);
    EXPECT_FALSE(popup.isHiding());
    popup.Close();
    TestSupport::AdvanceSeconds(world, 0.45);
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_EQ(popup.hides, 2);
}

// A popup with a coloured backdrop and a body that scales. `authored` is the colour set before the
// popup is created; the popup has to remember it, because it makes the backdrop transparent when
// it hides.
class InfoPopupTest : public testing::Test {
protected:
    class HelpPopup : public AInfoPopup {};
    Engine::World world;
    HelpPopup* popup = nullptr;
    Engine::Image* backdrop = nullptr;
    Engine::RectTransform* body = nullptr;
    const Engine::Color authored{0.1f, 0.2f, 0.3f, 0.7f};

    void SetUp() override {
        world.BeginBatch();
        Engine::GameObject& root = world.CreateGameObject("Canvas");
        root.AddComponent<Engine::Canvas>();
        Engine::GameObject& object = world.CreateGameObject("Help", &root.transform());
        backdrop = &object.AddComponent<Engine::Image>();
        backdrop->setColor(authored);
        body = &Engine::RectTransform::Ensure(world.CreateGameObject("Body", &object.transform()));
        popup = &object.AddComponent<HelpPopup>();
        popup->m_modalImg = backdrop;
        popup->m_mainContainerRectTfm = body;
        world.EndBatch();
    }
};

TEST_F(InfoPopupTest, TheBackdropFadesToItsAuthoredColourAndTheBodyGrowsThenShrinksAway) {
    // Creation alone has hidden the popup: no frame has run and ShowPopup has not been called.
    EXPECT_FLOAT_EQ(backdrop->color().a, 0);
    EXPECT_EQ(body->localScale(), Engine::Vector3(0));
    popup->ShowPopup(0, false);
    // Nothing here gives the popup a blocker, so it takes clicks while it is still growing.
    EXPECT_TRUE(popup->CanClick());
    TestSupport::AdvanceSeconds(world, 0.6);
    EXPECT_NEAR(backdrop->color().a, authored.a, 1e-4);
    EXPECT_NEAR(backdrop->color().b, authored.b, 1e-4);
    EXPECT_NEAR(body->localScale().x, 1, 1e-4);
    popup->Close();
    // At 0.2 seconds the body has begun to shrink but the popup is still active; at 0.45 it must
    // be gone.
    TestSupport::AdvanceSeconds(world, 0.2);
    EXPECT_LT(body->localScale().x, 1);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    TestSupport::AdvanceSeconds(world, 0.25);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    // Switching the object on does not show the popup: backdrop and body keep their hidden state
    // until the next ShowPopup.
    popup->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(backdrop->color().a, 0);
    EXPECT_EQ(body->localScale(), Engine::Vector3(0));
}

} // namespace
} // namespace Kestro::UI
