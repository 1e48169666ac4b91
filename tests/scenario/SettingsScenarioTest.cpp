/*
 * Drives the settings and rating popups of the real main scene with taps, typed text and keys,
 * then compares the labels on screen, the data in memory and, where it matters, the save on disk.
 * The fixture owns one data directory and one run at a time, so a restart is a second launch over
 * the same files. Tests open the settings from the main panel first, act, and let simulated time
 * pass before they look at a popup that is closing or at the save. The rating fixture adds the way
 * from the settings to the rating popup. The last test uses separate runs instead, and moves the
 * rating prompt's clock by hand.
 */
#include "content/GameVersion.h"
#include "core/GameAssets.h"
#include "data/PlayerName.h"
#include "data/TestContent.h"
#include "gameplay/GameManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/services/Haptics.h"
#include "platform/services/RatingPrompt.h"
#include "platform/storage/SaveStream.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenario/GameplayRun.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/meta/RatingPopup.h"
#include "ui/meta/SettingsPopup.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace Kestro {
namespace {

using Scene::MainScene::UI::RatingPopup;
using Scene::MainScene::UI::SettingsPopup;

// Launches of one player on the real main scene, the settings popup opened from the main panel by taps.
class SettingsScenario : public testing::Test {
protected:
    // Must stay declared before run, whose initializer calls Launch and already reads this path.
    // It also outlives each run, which is what carries a save across Restart.
    Testing::TempDirectory dataDir;
    std::unique_ptr<Testing::GameplayRun> run = Launch();

