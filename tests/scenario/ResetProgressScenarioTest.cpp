/*
 * Drives the real game through on-screen taps to check two paths that start from the settings:
 * resetting the progress and reading the about panel. The fixture owns a temporary data directory
 * and a run launched on it, so the saves outlive any single run and a second launch can read what
 * the first one left. Helpers bring the game to a known state, and the checks then compare the
 * live data, the texts on screen and the files in that directory.
 */
#include "content/GameVersion.h"
#include "data/TestContent.h"
#include "gameplay/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/storage/SaveStream.h"
#include "platform/ui/Text.h"
#include "scenario/GameplayRun.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

namespace Kestro {
namespace {

// A player far into the game resets the progress from the settings, as a player would, by taps.
class ResetProgressScenario : public testing::Test {
protected:
    Testing::TempDirectory dataDir;
    // Must stay declared after dataDir: Launch() reads the directory's path while the members are
    // initialised, and the run is destroyed before the directory.
    std::unique_ptr<Testing::GameplayRun> run = Launch();

    std::unique_ptr<Testing::GameplayRun> Launch() {
        return std::make_unique<Testing::GameplayRun>(
            1, [this](Engine::AppOptions& options) { options.dataDir = dataDir.path().string(); });
    }
    bool Shown(std::string_view name) { return TapPoint(run->world(), name).has_value(); }
    std::string TextOf(std::string_view name) {
        Engine::GameObject* object = run->world().Find(name);
        Engine::Text* text = object ? object->GetComponent<Engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    // Either button may show first; a claim is tapped away before the settings button is awaited.
    // A failed ASSERT leaves only this helper, and the calling test carries on.
    void OpenSettings() {
        ASSERT_TRUE(run->RunUntil([&] { return Shown("SettingsButton") || Shown("ClaimButton"); }, 5));
        if (Shown("ClaimButton")) {
            ASSERT_TRUE(run->Tap("ClaimButton"));
        }
        ASSERT_TRUE(run->TapWhenShown("SettingsButton"));
    }
    // Level 8, coins, keys, a name and the tutorial done, on disk.
    void PlayFarIn() {
        ASSERT_TRUE(run->RunUntil([&] { return run->LevelReady(); }, 5));
        GameDatas& datas = run->datas();
        // The progression counts from zero, so 7 stands for level 8 and a reset must bring it to
        // 0.
        datas.setLevelProgression(7);
        datas.setSoftCurrency(4321);
        datas.setKeyCount(2);
        datas.setPlayerName("ICE QUEEN");
        datas.setHaveCompleteTutorial(true);
        datas.SaveDatas();
    }
    // A file that cannot be decoded gives a JSON null, on which the callers' at() throws and so
    // fails the test.
    static nlohmann::json Record(const std::filesystem::path& file) {
        std::string text;
        if (!Engine::DecodeStringStream(Testing::ReadBytes(file), text)) return nullptr;
        return nlohmann::json::parse(text);
    }
    // Matches by prefix, as the rest of the name is not fixed here. Directory order is
    // unspecified, so take an entry by position only after checking the count.
    std::vector<std::filesystem::path> ResetCopies() {
        std::vector<std::filesystem::path> copies;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir.path()))
            if (entry.path().filename().string().starts_with("product.sav.reset-"))
                copies.push_back(entry.path());
        return copies;
    }
};

TEST_F(ResetProgressScenario, OnlyAConfirmedResetStartsOverAtLevelOneAndKeepsTheOldSaveAside) {
    PlayFarIn();
    OpenSettings();
    ASSERT_TRUE(run->TapWhenShown("ResetProgressButton"));
    ASSERT_TRUE(run->RunUntil([&] { return Shown("ResetConfirmButton"); }, 3)) << "no confirmation was asked";
    EXPECT_EQ(run->datas().levelProgression(), 7) << "the question alone reset the progress";

    ASSERT_TRUE(run->Tap("ResetCancelButton"));
    ASSERT_TRUE(run->RunUntil([&] { return !Shown("ResetConfirmButton"); }, 3));
    // Leaves time for a reset that comes late, after the question has closed, to show in the
    // checks below.
    run->Seconds(1.5f);
    EXPECT_EQ(run->datas().levelProgression(), 7);
    EXPECT_TRUE(ResetCopies().empty());

    OpenSettings();
    ASSERT_TRUE(run->TapWhenShown("ResetProgressButton"));
    ASSERT_TRUE(run->TapWhenShown("ResetConfirmButton", 3));
    ASSERT_TRUE(run->RunUntil([&] { return run->LevelReady() && Shown("StartButton"); }, 10));

    GameDatas& datas = run->datas();
    EXPECT_EQ(datas.levelProgression(), 0);
    EXPECT_EQ(run->game().currentLevelIndex(), 0) << "the loaded level is not the first";
    EXPECT_EQ(datas.softCurrency(), 0u);
    EXPECT_EQ(datas.keyCount(), 0);
    EXPECT_FALSE(datas.haveCompleteTutorial());
    EXPECT_EQ(datas.playerName(), "ICE QUEEN") << "the name is the player's, not progress";
    EXPECT_EQ(TextOf("PlayerName"), "ICE QUEEN");

    const std::vector<std::filesystem::path> copies = ResetCopies();
    ASSERT_EQ(copies.size(), 1u);
    const nlohmann::json old = Record(copies.front());
    EXPECT_EQ(old.at("levelProgression"), 7);
    EXPECT_EQ(old.at("softCurrency"), 4321);
    // The test saves nothing itself after the reset, so a 0 here was written by the game.
    EXPECT_EQ(Record(dataDir.path() / "product.sav").at("levelProgression"), 0);

    // The new game is what the next launch finds.
    run.reset();
    // The old run is already destroyed here; assigning alone would start the new one while the old
    // still held the same directory.
    run = Launch();
    ASSERT_TRUE(run->RunUntil([&] { return run->LevelReady(); }, 5));
    EXPECT_EQ(run->datas().levelProgression(), 0);
    EXPECT_EQ(run->datas().softCurrency(), 0u);
}

TEST_F(ResetProgressScenario, TheAboutPanelShowsTheVersionTheLicenceAndTheCredits) {
    OpenSettings();
    ASSERT_TRUE(run->TapWhenShown("AboutButton"));
    ASSERT_TRUE(run->RunUntil([&] { return Shown("AboutCloseButton"); }, 3));
    EXPECT_EQ(TextOf("AboutVersion"), std::string("FROSTSHOT ") + Content::kGameVersion);
    std::string lines;
    // Stops at the first missing number, so a gap would hide the lines after it. Each line ends in
    // a newline, so a phrase searched for below must lie within one line.
    for (int i = 0; run->world().Find("AboutLine" + std::to_string(i)); ++i)
        lines += TextOf("AboutLine" + std::to_string(i)) + "\n";
    EXPECT_NE(lines.find("MIT licence"), std::string::npos) << lines;
    EXPECT_NE(lines.find("DejaVu Sans Bold"), std::string::npos) << lines;
    EXPECT_NE(lines.find("CREDITS"), std::string::npos) << lines;
    ASSERT_TRUE(run->Tap("AboutCloseButton"));
    EXPECT_TRUE(run->RunUntil([&] { return !Shown("AboutCloseButton") && Shown("SettingsButton"); }, 3));
}

} // namespace
} // namespace Kestro
