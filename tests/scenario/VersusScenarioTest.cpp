/*
 * Checks the duel banner at the start of a level and the fever gauge that coins feed during it.
 * ExpectDuelOfANewPlayer holds the shared expectations for the banner, and reads them from the
 * text objects by name. The second test points the asset directory at a copy without the nicknames
 * file and draws the name list again, so both settings, shared by the whole process, have to be
 * put back at the end.
 */
#include "data/TestContent.h"
#include "gameplay/bot/ScreenTaps.h"
#include "platform/core/GameObject.h"
#include "platform/storage/AssetDirectory.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UnicodeText.h"
#include "scenario/GameplayRun.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/level/CircularFeverGauge.h"
#include "ui/level/GamePanel.h"
#include "ui/level/NicknameGenerator.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace Kestro {
namespace {

using Engine::Vector2;
using Scene::MainScene::UI::CircularFeverGauge;
using Scene::MainScene::UI::GamePanel;
using Scene::MainScene::UI::NicknameGenerator;

const Vector2 kFingerStart{270, 720};

std::string TextOf(Testing::GameplayRun& run, std::string_view name) {
    Engine::GameObject* object = run.world().Find(name);
    Engine::Text* text = object ? object->GetComponent<Engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
}

GamePanel& Hud(Testing::GameplayRun& run) {
    return *run.world().FindObjectOfType<UI::MainSceneUIManager>()->GetPanel<GamePanel>();
}

// Each level starts as a duel: the banner slides in with the player against an opponent of close rank.
void ExpectDuelOfANewPlayer(Testing::GameplayRun& run) {
    EXPECT_TRUE(run.RunUntil([&] { return IsShown(run.world(), *run.world().Find("VsOpponent")); }, 2));
    // Gives the banner time to finish sliding in before its texts and visibility are read.
    run.Seconds(1);
    EXPECT_EQ(TextOf(run, "VsPlayerName"), "PLAYER");
    EXPECT_EQ(TextOf(run, "VsPlayerRank"), "Rank 1");
    const std::set<std::string> closeRanks = {"Rank 1", "Rank 2", "Rank 3", "Rank 4"};
    EXPECT_TRUE(closeRanks.contains(TextOf(run, "VsOpponentRank"))) << TextOf(run, "VsOpponentRank");
    const std::string opponent = TextOf(run, "VsOpponentName");
    EXPECT_FALSE(opponent.empty());
    const std::vector<std::string>& list = NicknameGenerator::nicknames();
    // The banner shows the name in capitals, so the listed nicknames are raised to capitals before
    // comparing: "Speedy" in the list matches "SPEEDY" on the banner.
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const std::string& nickname) {
        return Engine::Utf8::ToUpper(nickname) == opponent;
    })) << opponent;
    EXPECT_EQ(TextOf(run, "VsPlayerScore"), "0");
    EXPECT_EQ(TextOf(run, "VsOpponentScore"), "0");
    for (const char* half : {"VsPlayer", "VsOpponent"})
        EXPECT_TRUE(IsShown(run.world(), *run.world().Find(half))) << half;
}

TEST(VersusScenario, ANewPlayersLevelStartsAsADuelAndTheCoinsFeedTheFeverGauge) {
    Testing::GameplayRun run;
    int feverChanges = 0;
    Engine::Subscription fever =
        CircularFeverGauge::OnFeverStatusChangeAction.In(run.world()).Add([&](bool) { ++feverChanges; });
    ASSERT_TRUE(run.StartLevel());
    ExpectDuelOfANewPlayer(run);
    CircularFeverGauge& gauge = *Hud(run).m_circularFeverGauge;
    EXPECT_TRUE(IsShown(run.world(), gauge.gameObject()));

    EXPECT_FLOAT_EQ(gauge.fillAmount(), 0);
    run.PullDown(kFingerStart, 0.45f);
    ASSERT_TRUE(run.RunUntil([&] { return run.game().gameState() == GameState::EndGame; }, 30));
    // Without a coin picked up the gauge check below would prove nothing, so the pull must have
    // collected at least one.
    ASSERT_GT(run.level()->coinsPickedUp(), 0);
    // A gauge that filled up and emptied again could read 0 here, so a change of fever status
    // counts as proof too.
    EXPECT_TRUE(gauge.fillAmount() > 0 || feverChanges > 0) << "the coins picked up fed it";
}

TEST(VersusScenario, WithoutTheNicknamesFileTheOpponentTakesOneOfTheGamesOwnNames) {
    Testing::TempDirectory copy;
    const std::filesystem::path shipped = Engine::AssetDirectory::path();
    // The file is removed from a copy, which leaves the shipped assets untouched.
    std::filesystem::copy(shipped, copy.path(), std::filesystem::copy_options::recursive);
    std::filesystem::remove(copy.path() / "nicknames.txt");
    Engine::AssetDirectory::Set(copy.path());
    NicknameGenerator::Init(); // as a new process would on its first draw
    // Shows that the short built-in list is in use before the duel is checked against it.
    EXPECT_LT(NicknameGenerator::nicknames().size(), 20u);
    {
        // The inner block ends this game before the asset directory changes back under it.
        Testing::GameplayRun run;
        ASSERT_TRUE(run.StartLevel());
        ExpectDuelOfANewPlayer(run);
        // Home and back: the next show draws the duel again.
        ASSERT_TRUE(run.TapWhenShown("HomeButton"));
        ASSERT_TRUE(run.TapWhenShown("StartButton"));
        ExpectDuelOfANewPlayer(run);
    }
    // The directory goes back first, because Init draws its list from the directory set at that
    // moment; later tests in this process then find the shipped names.
    Engine::AssetDirectory::Set(shipped);
    NicknameGenerator::Init();
}

} // namespace
} // namespace Kestro