    // The run goes first, so nothing it does while closing can change the switch after it is put
    // back.
    void TearDown() override {
        run.reset();
        Engine::Haptics::SetEnabled(true); // the switch is the process's: leave it as other tests expect
    }
    std::unique_ptr<Testing::GameplayRun> Launch() {
        return std::make_unique<Testing::GameplayRun>(
            1, [this](Engine::AppOptions& options) { options.dataDir = dataDir.path().string(); });
    }
    // The old run is destroyed before the new one is built. Assigning Launch() directly would have
    // both alive at once, with the new one reading the save before the old had ended. References
    // taken from the old run are dead afterwards.
    void Restart() {
        run.reset();
        run = Launch();
    }
    // Shown means that TapPoint finds a place to tap, which is stricter than the object existing.
    bool Shown(std::string_view name) { return TapPoint(run->world(), name).has_value(); }
    // Looked up on each call, so it stays right after Restart. The result is dereferenced
    // unchecked, so the scene must hold a manager.
    UI::MainSceneUIManager& ui() { return *run->world().FindObjectOfType<UI::MainSceneUIManager>(); }
    std::string TextOf(std::string_view name) {
        Engine::GameObject* object = run->world().Find(name);
        Engine::Text* text = object ? object->GetComponent<Engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    // From the main panel, past the first launch's gift, to the settings taking taps.
    void OpenSettings() {
        // Either button can come first: the gift on a first launch, the settings button on a later
        // one. A failed ASSERT in this and the other helpers returns from the helper only, and the
        // calling test goes on.
        ASSERT_TRUE(run->RunUntil([&] { return Shown("SettingsButton") || Shown("ClaimButton"); }, 5));
        if (Shown("ClaimButton")) {
            ASSERT_TRUE(run->Tap("ClaimButton"));
        }
        ASSERT_TRUE(run->TapWhenShown("SettingsButton"));
        // The close button taking taps is the sign that the popup is ready for the test's own
        // taps.
        ASSERT_TRUE(run->RunUntil([&] { return Shown("SettingsCloseButton"); }, 2));
    }
    void CloseSettings() {
        ASSERT_TRUE(run->Tap("SettingsCloseButton"));
        // Waits for the object to be inactive, not just for its buttons to refuse taps, so the
        // closing has run to its end.
        ASSERT_TRUE(
            run->RunUntil([&] { return !ui().GetPopup<SettingsPopup>()->gameObject().activeSelf(); }, 2));
    }
    // A tap on the name plate, then the keyboard's letters as the platform delivers them.
    void Type(const std::string& text) {
        // The tap starts a new edit with an empty field: with "ABC" stored, typing two spaces
        // shows two spaces, not "ABC" followed by them. The frame after AddText lets the field
        // take the letters before the caller reads it.
        ASSERT_TRUE(run->Tap("PlayerNameField"));
        Engine::InputSystem::Of(run->world()).AddText(text);
        run->Frames(1);
    }
    // One frame down and one frame up, so that a second press of the same key is seen as a new
    // press.
    void PressKey(Engine::Key key) {
        Engine::InputSystem::Of(run->world()).SetKey(key, true);
        run->Frames(1);
        Engine::InputSystem::Of(run->world()).SetKey(key, false);
        run->Frames(1);
    }
    // Level 8, coins, keys, a name and the tutorial done, on disk.
    void PlayFarIn() {
        ASSERT_TRUE(run->RunUntil([&] { return run->LevelReady(); }, 5));
        GameDatas& datas = run->datas();
        // Progress counts from zero: 7 means level 8, and 0 after a reset means level 1.
        datas.setLevelProgression(7);
        datas.setSoftCurrency(4321);
        datas.setKeyCount(2);
        datas.setPlayerName("ICE QUEEN");
        datas.setHaveCompleteTutorial(true);
        // Written at once, so that a reset has a file with these values to put aside.
        datas.SaveDatas();
        // The stars live in a file of their own, so a reset has two files to deal with.
        ASSERT_TRUE(datas.bestStars().Record("Level7", 3));
    }
    // A file that cannot be decoded gives a JSON null, on which at() throws and fails the test.
    // Text that is not JSON throws in parse.
    static nlohmann::json Record(const std::filesystem::path& file) {
        std::string text;
        if (!Engine::DecodeStringStream(Testing::ReadBytes(file), text)) return nullptr;
        return nlohmann::json::parse(text);
    }
    // Matches names such as "product.sav.reset-" plus an ending. The directory is listed in no
    // particular order, so front() is meaningful only once the size is known to be one.
    std::vector<std::filesystem::path> ResetCopies(const std::string& file = "product.sav") {
        std::vector<std::filesystem::path> copies;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir.path()))
            if (entry.path().filename().string().starts_with(file + ".reset-"))
                copies.push_back(entry.path());
        return copies;
    }
    std::string FieldText() { return TextOf("PlayerNameText"); }
    // Reads the name from disk, where playerName() reads it from memory. The two differ until the
    // delayed save has run.
    std::string SavedName() {
        std::string text;
        if (!Engine::DecodeStringStream(Testing::ReadBytes(dataDir.path() / "product.sav"), text))
            return "<none>";
        return nlohmann::json::parse(text).at("playerName").get<std::string>();
    }
    float Mixer(const char* parameter) {
        // Starts at 1, a value no check here expects (they look for 0 or -80), so a parameter that
        // was not written cannot pass for a right one.
        float decibels = 1;
        ApplicationManager::assets().mixer().GetFloat(parameter, decibels);
        return decibels;
    }
};

// Follows one name through its stages: capitals in the field while typing, memory and the main
// panel on Return, the disk about a second later.
TEST_F(SettingsScenario, TypedLettersShowInCapitalsAndEndingTheEditNamesThePlayerEverywhereAtOnce) {
    OpenSettings();
    EXPECT_EQ(FieldText(), "PLAYER");
    Type("abc");
    EXPECT_EQ(FieldText(), "ABC");
    EXPECT_EQ(run->datas().playerName(), "PLAYER"); // nothing is stored while typing
    PressKey(Engine::Key::Return);
    EXPECT_EQ(run->datas().playerName(), "ABC");
    EXPECT_EQ(TextOf("PlayerName"), "ABC"); // the main panel under the popup
    // The save follows the change by up to a second, so the file is read just after that.
    run->Seconds(1.1f);
    EXPECT_EQ(SavedName(), "ABC");

    // The rows run in order and lean on each other: a blank row expects the name stored by the row
    // before it. The first keeps "ABC" from above, the last keeps the Cyrillic name.
    struct Case {
        const char* typed;
        const char* whileTyping;
        const char* stored;
    } const cases[] = {
        {"  ", "  ", "ABC"},                           // blank keeps the stored name
        {"\xC3\xA9", "\xC3\x89", "\xC3\x89"},          // é
        {"  ice queen ", "  ICE QUEEN ", "ICE QUEEN"}, // trimmed
        {"\xD0\xB6\xD1\x83\xD0\xBA", "\xD0\x96\xD0\xA3\xD0\x9A", "\xD0\x96\xD0\xA3\xD0\x9A"}, // жук
        {"\xE3\x80\x80", "\xE3\x80\x80", "\xD0\x96\xD0\xA3\xD0\x9A"}, // an ideographic space alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(c.typed);
        // Spaces are still in the field at this point. Trimming comes with the end of the edit, so
        // after Return the field must show the stored form instead.
        EXPECT_EQ(FieldText(), c.whileTyping);
        PressKey(Engine::Key::Return);
        EXPECT_EQ(run->datas().playerName(), c.stored);
        EXPECT_EQ(FieldText(), c.stored);
        EXPECT_EQ(TextOf("PlayerName"), c.stored);
    }
}

