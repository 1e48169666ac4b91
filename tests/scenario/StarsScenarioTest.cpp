/*
 * Wins the first level and follows the stars earned from the win panel to the disk, then into a
 * second game on the same folder, and finally through a damaged stars file. Each game lives in its
 * own block and is destroyed before the next one opens the folder, so what the later ones know has
 * come from the files. The blocks depend on each other in that order.
 */
#include "data/BestStars.h"
#include "data/SaveFile.h"
#include "data/TestContent.h"
#include "gameplay/EarnedStars.h"
#include "gameplay/TrackLayout.h"
#include "platform/core/Log.h"
#include "platform/storage/AsideCopies.h"
#include "platform/storage/AtomicFile.h"
#include "platform/ui/Image.h"
#include "scenario/GameplayRun.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/level/WinPanel.h"
#include "ui/meta/LevelProgressionContainer.h"

#include <fstream>
#include <gtest/gtest.h>

namespace Kestro {
namespace {

using Scene::MainScene::UI::LevelProgressionContainer;
using Scene::MainScene::UI::WinPanel;

const Engine::Vector2 kFingerStart{270, 720};

// A game on `dir`, which outlives it, as a player's data folder outlives the game.
std::unique_ptr<Testing::GameplayRun> GameOn(const std::filesystem::path& dir) {
    // The folder path is captured by value, so the options callback holds its own copy.
    auto run = std::make_unique<Testing::GameplayRun>(
        1, [dir](Engine::AppOptions& options) { options.dataDir = dir.string(); });
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(run->RunUntil([&] { return run->LevelReady(); }, 5));
    return run;
}

std::string FirstLevelName() {
    return ApplicationManager::assets().levels().front().name;
}

TEST(StarsScenario, TheStarsOfAWinAreKeptAndTheBestSurvivesARestartAndADamagedFile) {
    const std::filesystem::path dir = Engine::CreatePrivateTemporaryDirectory("frostshot-stars-play-");
    int earned = 0;
    {
        auto run = GameOn(dir);
        ASSERT_TRUE(run->StartLevel());
        // Aims 4 past the point where the arrival begins, so with an arrival at 50 the shot is
        // made for 54 and ends inside the zone.
        run->PullDown(kFingerStart,
                      run->PullFor(run->level()->GetComponent<TrackLayout>()->arrivalAlong + 4));
        ASSERT_TRUE(run->RunUntil([&] { return run->game().gameState() == GameState::EndGame; }, 30));
        ASSERT_TRUE(run->level()->carArrived());
        const EarnedStars stars = EarnedStars::OfWin(*run->level());
        earned = stars.count();
        EXPECT_GE(earned, 1);
        EXPECT_EQ(run->datas().bestStars().Of(FirstLevelName()), earned);
        // The win panel fills in the stars earned and leaves the others pale.
        auto& panel = *run->world().FindObjectOfType<UI::MainSceneUIManager>()->GetPanel<WinPanel>();
        // The order has to match the panel's images, because here each star stands for one
        // particular condition.
        const bool lit[] = {stars.arrived, stars.coins, stars.clean};
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(panel.m_starImages[i]->color(),
                      lit[i] ? panel.m_starEarnedColor : panel.m_starMissedColor)
                << "star " << i;
        run->Seconds(2); // the save is written
    }
    {
        auto run = GameOn(dir);
        EXPECT_EQ(run->datas().bestStars().Of(FirstLevelName()), earned) << "read again at the start";
        // The menu's world strip shows them under the level's slot.
        ASSERT_TRUE(run->RunUntil([&] { return run->world().Find("LevelSlot0Star0") != nullptr; }, 3));
        const auto& strip = *run->world().FindObjectOfType<LevelProgressionContainer>();
        // The strip knows just the count and fills from the left. A win with arrived and clean but
        // no coins lights images 0 and 2 on the panel, but 0 and 1 here.
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(strip.m_slotStarImgArray[0][i]->color(),
                      static_cast<int>(i) < earned ? strip.m_starEarnedColor : strip.m_starMissedColor);
        EXPECT_EQ(run->world().Find("LevelSlot1Star0"), nullptr) << "a level not done shows none";
    }
    // JSON cut off in the middle of a value. The temporary stream closes at the end of the
    // statement, so the text is on disk before the next game starts.
    std::ofstream(dir / BestStars::kFileName, std::ios::trunc) << "{\"version\":1,\"best\":{\"x\":";
    {
        Engine::Log::StartCapture();
        auto run = GameOn(dir);
        Engine::Log::StopCapture();
        EXPECT_EQ(run->datas().bestStars().Of(FirstLevelName()), 0) << "a damaged file starts them again";
        // The unreadable file is kept as one copy under the damaged label.
        EXPECT_EQ(Engine::AsideCopies(dir / BestStars::kFileName, BestStars::kDamagedLabel).size(), 1u);
        EXPECT_EQ(run->datas().levelProgression(), 1) << "the save is the player's still";
        EXPECT_EQ(run->datas().totalLevelDoneCount(), 1);
    }
    EXPECT_TRUE(Engine::AsideCopies(dir / "product.sav", SaveFile::kCorruptLabel).empty())
        << "the save untouched";
    // Comes last, when no game is using the folder any more.
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace Kestro
