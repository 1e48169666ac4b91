#include "scenario/LevelScreensRun.h"
#include "ui/level/LeaveGamePopup.h"

#include <gtest/gtest.h>

namespace Kestro {
namespace {

class LeaveGameScenario : public testing::Test, protected Testing::LevelScreensRun {
protected:
    void SetUp() override {
        WaitForTheLevel();
        // The first launch's daily offer is claimed, so the main panel is in front.
        ASSERT_TRUE(
            run.RunUntil([&] { return MainPanelShown() || TapPoint(run.world(), "ClaimButton"); }, 10));
        if (!MainPanelShown()) {
            ASSERT_TRUE(run.Tap("ClaimButton"));
        }
        // PLAY answers while the offer goes; the main panel is alone once it has gone.
        ASSERT_TRUE(run.RunUntil([&] { return MainPanelShown() && !ui().activePopup; }, 5));
    }
    // The main panel keeps the back key to itself; a forced back leaves the root panel.
    void LeaveTheRootPanel() {
        ui().Back(true);
        run.Frames(1);
    }
    bool Asking() { return ui().GetPopup<Scene::MainScene::UI::LeaveGamePopup>()->gameObject().activeSelf(); }
};

TEST_F(LeaveGameScenario, LeavingTheMainPanelAsksFirstStayClosesTheQuestionAndQuitQuits) {
    PressBack();
    EXPECT_FALSE(Asking()) << "the back key alone stays on the main panel";
    LeaveTheRootPanel();
    ASSERT_TRUE(Asking());
    ASSERT_TRUE(run.TapWhenShown("LeaveDeclineButton"));
    ASSERT_TRUE(run.RunUntil([&] { return !Asking(); }, 2)) << "staying takes the question away";
    EXPECT_FALSE(run.world().quitRequested());
    EXPECT_TRUE(run.RunUntil([&] { return MainPanelShown(); }, 1));

    // The same run goes on, so this also proves that the question can be raised again after
    // staying.
    LeaveTheRootPanel();
    ASSERT_TRUE(Asking());
    ASSERT_TRUE(run.TapWhenShown("LeaveAcceptButton"));
    EXPECT_TRUE(run.world().quitRequested());
}

TEST_F(LeaveGameScenario, TheBackKeyAnswersStay) {
    LeaveTheRootPanel();
    ASSERT_TRUE(Asking());
    run.Seconds(0.5f);
    PressBack();
    ASSERT_TRUE(run.RunUntil([&] { return !Asking(); }, 2));
    EXPECT_FALSE(run.world().quitRequested());
}

} // namespace
} // namespace Kestro