TEST_F(SettingsScenario, ANameOfTheLimitSurvivesARestartAndLettersBeyondItAreRefused) {
    // In capitals, since the field raises what is typed.
    const std::string longest(kPlayerNameMaxCharacters, 'Q');
    OpenSettings();
    // Three letters more than the limit: the first kPlayerNameMaxCharacters stay and "xyz" is
    // dropped, so the field equals the full row of Q.
    Type(std::string(kPlayerNameMaxCharacters, 'q') + "xyz");
    EXPECT_EQ(FieldText(), longest);
    CloseSettings(); // leaving the field by another tap ends the edit too
    EXPECT_EQ(run->datas().playerName(), longest);

    Restart();
    // On either button the main panel's labels are filled in. TextOf needs no tap point, so it can
    // read the name even under a gift.
    ASSERT_TRUE(run->RunUntil([&] { return Shown("StartButton") || Shown("ClaimButton"); }, 5));
    EXPECT_EQ(run->datas().playerName(), longest);
    EXPECT_EQ(TextOf("PlayerName"), longest);
    OpenSettings();
    EXPECT_EQ(FieldText(), longest);
}

// Escape ends the edit like Return does: the letters typed so far are stored, not thrown away, and
// the same press closes the popup.
TEST_F(SettingsScenario, TheBackKeyClosesThePopupAndKeepsTheNameBeingTyped) {
    OpenSettings();
    Type("yeti");
    PressKey(Engine::Key::Escape);
    ASSERT_TRUE(run->RunUntil([&] { return !ui().GetPopup<SettingsPopup>()->gameObject().activeSelf(); }, 2));
    EXPECT_EQ(run->datas().playerName(), "YETI");
    EXPECT_EQ(TextOf("PlayerName"), "YETI");
    OpenSettings();
    EXPECT_EQ(FieldText(), "YETI");
}

TEST_F(SettingsScenario, TheLongestNameOfTheWidestCapitalsFitsTheMainPanelAndTheVersusBanner) {
    // Compares the width of the laid-out text with its own rectangle, and an exact fit passes. The
    // named object and its text must exist, as neither is checked.
    const auto fits = [&](std::string_view name) {
        Engine::Text& text = *run->world().Find(name)->GetComponent<Engine::Text>();
        return text.layout().size.x <= text.rectTransform().rect().width;
    };
    OpenSettings();
    // W, Ш, Щ, Ж, Ю, Ω, Æ: the widest capitals of the Latin, Cyrillic and Greek alphabets.
    for (const char* letter : {"w", "\xD1\x88", "\xD1\x89", "\xD0\xB6", "\xD1\x8E", "\xCF\x89", "\xC3\xA6"}) {
        std::string typed;
        // Counts letters, not bytes: the limit is in characters, and a two-byte letter such as Ш
        // makes a string of twice as many bytes.
        for (std::size_t i = 0; i < kPlayerNameMaxCharacters; ++i)
            typed += letter;
        SCOPED_TRACE(typed);
        Type(typed);
        PressKey(Engine::Key::Return);
        EXPECT_TRUE(fits("PlayerName"));
    }
    CloseSettings();
    ASSERT_TRUE(run->TapWhenShown("StartButton"));
    run->Seconds(1);
    // The loop has ended, so the banner is measured with the last name alone, the row of Æ.
    EXPECT_EQ(TextOf("VsPlayerName"), run->datas().playerName());
    EXPECT_TRUE(fits("VsPlayerName"));
}

