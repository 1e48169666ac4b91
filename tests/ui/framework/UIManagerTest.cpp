/*
 * Exercises the main scene's UI manager: opening and closing panels and popups, the history of
 * panels, the back command, the popup queue, top canvases and the processing overlay. UiTestScene
 * supplies the manager and its screens; the tests call the manager, advance the world's time and
 * check what is active, clickable and current. Many checks straddle the end of a hide, which falls
 * between 0.3 and 0.5 s, because the manager's record of what is open often changes before the old
 * screen disappears.
 */
#include "UiTestScene.h"
#include "gameplay/effects/FXManager.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <tuple>

namespace Kestro::UI {
namespace {

using Testing::UiTestScene;

class UIManagerTest : public testing::Test, public UiTestScene {
protected:
    static bool Active(const Engine::Component* element) { return UiTestScene::Active(element); }
    // The first panel opened becomes the root. It is shown instantly so that later timings are not
    // mixed with its own show animation.
    void OpenHomeAsRoot() {
        manager->OpenPanel<Testing::HomePanel>({.showInstant = true});
        TestSupport::AdvanceSeconds(world, 0.1);
    }
};

TEST_F(UIManagerTest, SetUpRegistersEveryElementUnderItsConcreteClassAndSwitchesScreensOff) {
    // Each panel is found under exactly its own class, so asking for one shop must not return the
    // other.
    EXPECT_EQ(manager->GetPanel<Testing::SpecialShopPanel>(), special);
    EXPECT_EQ(manager->GetPanel<Testing::ShopPanel>(), shop);
    EXPECT_EQ(manager->GetPopup<Testing::QuitPopup>(), quit);
    EXPECT_EQ(manager->GetTopCanvas<Testing::CoinBar>(), coinBar);
    for (const Engine::Component* screen :
         std::initializer_list<const Engine::Component*>{home, shop, sticky, quit})
        EXPECT_FALSE(Active(screen));
    // Top canvases are left on at set-up, unlike panels and popups.
    EXPECT_TRUE(Active(coinBar));
    EXPECT_EQ(home->UIManager(), manager);
    EXPECT_EQ(quit->UIManager(), manager);
}

TEST_F(UIManagerTest, AnUnregisteredClassFailsWithTheManagersMessage) {
    // The classes are local to the test, and the name typeid gives for such a class usually
    // carries its enclosing scope, so the message has to cut it down to the bare class name.
    class MissingPanel : public AUIPanel {};
    class MissingPopup : public AUIPopup {};
    class MissingBar : public AUITopCanvas {};
    // Turns a call into the text of its error. A call that does not throw yields "no failure",
    // which then differs from the expected message.
    const auto message = [](auto&& call) {
        try {
            call();
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
        return std::string("no failure");
    };
    const std::string panel = "MainSceneUIManager - Do not have panel [MissingPanel].";
    const std::string popup = "MainSceneUIManager - Do not have popup [MissingPopup].";
    const std::string bar = "MainSceneUIManager - Do not have topCanvas [MissingBar].";
    EXPECT_EQ(message([&] { manager->OpenPanel<MissingPanel>(); }), panel);
    EXPECT_EQ(message([&] { manager->OpenPanelAllTime<MissingPanel>(); }), panel);
    EXPECT_EQ(message([&] { manager->ClosePanel<MissingPanel>(); }), panel);
    EXPECT_EQ(message([&] { manager->GetPanel<MissingPanel>(); }), panel);
    EXPECT_EQ(message([&] { manager->OpenPopup<MissingPopup>(); }), popup);
    EXPECT_EQ(message([&] { manager->ClosePopup<MissingPopup>(); }), popup);
    EXPECT_EQ(message([&] { manager->GetPopup<MissingPopup>(); }), popup);
    EXPECT_EQ(message([&] { manager->ShowTopCanvas<MissingBar>(); }), bar);
    EXPECT_EQ(message([&] { manager->HideTopCanvas<MissingBar>(); }), bar);
    EXPECT_EQ(message([&] { manager->GetTopCanvas<MissingBar>(); }), bar);
}

TEST_F(UIManagerTest, ClosingTheRootPanelByHandOnlyWarns) {
    OpenHomeAsRoot();
    const Engine::LogLevel level = Engine::Log::level();
    // Warnings must pass the log filter to be captured; the previous level is put back afterwards
    // so that other tests are not affected.
    Engine::Log::SetLevel(Engine::LogLevel::Warning);
    Engine::Log::StartCapture();
    manager->ClosePanel<Testing::HomePanel>();
    const std::string log = Engine::Log::StopCapture();
    Engine::Log::SetLevel(level);
    EXPECT_NE(log.find("MainSceneUIManager - You attempting to close manually the root panel"),
              std::string::npos);
    // A second is longer than a hide, so a close that had been started by mistake would have
    // switched home off by now.
    TestSupport::AdvanceSeconds(world, 1);
    EXPECT_TRUE(Active(home));
    EXPECT_EQ(manager->currentPanel.get(), home);
    EXPECT_EQ(manager->rootPanel.get(), home);
}

TEST_F(UIManagerTest, AWaitingOpeningShowsTheNewPanelOnlyAfterThePreviousHideHasEnded) {
    OpenHomeAsRoot();
    // The call returns the shop at once, but home stays the current panel until its hide has
    // ended. Code that reads currentPanel right after a waiting opening still gets the old one.
    AUIPanel* opened = manager->OpenPanel<Testing::ShopPanel>({.closeAndOpenSimultaneous = false});
    EXPECT_EQ(opened, shop);
    EXPECT_FALSE(Active(shop));
    EXPECT_EQ(manager->currentPanel.get(), home);
    // Clicks are blocked as soon as the hide starts, although the panel remains on screen.
    EXPECT_FALSE(home->CanClick());
    TestSupport::AdvanceSeconds(world, 0.3);
    EXPECT_FALSE(Active(shop));
    TestSupport::AdvanceSeconds(world, 0.2);
    EXPECT_FALSE(Active(home));
    EXPECT_TRUE(Active(shop));
    EXPECT_EQ(manager->currentPanel.get(), shop);
    // The manager's handler must be gone after use; left in place, it would run again at home's
    // next hide.
    EXPECT_TRUE(home->OnCloseAnimationFinishedAction.empty());
    ASSERT_EQ(manager->previousPanels.Count(), 1u);
    // The history records classes, not objects, so going back means looking the panel up by its
    // type again.
    EXPECT_EQ(manager->previousPanels[0], std::type_index(typeid(Testing::HomePanel)));
}

TEST_F(UIManagerTest, ASimultaneousOpeningShowsTheNewPanelWhileTheOldOneHides) {
    OpenHomeAsRoot();
    // By default the two animations overlap: the shop is on and current immediately, while home is
    // still on until its own hide ends.
    manager->OpenPanel<Testing::ShopPanel>();
    EXPECT_TRUE(Active(shop));
    EXPECT_TRUE(Active(home));
    EXPECT_EQ(manager->currentPanel.get(), shop);
    TestSupport::AdvanceSeconds(world, 0.5);
    EXPECT_FALSE(Active(home));
    EXPECT_TRUE(shop->CanClick());
}

TEST_F(UIManagerTest, TheObjectFormOpensThePanelsClassWithEveryOptionItIsGiven) {
    OpenHomeAsRoot();
    // A waiting opening given the object waits like one given the class, instead of opening at once.
    manager->OpenPanel(*shop, {.closeAndOpenSimultaneous = false});
    EXPECT_FALSE(Active(shop));
    EXPECT_EQ(manager->currentPanel.get(), home);
    TestSupport::AdvanceSeconds(world, 0.5);
    EXPECT_FALSE(Active(home));
    EXPECT_TRUE(Active(shop));
    EXPECT_EQ(manager->currentPanel.get(), shop);
}

TEST_F(UIManagerTest, AnInstantShowUnblocksBeforeReturningAndAnInstantHideStillWaitsItsDuration) {
    manager->OpenPanel<Testing::HomePanel>({.showInstant = true});
    // No frame has run since the opening, so an instant show has to lift the click blocker before
    // it returns.
    EXPECT_TRUE(home->CanClick());
    // Closing instantly blocks clicks at once but does not shorten the wait: home is still active
    // after 0.3 s and off by 0.5 s.
    manager->OpenPanel<Testing::ShopPanel>({.showInstant = true, .closePreviousInstant = true});
    EXPECT_FALSE(home->CanClick());
    TestSupport::AdvanceSeconds(world, 0.3);
    EXPECT_TRUE(Active(home));
    TestSupport::AdvanceSeconds(world, 0.2);
    EXPECT_FALSE(Active(home));
}

TEST_F(UIManagerTest, ReopeningTheCurrentClassWithHistoryPushesItsOwnClass) {
    OpenHomeAsRoot();
    // The outgoing and the incoming panel are the same object here. The end of its hide must not
    // switch off the panel just shown, which is checked after 0.6 s, past the length of a hide.
    manager->OpenPanel<Testing::HomePanel>();
    ASSERT_EQ(manager->previousPanels.Count(), 1u);
    EXPECT_EQ(manager->previousPanels[0], std::type_index(typeid(Testing::HomePanel)));
    TestSupport::AdvanceSeconds(world, 0.6);
    EXPECT_TRUE(Active(home));
    EXPECT_TRUE(home->CanClick());
}

TEST_F(UIManagerTest, AFadedOpeningSwapsPanelsUnderTheCoverThenUncovers) {
    Engine::GameObject& fadeObject = world.CreateGameObject("Fade");
    auto& fadeImage = fadeObject.AddComponent<Engine::Image>();
    // The faded opening needs this manager and its image; the next test leaves them out and gets
    // an immediate opening.
    world.CreateGameObject("FXManager")
        .AddComponent<FXManager>(&fadeImage, std::vector{Engine::Color::Clear(), Engine::Color::Black()});
    OpenHomeAsRoot();
    AUIPanel* currentWhenCalled = nullptr;
    int calls = 0;
    // The callback records the current panel at the moment it is called, to prove that the swap
    // comes first and the callback second.
    AUIPanel* returned = manager->OpenPanelWithFade<Testing::ShopPanel>([&] {
        ++calls;
        currentWhenCalled = manager->currentPanel.get();
    });
    EXPECT_EQ(returned, shop);
    EXPECT_FALSE(Active(shop));
    EXPECT_TRUE(fadeObject.activeSelf());
    // After 0.4 s the screen is still being covered: home is current and the callback has not run.
    // By 0.6 s the swap has been made under the cover.
    TestSupport::AdvanceSeconds(world, 0.4);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(manager->currentPanel.get(), home);
    TestSupport::AdvanceSeconds(world, 0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(currentWhenCalled, shop);
    EXPECT_TRUE(Active(shop));
    EXPECT_EQ(manager->previousPanels.Count(), 1u);
    EXPECT_FALSE(home->CanClick());
    // At 1.2 s in all, the cover has switched itself off and the callback has still run only once.
    TestSupport::AdvanceSeconds(world, 0.6);
    EXPECT_FALSE(Active(home));
    EXPECT_FALSE(fadeObject.activeSelf());
    EXPECT_EQ(calls, 1);
    // The form that takes a type at run time reports an unknown class with std::out_of_range, not
    // with the std::runtime_error of the template calls.
    EXPECT_THROW(manager->OpenPanelWithFade(typeid(AUIPanel)), std::out_of_range);
}

TEST_F(UIManagerTest, AFadedOpeningWithoutTheFadeOpensAtOnce) {
    OpenHomeAsRoot();
    bool called = false;
    // Without the cover there is nothing to wait for: the callback has run and the shop is current
    // before the call returns.
    manager->OpenPanelWithFade<Testing::ShopPanel>([&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_TRUE(Active(shop));
    EXPECT_EQ(manager->currentPanel.get(), shop);
}

// The back command, case by case.
class BackCommandTest : public UIManagerTest {};

TEST_F(BackCommandTest, WithTheProcessingOverlayOnItClosesTheOverlayOnly) {
    OpenHomeAsRoot();
    manager->OpenPopup<Testing::NoticePopup>();
    // The overlay lies over an open popup, and one back command must remove just the overlay.
    manager->OpenProcessingPopup("Working");
    EXPECT_TRUE(Active(processing));
    manager->Back();
    TestSupport::AdvanceSeconds(world, 1);
    EXPECT_FALSE(Active(processing));
    EXPECT_TRUE(Active(notice));
    // The overlay does not take the active popup's place, so the notice is still the active one.
    EXPECT_EQ(manager->activePopup.get(), notice);
}

TEST_F(BackCommandTest, AClosablePopupClosesAfterItsHideAndNothingElseMoves) {
    OpenHomeAsRoot();
    manager->OpenPanel<Testing::ShopPanel>({.showInstant = true});
    TestSupport::AdvanceSeconds(world, 0.5);
    manager->OpenPopup<Testing::NoticePopup>();
    manager->Back();
    // The manager lets go of the popup at once, while the popup stays on screen until its hide
    // ends, between 0.3 and 0.45 s.
    EXPECT_EQ(manager->activePopup.get(), nullptr);
    TestSupport::AdvanceSeconds(world, 0.3);
    EXPECT_TRUE(Active(notice));
    TestSupport::AdvanceSeconds(world, 0.15);
    EXPECT_FALSE(Active(notice));
    EXPECT_EQ(manager->currentPanel.get(), shop);
    // Home is still in the history: the popup used up the back command, so the panels did not
    // move.
    EXPECT_EQ(manager->previousPanels.Count(), 1u);
}

TEST_F(BackCommandTest, ANonClosablePopupStaysOpen) {
    OpenHomeAsRoot();
    manager->OpenPopup<Testing::StickyPopup>();
    manager->Back();
    // Waiting longer than a hide shows that the back command did not start one.
    TestSupport::AdvanceSeconds(world, 1);
    EXPECT_TRUE(Active(sticky));
    EXPECT_EQ(manager->activePopup.get(), sticky);
    // Passing true closes a popup that the back command has to leave open.
    manager->CloseActivePopup(true);
    TestSupport::AdvanceSeconds(world, 0.5);
    EXPECT_FALSE(Active(sticky));
}

TEST_F(BackCommandTest, OnTheRootPanelItOpensTheLeaveGamePopup) {
    OpenHomeAsRoot();
    // With no popup open and no panel to return to, back asks about leaving instead of closing the
    // root.
    manager->Back();
    EXPECT_TRUE(Active(quit));
    EXPECT_EQ(manager->activePopup.get(), quit);
    EXPECT_EQ(manager->currentPanel.get(), home);
}

TEST_F(BackCommandTest, APanelAnsweringFalseKeepsItsPlaceUnlessTheBackIsForced) {
    OpenHomeAsRoot();
    manager->OpenPanel<Testing::ResultPanel>({.showInstant = true});
    TestSupport::AdvanceSeconds(world, 0.5);
    manager->Back();
    TestSupport::AdvanceSeconds(world, 0.5);
    // The panel is asked once and answers false, which cancels the back command; it stays current
    // and active.
    EXPECT_EQ(result->backAsked, 1);
    EXPECT_EQ(manager->currentPanel.get(), result);
    EXPECT_TRUE(Active(result));
    // A forced back still asks the panel, so the count rises to 2, but goes ahead whatever the
    // answer. Home leaves the history as it becomes current again.
    manager->Back(true);
    EXPECT_EQ(result->backAsked, 2);
    EXPECT_EQ(manager->currentPanel.get(), home);
    EXPECT_TRUE(Active(home));
    EXPECT_EQ(manager->previousPanels.Count(), 0u);
    TestSupport::AdvanceSeconds(world, 0.5);
    EXPECT_FALSE(Active(result));
}

TEST_F(BackCommandTest, ForcedOnARootPanelAnsweringFalseItLeavesTheRoot) {
    manager->OpenPanel<Testing::ResultPanel>({.showInstant = true});
    // The result panel was opened first and is therefore the root, so the forced back leads to the
    // leave-game popup.
    manager->Back(true);
    EXPECT_EQ(result->backAsked, 1);
    EXPECT_TRUE(Active(quit));
}

TEST_F(BackCommandTest, FromAnAdditivePanelItReturnsToThePanelUnderIt) {
    OpenHomeAsRoot();
    // An additive opening puts the shop over home without hiding or blocking it, so home is still
    // clickable after the shop's animation.
    manager->OpenPanel<Testing::ShopPanel>({.additive = true});
    TestSupport::AdvanceSeconds(world, 0.5);
    EXPECT_TRUE(Active(home));
    EXPECT_TRUE(home->CanClick());
    manager->Back();
    EXPECT_EQ(manager->currentPanel.get(), home);
    // Returning takes the entry off the history; otherwise the next back would lead to home again
    // instead of leaving the game.
    EXPECT_EQ(manager->previousPanels.Count(), 0u);
    TestSupport::AdvanceSeconds(world, 0.5);
    EXPECT_FALSE(Active(shop));
    EXPECT_TRUE(Active(home));
    EXPECT_TRUE(home->CanClick());
}

TEST_F(BackCommandTest, TheBackKeyRunsIt) {
    OpenHomeAsRoot();
    manager->OpenPopup<Testing::NoticePopup>();
    // The key is held for one frame and then released, so the manager sees a single press and goes
    // back once.
    Engine::InputSystem::Of(world).SetKey(Engine::Key::Escape, true);
    world.Frame(Testing::kFrame);
    Engine::InputSystem::Of(world).SetKey(Engine::Key::Escape, false);
    EXPECT_EQ(manager->activePopup.get(), nullptr);
    TestSupport::AdvanceSeconds(world, 0.5);
    EXPECT_FALSE(Active(notice));
}

// The popup queue.
class PopupQueueTest : public UIManagerTest {};

TEST_F(PopupQueueTest, ASecondPopupWaitsThenComesUpUsableBeforeTheClosedOnesListeners) {
    OpenHomeAsRoot();
    manager->OpenPopup<Testing::NoticePopup>();
    EXPECT_EQ(manager->activePopup.get(), notice);
    // The caller gets the popup back even though it is only queued; being returned does not mean
    // being shown.
    EXPECT_EQ(manager->OpenPopup<Testing::RewardPopup>(), reward);
    EXPECT_FALSE(Active(reward));
    // The popup's show must not run while it waits, or its content would be prepared before its
    // turn.
    EXPECT_EQ(reward->shows, 0);
    EXPECT_EQ(manager->succesivePopups().size(), 1u);

    bool rewardActiveWhenNoticeClosed = false;
    AUIPopup* activeWhenNoticeClosed = nullptr;
    // The listener samples the manager's state when the notice reports its closing. By then the
    // next popup must already be active, so a listener that reads activePopup gets the reward and
    // not the notice.
    notice->onClosed.AddUnowned([&] {
        rewardActiveWhenNoticeClosed = Active(reward);
        activeWhenNoticeClosed = manager->activePopup.get();
    });
    notice->Close();
    TestSupport::AdvanceSeconds(world, 0.5);
    EXPECT_FALSE(Active(notice));
    EXPECT_TRUE(rewardActiveWhenNoticeClosed);
    EXPECT_EQ(activeWhenNoticeClosed, reward);
    EXPECT_EQ(manager->activePopup.get(), reward);
    EXPECT_EQ(reward->shows, 1);
    EXPECT_TRUE(manager->succesivePopups().empty());
    // Listeners last for one closing: they are dropped after the call, so a popup shown again does
    // not call old ones.
    EXPECT_TRUE(notice->onClosed.empty());
    TestSupport::AdvanceSeconds(world, 0.4);
    EXPECT_TRUE(reward->CanClick());
}

// A popup shown before and closed keeps its blocker raised; one that was never shown starts with it
// raised. Either must lift it when it comes out of the queue, closable or not.
TEST_F(PopupQueueTest, AQueuedPopupLiftsItsBlockerWhetherItWasShownBeforeOrNot) {
    OpenHomeAsRoot();
    manager->OpenPopup<Testing::StickyPopup>();
    TestSupport::AdvanceSeconds(world, 0.5);
    manager->CloseActivePopup(true);
    TestSupport::AdvanceSeconds(world, 0.5);
    ASSERT_FALSE(Active(sticky));
    // Confirms the starting point: the sticky popup's blocker is still raised from its last
    // closing.
    ASSERT_FALSE(sticky->CanClick());

    // The sticky popup covers the case of one shown earlier, and quit that of one not yet opened
    // in this test.
    const std::tuple<const char*, AUIPopup*> cases[] = {{"shown before", sticky}, {"never shown", quit}};
    for (auto [name, queued] : cases) {
        manager->OpenPopup<Testing::NoticePopup>();
        manager->OpenPopup(*queued);
        ASSERT_FALSE(Active(queued)) << name;
        // The notice can be closed without force; closing it brings up the queued popup.
        manager->CloseActivePopup(false);
        TestSupport::AdvanceSeconds(world, 0.5);
        EXPECT_EQ(manager->activePopup.get(), queued) << name;
        TestSupport::AdvanceSeconds(world, 0.4);
        EXPECT_TRUE(queued->CanClick()) << name;
        // Force is needed because the list includes the sticky popup, which does not close
        // otherwise.
        manager->CloseActivePopup(true);
        TestSupport::AdvanceSeconds(world, 0.5);
        EXPECT_FALSE(Active(queued)) << name;
    }
}

TEST_F(PopupQueueTest, ReopeningAQueuedPopupShowsItAtOnceAndClosesTheActiveOne) {
    OpenHomeAsRoot();
    manager->OpenPopup<Testing::NoticePopup>();
    manager->OpenPopup<Testing::RewardPopup>();
    // The second request for a waiting popup moves it to the front: it shows at once and the
    // notice starts to hide, which is why the notice stops taking clicks.
    manager->OpenPopup<Testing::RewardPopup>();
    EXPECT_TRUE(Active(reward));
    EXPECT_EQ(reward->shows, 1);
    EXPECT_EQ(manager->activePopup.get(), reward);
    EXPECT_FALSE(notice->CanClick());
    EXPECT_EQ(manager->succesivePopups().size(), 1u);
    // Once the notice's hide has ended, the reward must still be up and clickable, so that ending
    // must not disturb the popup that replaced it.
    TestSupport::AdvanceSeconds(world, 0.5);
    EXPECT_FALSE(Active(notice));
    EXPECT_TRUE(Active(reward));
    EXPECT_TRUE(reward->CanClick());
}

TEST_F(PopupQueueTest, ClosingByClassClearsTheActivePopupAtOnceAndReopensTheCurrentPanel) {
    OpenHomeAsRoot();
    manager->OpenPopup<Testing::NoticePopup>();
    // Home is switched off by hand so that only a reopening by the manager can bring it back.
    home->gameObject().SetActive(false);
    manager->ClosePopup<Testing::NoticePopup>();
    // The active popup is cleared by the call, although the notice stays visible until its hide is
    // over.
    EXPECT_EQ(manager->activePopup.get(), nullptr);
    EXPECT_TRUE(Active(notice));
    TestSupport::AdvanceSeconds(world, 0.5);
    EXPECT_FALSE(Active(notice));
    EXPECT_TRUE(Active(home));
}

TEST_F(UIManagerTest, TopCanvasesAndTheOverlayAreSwitchedByTheManager) {
    EXPECT_EQ(manager->ShowTopCanvas<Testing::CoinBar>(), coinBar);
    EXPECT_TRUE(coinBar->Visible());
    manager->HideTopCanvas<Testing::CoinBar>();
    EXPECT_FALSE(coinBar->Visible());
    // The form taking an object has to work like the one taking a class.
    manager->ShowTopCanvas(*coinBar);
    EXPECT_TRUE(coinBar->Visible());
    manager->OpenProcessingPopup("Saving");
    EXPECT_TRUE(Active(processing));
    // The overlay goes at once, without a hide to wait for, unlike the popups.
    manager->CloseProcessingPopup();
    EXPECT_FALSE(Active(processing));
}

TEST_F(UIManagerTest, TheMainSceneManagerOpensTheMainPanelThroughItsInterface) {
    // Uses the manager through the interface alone, as a caller that does not know the concrete
    // class would.
    Scene::IMainSceneUIManager& ui = *manager;
    ui.OpenMainPanel();
    EXPECT_TRUE(Active(home));
    EXPECT_EQ(manager->rootPanel.get(), home);
    // The result here is null, so callers of this getter must check it; the typed getters throw
    // for a class that is not registered.
    EXPECT_EQ(ui.GetRatingPopupAlert(), nullptr);
}

TEST(UIManagerStackTest, PopsAndPeeksNoneWhenEmptyAndRemovesTheOldestCopy) {
    // The vector runs from the bottom to the top, so 3 is on top. Remove(1) takes the copy nearest
    // the bottom and keeps the order of the rest: {1, 2, 1, 3} becomes {2, 1, 3}.
    Stack<int> stack(std::vector<int>{1, 2, 1, 3});
    EXPECT_EQ(stack.Peek(), 3);
    EXPECT_TRUE(stack.Remove(1));
    EXPECT_EQ(std::vector<int>(stack.begin(), stack.end()), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(stack.Pop(), 3);
    stack.Clear();
    // An empty stack answers with nullopt instead of failing, so callers can pop without checking
    // the count first.
    EXPECT_EQ(stack.Pop(), std::nullopt);
    EXPECT_EQ(stack.Peek(), std::nullopt);
    EXPECT_FALSE(stack.Remove(7));
}

} // namespace
} // namespace Kestro::UI
