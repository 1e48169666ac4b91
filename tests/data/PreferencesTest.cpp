/*
 * Follows each preference from a JSON file through the engine's preference store into the data
 * object's fields, and on to the audio mixer or back to disk. A test leaves the file out or plants
 * one, then calls LoadDatas for the fields and LoadSettings before it looks at the mixer. Setters
 * change the fields and mark the data dirty; SaveDatas carries them into the file. What was saved
 * is checked by parsing the file's bytes, so a value that stopped in memory would not pass.
 */
#include "data/TestContent.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PreferenceFile.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Kestro {
namespace {

using Key = PlayerPrefDatas::PlayerPrefKey;
using Testing::ReadBytes;
using Testing::WriteBytes;

class PreferencesTest : public testing::Test {
protected:
    // Must stay declared before `datas`, which is bound to an object this member owns; members are
    // initialised in declaration order.
    Testing::TestContent content;
    GameDatas& datas = *content.datas;

    std::filesystem::path prefsFile() const { return content.directory.path() / "prefs.json"; }
    float Mixer(const char* parameter) const {
        // NaN equals nothing, so a parameter that GetFloat leaves unset fails every equality
        // check.
        float decibels = NAN;
        content.mixer.GetFloat(parameter, decibels);
        return decibels;
    }
    // Stores `text` as the preference file and loads the data from it.
    void LoadFrom(const std::string& text) {
        WriteBytes(prefsFile(), text);
        // The store is refreshed between the file and the fields; without this, LoadDatas would
        // see the store's earlier contents.
        Engine::Preferences::Load();
        datas.LoadDatas();
    }
};

TEST_F(PreferencesTest, AnEmptyStoreGivesTheDefaultsAndFullVolume) {
    datas.LoadDatas();
    datas.LoadSettings();
    const PlayerPrefDatas& prefs = datas.playerPrefDatas();
    EXPECT_TRUE(prefs.soundActive);
    EXPECT_TRUE(prefs.vibrationActive);
    EXPECT_EQ(prefs.musicVolume, 1.f);
    EXPECT_EQ(prefs.sfxVolume, 1.f);
    EXPECT_FALSE(prefs.enableOENotifications);
    EXPECT_TRUE(prefs.firstTimeOEPopup);
    EXPECT_EQ(Mixer("Master"), 0.f);
    EXPECT_EQ(Mixer("Music"), 0.f);
    EXPECT_EQ(Mixer("Sfx"), 0.f);
    EXPECT_FALSE(datas.dirty);
}

TEST_F(PreferencesTest, StoredValuesAreReadBoundedAndSentToTheMixerInDecibels) {
    // Flags count any non-zero integer as on, so 7 and 2 both read as true. The volume 3.5 lies
    // above the range and is held to 1.
    LoadFrom(R"({")" + std::string(Key::SoundActive) + R"(":0,")" + Key::VibrationActive + R"(":7,")" +
             Key::MusicVolume + R"(":0.5,")" + Key::SfxVolume + R"(":3.5,")" + Key::EnableOENotifications +
             R"(":2,")" + Key::FirstTimeOEPopup + R"(":0})");
    datas.LoadSettings();
    const PlayerPrefDatas& prefs = datas.playerPrefDatas();
    EXPECT_FALSE(prefs.soundActive);
    EXPECT_TRUE(prefs.vibrationActive);
    EXPECT_TRUE(prefs.enableOENotifications);
    EXPECT_FALSE(prefs.firstTimeOEPopup);
    EXPECT_EQ(prefs.sfxVolume, 1.f);
    EXPECT_EQ(Mixer("Master"), -80.f);
    // Half volume lands halfway between -80 and 0, not at the roughly -6 dB that 20*log10(0.5)
    // would give. Music keeps this level although the sound flag has put Master at -80.
    EXPECT_EQ(Mixer("Music"), -40.f);
    EXPECT_EQ(Mixer("Sfx"), 0.f);
}