TEST_F(SettingsScenario, TheVibrationButtonSwitchesThePreferenceTheHapticsAndItsLabelAcrossRestarts) {
    // Each launch opens with what the one before left: on, tapped off; off, tapped on; on. The
    // last row has equal values and so ends the loop without a tap.
    struct Launch {
        bool atOpening;
        bool afterTap;
    } const launches[] = {{true, false}, {false, true}, {true, true}};
    for (std::size_t i = 0; i < std::size(launches); ++i) {
        const Launch& launch = launches[i];
        SCOPED_TRACE(i);
        // The fixture has made the first launch already.
        if (i > 0) Restart();
        OpenSettings();
        EXPECT_EQ(run->datas().isVibrationActive(), launch.atOpening);
        EXPECT_EQ(Engine::Haptics::enabled(), launch.atOpening);
        EXPECT_EQ(TextOf("VibrationButtonLabel"), launch.atOpening ? "VIBRATIONS: ON" : "VIBRATIONS: OFF");
        if (launch.afterTap == launch.atOpening) continue; // the last launch only looks
        ASSERT_TRUE(run->Tap("VibrationButton"));
        EXPECT_EQ(run->datas().isVibrationActive(), launch.afterTap);
        EXPECT_EQ(Engine::Haptics::enabled(), launch.afterTap);
        EXPECT_EQ(TextOf("VibrationButtonLabel"), launch.afterTap ? "VIBRATIONS: ON" : "VIBRATIONS: OFF");
        // The buttons' own click impulse follows the switch.
        Engine::Haptics::ClearRecord();
        // Two taps bring the sound back to where it was, so just the click impulses remain to be
        // checked: some recorded with the switch on, none with it off.
        ASSERT_TRUE(run->Tap("SoundButton"));
        ASSERT_TRUE(run->Tap("SoundButton"));
        EXPECT_EQ(Engine::Haptics::recorded().empty(), !launch.afterTap);
        CloseSettings();
    }
}

// Each button moves three things together: the stored preference, one mixer parameter (Master for
// sound, Music for music) and its label. Off is -80 dB and on is 0 dB.
TEST_F(SettingsScenario, TheSoundAndMusicButtonsSwitchTheirPreferenceTheMixerAndTheirLabel) {
    OpenSettings();
    EXPECT_EQ(TextOf("SoundButtonLabel"), "SOUND: ON");
    EXPECT_EQ(TextOf("MusicButtonLabel"), "MUSIC: ON");
    ASSERT_TRUE(run->Tap("SoundButton"));
    ASSERT_TRUE(run->Tap("MusicButton"));
    EXPECT_EQ(TextOf("SoundButtonLabel"), "SOUND: OFF");
    EXPECT_EQ(TextOf("MusicButtonLabel"), "MUSIC: OFF");
    EXPECT_FALSE(run->datas().isSoundActive());
    EXPECT_EQ(run->datas().musicVolume(), 0);
    EXPECT_EQ(Mixer("Master"), -80);
    EXPECT_EQ(Mixer("Music"), -80);
    CloseSettings();

    Restart();
    // Checked before the settings are opened: the launch itself has to apply the stored preference
    // to the mixer.
    EXPECT_EQ(Mixer("Master"), -80);
    OpenSettings();
    EXPECT_EQ(TextOf("SoundButtonLabel"), "SOUND: OFF");
    EXPECT_EQ(TextOf("MusicButtonLabel"), "MUSIC: OFF");
    ASSERT_TRUE(run->Tap("SoundButton"));
    ASSERT_TRUE(run->Tap("MusicButton"));
    EXPECT_EQ(Mixer("Master"), 0);
    EXPECT_EQ(Mixer("Music"), 0);
    EXPECT_EQ(TextOf("MusicButtonLabel"), "MUSIC: ON");
}

// Asks twice, once cancelled and once confirmed, so the single copy found at the end must come
// from the confirmed reset.
TEST_F(SettingsScenario, OnlyAConfirmedResetStartsOverAtLevelOneAndKeepsTheOldSaveAside) {
    PlayFarIn();
    OpenSettings();
    ASSERT_TRUE(run->TapWhenShown("ResetProgressButton"));
    ASSERT_TRUE(run->RunUntil([&] { return Shown("ResetConfirmButton"); }, 3)) << "no confirmation was asked";
    EXPECT_EQ(run->datas().levelProgression(), 7) << "the question alone reset the progress";

    ASSERT_TRUE(run->Tap("ResetCancelButton"));
    ASSERT_TRUE(run->RunUntil([&] { return !Shown("ResetConfirmButton"); }, 3));
    // Long enough for a reset or a save set off by the cancelled question to show up in memory or
    // on disk.
    run->Seconds(1.5f);
    EXPECT_EQ(run->datas().levelProgression(), 7);
    EXPECT_TRUE(ResetCopies().empty());

    // OpenSettings starts from the main panel, so cancelling has to lead back there.
    OpenSettings();
    ASSERT_TRUE(run->TapWhenShown("ResetProgressButton"));
    ASSERT_TRUE(run->TapWhenShown("ResetConfirmButton", 3));
    // The reset loads a level again, so both the level and the menu must be ready before the data
    // is read.
    ASSERT_TRUE(run->RunUntil([&] { return run->LevelReady() && Shown("StartButton"); }, 10));

    // Good until Restart below destroys this run; after that the data is fetched anew.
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
    // The fresh record is already on disk beside the copy, so the old values cannot return at the
    // next launch.
    EXPECT_EQ(Record(dataDir.path() / "product.sav").at("levelProgression"), 0);
    EXPECT_EQ(datas.bestStars().Of("Level7"), 0) << "the old game's stars stayed on the world strip";
    // The star file is moved, not copied: nothing is left under its own name until new stars are
    // earned.
    EXPECT_FALSE(std::filesystem::exists(dataDir.path() / BestStars::kFileName));
    EXPECT_EQ(ResetCopies(BestStars::kFileName).size(), 1u) << "the old game's stars were not kept aside";

    // The new game is what the next launch finds.
    Restart();
    ASSERT_TRUE(run->RunUntil([&] { return run->LevelReady(); }, 5));
    EXPECT_EQ(run->datas().levelProgression(), 0);
    EXPECT_EQ(run->datas().softCurrency(), 0u);
}

TEST_F(SettingsScenario, TheAboutPanelShowsTheVersionTheLicenceAndTheCredits) {
    OpenSettings();
    ASSERT_TRUE(run->TapWhenShown("AboutButton"));
    ASSERT_TRUE(run->RunUntil([&] { return Shown("AboutCloseButton"); }, 3));
    EXPECT_EQ(TextOf("AboutVersion"), std::string("FROSTSHOT ") + Content::kGameVersion);
    std::string lines;
    // Counts up from AboutLine0 and stops at the first number that is not found, so the lines must
    // be numbered without a gap. With no lines at all the text stays empty and the three searches
    // fail.
    for (int i = 0; run->world().Find("AboutLine" + std::to_string(i)); ++i)
        lines += TextOf("AboutLine" + std::to_string(i)) + "\n";
    EXPECT_NE(lines.find("MIT licence"), std::string::npos) << lines;
    EXPECT_NE(lines.find("DejaVu Sans Bold"), std::string::npos) << lines;
    EXPECT_NE(lines.find("CREDITS"), std::string::npos) << lines;
    ASSERT_TRUE(run->Tap("AboutCloseButton"));
    // Closing the panel leads to the main panel, not back to the settings popup.
    EXPECT_TRUE(run->RunUntil([&] { return !Shown("AboutCloseButton") && Shown("SettingsButton"); }, 3));
}

// Adds the path to the rating popup, which is reached through the settings' rate button. It keeps
// the same data directory, so counts add up over several openings within a test.
class RatingScenario : public SettingsScenario {
protected:
    RatingPopup& popup() { return *ui().GetPopup<RatingPopup>(); }
    // The settings' rate button: the settings go and the rating popup comes in their place.
    void OpenRating() {
        OpenSettings();
        ASSERT_TRUE(run->Tap("RateButton"));
        ASSERT_TRUE(run->RunUntil([&] { return Shown("LikeYesButton"); }, 3));
        EXPECT_FALSE(ui().GetPopup<SettingsPopup>()->gameObject().activeSelf());
        // The manager must name the rating popup as the active one: the settings popup that is
        // going may not clear or keep that place.
        EXPECT_EQ(ui().activePopup.get(), &popup());
    }
    void WaitUntilClosed() {
        ASSERT_TRUE(run->RunUntil([&] { return !popup().gameObject().activeSelf(); }, 2));
        // An active popup left set after closing would be a stale entry, so it is checked with
        // each closing.
        EXPECT_EQ(ui().activePopup.get(), nullptr);
    }
};