TEST_F(PreferencesTest, ValuesOfTheWrongKindAndBrokenFilesFallBackToTheDefaults) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"string volume",
         R"({")" + std::string(Key::MusicVolume) + R"(":"loud",")" + Key::SfxVolume + R"(":-2.0})"},
        {"float for a flag", R"({")" + std::string(Key::SoundActive) + R"(":0.0})"},
        {"not JSON", "{\"muM46mbgv4674mblh353\": 0,"},
        {"deeply nested", std::string(10000, '[') + std::string(10000, ']')},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFrom(c.text);
        const PlayerPrefDatas& prefs = datas.playerPrefDatas();
        EXPECT_TRUE(prefs.soundActive);
        EXPECT_EQ(prefs.musicVolume, 1.f);
        // Only a lower bound, because the cases differ: -2.0 must not come through as negative,
        // while the others leave the default of 1.
        EXPECT_GE(prefs.sfxVolume, 0.f);
    }
    std::filesystem::remove(prefsFile());
    Engine::Preferences::Load();
    datas.LoadDatas();
    EXPECT_TRUE(datas.playerPrefDatas().vibrationActive);
}

TEST_F(PreferencesTest, ChangesReachTheStoreOnlyWithTheNextSaveAndNeverTheNotificationsKey) {
    datas.LoadDatas();
    datas.setIsVibrationActive(false);
    datas.setEnableOENotifications(true);
    EXPECT_TRUE(datas.dirty);
    // The setter has changed the field alone; the store gains the key during SaveDatas.
    EXPECT_FALSE(Engine::Preferences::HasKey(Key::VibrationActive));
    datas.SaveDatas();
    const Engine::PreferenceParseResult stored = Engine::ParsePreferences(ReadBytes(prefsFile()));
    ASSERT_TRUE(stored.ok) << stored.error;
    EXPECT_EQ(stored.values.at(Key::VibrationActive), Engine::PreferenceValue(0));
    EXPECT_EQ(stored.values.at(Key::SoundActive), Engine::PreferenceValue(1));
    EXPECT_EQ(stored.values.at(Key::MusicVolume), Engine::PreferenceValue(1.f));
    EXPECT_EQ(stored.values.at(Key::SfxVolume), Engine::PreferenceValue(1.f));
    EXPECT_EQ(stored.values.at(Key::FirstTimeOEPopup), Engine::PreferenceValue(1));
    // The setter above turned this flag on, yet it is left out of the file, although a load does
    // honour the key when present.
    EXPECT_EQ(stored.values.count(Key::EnableOENotifications), 0u);
}

TEST_F(PreferencesTest, AFailedPreferencesWriteKeepsTheDataDirtyUntilASaveGetsThrough) {
    datas.LoadDatas();
    // A folder where the temporary file must go makes the write fail, as a full disk would.
    std::filesystem::create_directory(Engine::AtomicTemporaryPath(prefsFile()));
    datas.setIsVibrationActive(false);
    Engine::Log::StartCapture();
    datas.SaveDatas();
    EXPECT_NE(Engine::Log::StopCapture().find("preferences not saved"), std::string::npos);
    EXPECT_TRUE(datas.dirty);
    // No file existed before, so a failed write must not leave a partial one under the real name.
    EXPECT_FALSE(std::filesystem::exists(prefsFile()));
    std::filesystem::remove(Engine::AtomicTemporaryPath(prefsFile()));
    // No setter runs before this retry: the dirty flag kept by the failed save is what makes it
    // write.
    datas.SaveDatas();
    EXPECT_FALSE(datas.dirty);
    const Engine::PreferenceParseResult stored = Engine::ParsePreferences(ReadBytes(prefsFile()));
    ASSERT_TRUE(stored.ok) << stored.error;
    EXPECT_EQ(stored.values.at(Key::VibrationActive), Engine::PreferenceValue(0));
}

} // namespace
} // namespace Kestro