TEST_F(RatingScenario, TheFirstStepAsksForALikeAndTheSecondCountsTheAcceptanceToRate) {
    OpenRating();
    EXPECT_FALSE(popup().onRateStep());
    EXPECT_FALSE(Shown("RateYesButton"));
    ASSERT_TRUE(run->Tap("LikeYesButton"));
    ASSERT_TRUE(run->RunUntil([&] { return Shown("RateYesButton"); }, 1));
    EXPECT_TRUE(popup().onRateStep());
    EXPECT_FALSE(Shown("LikeYesButton"));
    EXPECT_TRUE(popup().starAnimation().IsPlaying());

    ASSERT_TRUE(run->Tap("RateYesButton"));
    EXPECT_FALSE(run->Tap("RateYesButton")); // one answer: the popup takes no more taps as it goes
    // Counted at the tap itself, before the popup has finished closing.
    EXPECT_EQ(run->datas().ratePromptShown(), 1);
    WaitUntilClosed();
    EXPECT_FALSE(popup().starAnimation().IsActive());

    // A second opening starts again on the first step; declining counts nothing.
    OpenRating();
    EXPECT_FALSE(popup().onRateStep());
    ASSERT_TRUE(run->Tap("LikeYesButton"));
    ASSERT_TRUE(run->TapWhenShown("RateLaterButton", 1));
    WaitUntilClosed();
    OpenRating();
    EXPECT_FALSE(popup().onRateStep());
    ASSERT_TRUE(run->Tap("LikeNoButton"));
    WaitUntilClosed();
    EXPECT_EQ(run->datas().ratePromptShown(), 1);
    run->Seconds(1.1f);
    // Searches the raw bytes instead of a decoded record, so it depends on the JSON being stored
    // as plain text with no space after the colon.
    EXPECT_NE(Testing::ReadBytes(dataDir.path() / "product.sav").find("\"ratePromptShown\":1"),
              std::string::npos);
}

TEST_F(RatingScenario, TheScreenStaysDimmedWhileTheRatingPopupTakesOverFromTheSettings) {
    // How much of the menu the popups' backdrops hide, over each other, as drawn now.
    const auto dim = [&] {
        // The share of the menu's light that gets through, multiplied down by each backdrop. Two
        // backdrops of alpha 0.5 let 0.5 * 0.5 = 0.25 through, a dimming of 0.75. The canvas
        // group's alpha counts too, as a fade works through it.
        float through = 1;
        for (Kestro::UI::AUIPopup* popup :
             std::initializer_list<Kestro::UI::AUIPopup*>{ui().GetPopup<SettingsPopup>(), &this->popup()})
            for (Engine::Image* image : popup->gameObject().GetComponentsInChildren<Engine::Image>())
                if (image->gameObject().name() == "Backdrop")
                    through *=
                        1 - image->color().a * Engine::CanvasGroup::EffectiveFor(image->gameObject()).alpha;
        return 1 - through;
    };
    OpenSettings();
    run->Seconds(0.5f);
    const float dimmed = dim();
    // Without real dimming here, the comparisons below would hold for a screen that was never
    // dark.
    ASSERT_GT(dimmed, 0.3f);
    ASSERT_TRUE(run->Tap("RateButton"));
    float lowest = dim();
    ASSERT_TRUE(run->RunUntil(
        [&] {
            // The condition doubles as the sampler: each time RunUntil asks, the lowest dimming so
            // far is kept, which catches a short bright gap.
            lowest = std::min(lowest, dim());
            return popup().CanClick() && Shown("LikeYesButton");
        },
        3));
    // Allows a dip of a twentieth: from 0.6 the dimming may fall to 0.57 during the change.
    EXPECT_GE(lowest, dimmed * 0.95f) << "the menu shows through between the two popups";
    EXPECT_NEAR(dim(), dimmed, 0.01f);

    // Closed, the rating popup lets the menu be seen again.
    ASSERT_TRUE(run->Tap("LikeNoButton"));
    WaitUntilClosed();
    EXPECT_EQ(dim(), 0);
}

TEST_F(RatingScenario, TheBackKeyAnswersForTheStepShownAndClosesThePopup) {
    // Both passes use the same run, so the second also shows that a popup closed by the back key
    // opens again. Neither step may count as an acceptance.
    for (const bool onRateStep : {false, true}) {
        SCOPED_TRACE(onRateStep ? "rate step" : "like step");
        OpenRating();
        if (onRateStep) {
            ASSERT_TRUE(run->Tap("LikeYesButton"));
            ASSERT_TRUE(run->RunUntil([&] { return Shown("RateYesButton"); }, 1));
        }
        PressKey(Engine::Key::Escape);
        WaitUntilClosed();
        EXPECT_TRUE(Shown("SettingsButton") || run->RunUntil([&] { return Shown("SettingsButton"); }, 1));
    }
    EXPECT_EQ(run->datas().ratePromptShown(), 0);
}

// Each case starts a run of its own, so an answer given to one prompt cannot affect the next. The
// table pairs each way out of the popup with what the prompt must do later.
TEST(RatingPromptScenario, ThePromptShowsThroughThePopupAndHearsEachAnswer) {
    enum class Outcome { Refused, Postponed, Accepted };
    struct Case {
        const char* name;
        bool rateStep;
        std::optional<const char*> button; // none: the back key
        Outcome outcome;
    } const cases[] = {
        {"not really", false, "LikeNoButton", Outcome::Refused},
        {"back on the first step", false, std::nullopt, Outcome::Refused},
        {"later", true, "RateLaterButton", Outcome::Postponed},
        {"back on the second step", true, std::nullopt, Outcome::Postponed},
        {"rate now", true, "RateYesButton", Outcome::Accepted},
    };
    constexpr std::int64_t kNow = 1'760'000'000, kHour = 3600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::int64_t now = kNow; // outlives the run, whose prompt reads it
        Testing::GameplayRun run;
        const auto shown = [&](std::string_view name) { return TapPoint(run.world(), name).has_value(); };
        ASSERT_TRUE(run.RunUntil([&] { return shown("StartButton") || shown("ClaimButton"); }, 5));
        if (shown("ClaimButton")) {
            ASSERT_TRUE(run.Tap("ClaimButton"));
        }
        Engine::RatingPrompt& prompt = *ApplicationManager::ratingPrompt();
        // The prompt reads now through this reference, so changing the variable moves its time
        // without playing hours of frames.
        prompt.SetWallClock([&] { return now; });
        // With no delay after launch the prompt may show at once.
        prompt.settings.delayAfterLaunchHours = 0;
        ASSERT_TRUE(prompt.TryShow());
        ASSERT_TRUE(run.RunUntil([&] { return shown("LikeYesButton"); }, 3));
        if (c.rateStep) {
            ASSERT_TRUE(run.Tap("LikeYesButton"));
            ASSERT_TRUE(run.RunUntil([&] { return shown("RateYesButton"); }, 1));
        }
        if (c.button) {
            ASSERT_TRUE(run.Tap(*c.button));
        } else {
            Engine::InputSystem::Of(run.world()).SetKey(Engine::Key::Escape, true);
            run.Frames(1);
            Engine::InputSystem::Of(run.world()).SetKey(Engine::Key::Escape, false);
        }
        RatingPopup& popup = *run.world().FindObjectOfType<UI::MainSceneUIManager>()->GetPopup<RatingPopup>();
        ASSERT_TRUE(run.RunUntil([&] { return !popup.gameObject().activeSelf(); }, 2));
        // Right after an answer, whichever it was, the prompt must keep quiet.
        EXPECT_FALSE(prompt.ShouldShow());
        now += 9 * kHour; // past the cool-down of a postponement
        // Nine hours on, only a postponed prompt is due again; a refusal and an acceptance both
        // hold.
        EXPECT_EQ(prompt.ShouldShow(), c.outcome == Outcome::Postponed);
        EXPECT_EQ(run.datas().ratePromptShown(), c.outcome == Outcome::Accepted ? 1 : 0);
    }
}

} // namespace
} // namespace Kestro
