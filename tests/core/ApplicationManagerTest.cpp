/*
 * Runs the application manager in a small world and judges it mostly by what reaches the disk. A
 * test boots the manager over shared test content, lets it load, changes a balance or a setting
 * and then moves the clock. A change marks the data dirty and starts a save time of one second;
 * the save also comes on pause, quit and destruction. The manager is reached through static calls,
 * so tests put back the clock source, network, haptics and time scale they change.
 */
#include "core/ApplicationManager.h"

#include "core/GameAssets.h"
#include "core/GameConfig.h"
#include "core/UtcClock.h"
#include "data/GameDatas.h"
#include "data/SaveFile.h"
#include "data/TestContent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/services/Haptics.h"
#include "platform/services/Network.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveStream.h"
#include "support/AdvanceSeconds.h"

#include <gtest/gtest.h>

namespace Kestro {
namespace {

using Testing::ReadBytes;
using Testing::TestContent;

constexpr double kFrame = 1.0 / 60;

// Records what the application manager had done by the time an ordinary component was created and started.
class Probe : public Engine::Component {
public:
    bool configReadyAtCreate = false;
    std::uint64_t coinsAtStart = 0;
    // The first condition guards the second: the configuration is only asked for once a manager
    // exists.
    void OnCreate() override {
        configReadyAtCreate =
            ApplicationManager::isInitialized() && ApplicationManager::config().isInitialized();
    }
    // Reads the balance at the first start, which shows the saved value only if the manager has
    // loaded by then.
    void OnStart() override { coinsAtStart = ApplicationManager::datas().softCurrency(); }
};

class ApplicationManagerTest : public testing::Test {
protected:
    // Declared before the world, so it is destroyed after it: a manager that saves while the world
    // goes down still finds its data and its save path.
    TestContent content;
    Engine::World world;

    // Puts a manager on an object of its own, sharing the fixture's data, so a test can change the
    // data or the configuration from outside and the manager works on the same objects.
    ApplicationManager& Boot() {
        return world.CreateGameObject("ApplicationManager")
            .AddComponent<ApplicationManager>(content.config, content.assets, content.datas);
    }
    // The save is an encoded string stream, so its bytes are decoded before a test looks for JSON
    // in them. The preferences file below is read as it stands.
    std::string SavedJson() {
        std::string text;
        Engine::DecodeStringStream(ReadBytes(content.savePath()), text);
        return text;
    }
    static std::string PreferencesJson() { return ReadBytes(Engine::Preferences::filePath()); }
    // Reachability and haptics belong to the process rather than to a world, so a value left here
    // would carry over into the next test.
    void TearDown() override {
        Engine::Network::SetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Engine::Haptics::SetEnabled(true);
    }
};

TEST_F(ApplicationManagerTest, CreatesAndLoadsBeforeEveryOtherComponentOfTheScene) {
    SavedDatas onDisk;
    onDisk.softCurrency = 42;
    SaveFile(content.savePath()).Write(onDisk);
    // The probe is added before the manager, yet must find it ready. The batch holds back creation
    // until both are there, so the manager's place in the order decides and not the order of these
    // calls.
    world.BeginBatch();
    Probe& probe = world.CreateGameObject("Probe").AddComponent<Probe>();
    Boot();
    world.EndBatch();
    EXPECT_TRUE(probe.configReadyAtCreate);
    world.Frame(kFrame);
    EXPECT_EQ(probe.coinsAtStart, 42u);
}

TEST_F(ApplicationManagerTest, TheLoadRoutineCountsTheSessionAppliesSettingsAndLeavesTheDataClean) {
    content.config->application.targetFrameRate = 30;
    // Gives one item of the second category a type that does not match its category. The load has
    // to bring it back to TYPE2.
    content.assets->unlockableContentInfoArray[1].unlockableContentArray[2].unlockableContentType =
        UnlockableContentType::TYPE3;
    Engine::Preferences::SetInt(PlayerPrefDatas::PlayerPrefKey::VibrationActive, 0);
    Engine::Preferences::SetFloat(PlayerPrefDatas::PlayerPrefKey::MusicVolume, 0.5f);
    // A launch on the day of the last one changes no launch time, so only the session count could dirty the
    // data.
    const std::uint32_t now = 1'800'000'000u;
    UtcClock::SetSource([now] { return static_cast<std::int64_t>(now); });
    SavedDatas onDisk;
    onDisk.firstApplicationLaunchTime = onDisk.lastApplicationLaunchTime = now;
    SaveFile(content.savePath()).Write(onDisk);
    Boot();
    world.Frame(kFrame);
    EXPECT_FALSE(Engine::Haptics::enabled());
    // The settings are already applied after the first frame, while the session is counted only in
    // the second. Code that needs the count cannot rely on it after a single frame.
    EXPECT_EQ(content.datas->sessionCount(), 0u);
    world.Frame(kFrame);
    UtcClock::ResetSource();
    EXPECT_EQ(content.datas->sessionCount(), 1u);
    EXPECT_FALSE(content.datas->dirty);
    EXPECT_EQ(content.assets->unlockableContentInfoArray[1].unlockableContentArray[2].unlockableContentType,
              UnlockableContentType::TYPE2);
    EXPECT_EQ(Engine::Application::targetFrameRate(), 30);
    // The physics step follows the configured frame rate: 30 frames a second give a step of 1/30
    // s.
    EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), 1.f / 30);
    EXPECT_TRUE(ApplicationManager::utcInitialized());
    float music = 0;
    ASSERT_TRUE(content.mixer.GetFloat("Music", music));
    // A stored volume of 0.5 reaches the mixer as -40. The usual 20 x log10(0.5) would give about
    // -6, so the scale here is not that one.
    EXPECT_FLOAT_EQ(music, -40.f);
}

TEST_F(ApplicationManagerTest, TwoCurrencyOperationsWithinASecondWriteOnceASecondAfterTheFirst) {
    Boot();
    TestSupport::AdvanceSeconds(world, 0.1);
    ApplicationManager::AddSoftCurrency(10);
    TestSupport::AdvanceSeconds(world, 0.5);
    ApplicationManager::AddSoftCurrency(5);
    TestSupport::AdvanceSeconds(world,
                                0.4); // 0.9 s after the first request: the second did not move the time
    // No file at 0.9 s also shows that neither the start nor the first gain wrote early. The one
    // write at about 1 s then carries both gains, 10 + 5 = 15.
    EXPECT_FALSE(std::filesystem::exists(content.savePath()));
    TestSupport::AdvanceSeconds(world, 0.2);
    // The comma belongs to the search text: without it a balance of 150 would match as well.
    EXPECT_NE(SavedJson().find("\"softCurrency\":15,"), std::string::npos);
    EXPECT_FALSE(content.datas->dirty);
}

TEST_F(ApplicationManagerTest, TheSaveTimeRunsOnUnscaledTime) {
    Boot();
    TestSupport::AdvanceSeconds(world, 0.1);
    // Stops scaled time altogether, so a save time counted in scaled seconds would never run out.
    Engine::Time::setTimeScale(0);
    ApplicationManager::AddHardCurrency(3);
    TestSupport::AdvanceSeconds(world, 1.1);
    Engine::Time::setTimeScale(1);
    EXPECT_NE(SavedJson().find("\"hardCurrency\":3,"), std::string::npos);
}

// Gains every 0.3 s for 10 s: each is on disk within a second (and a frame) of the moment it was made,
// however many follow it, and the timed saves come no more often than twice a second.
TEST_F(ApplicationManagerTest, AStreamOfGainsReachesTheDiskWithinASecondOfEach) {
    Boot();
    TestSupport::AdvanceSeconds(world, 0.1);
    // Writes out what the start changed, so the saves seen below come from the gains alone.
    content.datas->SaveDatas();
    // One gain: when it was made, the balance it led to, and when that balance was first seen on
    // disk. -1 stands for not yet.
    struct Gain {
        double at;
        std::uint64_t balance;
        double onDiskAt = -1;
    };
    std::vector<Gain> gains;
    std::vector<double> writes;
    std::uint64_t lastOnDisk = 0;
    const double start = world.clock().unscaledTime();
    // Twelve seconds of frames: ten with gains and two more for the last save to land.
    for (int frame = 0; frame < 12 * 60; ++frame) {
        const double now = world.clock().unscaledTime() - start;
        // Gain number n falls due at 0.3 x n seconds. With three made, the next comes at the first
        // frame from 0.9 s on, so the gains run from 0 to 9.9 s and make 34.
        if (now < 10 && now >= 0.3 * static_cast<double>(gains.size())) {
            ApplicationManager::AddSoftCurrency(1);
            gains.push_back({now, content.datas->softCurrency()});
        }
        world.Frame(kFrame);
        SavedDatas onDisk;
        SaveFile(content.savePath()).Load(onDisk);
        const double after = world.clock().unscaledTime() - start;
        // A write is noticed by a changed balance. This works because each gain raises the
        // balance, so two saves with gains between them never look alike.
        if (onDisk.softCurrency != lastOnDisk) writes.push_back(after);
        lastOnDisk = onDisk.softCurrency;
        // Balances only grow here, so a later one on disk contains the earlier gains: a file that
        // reads 5 settles gains 1 to 5 in one go.
        for (Gain& gain : gains)
            if (gain.onDiskAt < 0 && onDisk.softCurrency >= gain.balance) gain.onDiskAt = after;
    }
    ASSERT_EQ(gains.size(), 34u);
    for (const Gain& gain : gains) {
        ASSERT_GE(gain.onDiskAt, 0) << "the gain at " << gain.at << " s never reached the disk";
        // The extra 0.05 s is three frames, as a save can only happen on a frame and is seen after
        // it.
        EXPECT_LE(gain.onDiskAt - gain.at, ApplicationManager::kSaveDelaySeconds + 0.05)
            << "the gain at " << gain.at << " s";
    }
    // The small allowance takes up rounding in the added frame times.
    for (std::size_t i = 1; i < writes.size(); ++i)
        EXPECT_GE(writes[i] - writes[i - 1], 0.5 - 1e-6)
            << "writes at " << writes[i - 1] << " and " << writes[i];
}

// Where the clock runs ahead of the wall, a due save waits for the wall clock; a pause or the quit does not.
TEST_F(ApplicationManagerTest, ASaveHeldByTheWallClockStaysDueAndAPauseOrTheQuitWritesIt) {
    ApplicationManager& manager = Boot();
    // An hour between saves is far more than the test takes, so any timed save after the first is
    // held back.
    manager.setLeastWallSecondsBetweenSaves(3600);
    TestSupport::AdvanceSeconds(world, 0.1);
    ApplicationManager::AddSoftCurrency(10);
    TestSupport::AdvanceSeconds(world, 1.1);
    EXPECT_NE(SavedJson().find("\"softCurrency\":10,"), std::string::npos) << "the first save is not held";
    ApplicationManager::AddSoftCurrency(5);
    TestSupport::AdvanceSeconds(world, 5);
    EXPECT_NE(SavedJson().find("\"softCurrency\":10,"), std::string::npos);
    // A held save must leave the data dirty, or the gain would count as written and be lost.
    EXPECT_TRUE(content.datas->dirty);
    manager.setLeastWallSecondsBetweenSaves(0); // as if the wall clock had caught up
    world.Frame(kFrame);
    EXPECT_NE(SavedJson().find("\"softCurrency\":15,"), std::string::npos) << "the held save comes unasked";
    manager.setLeastWallSecondsBetweenSaves(3600);
    ApplicationManager::AddSoftCurrency(2);
    TestSupport::AdvanceSeconds(world, 2);
    // The hour is in force again, so only the pause can have written 10 + 5 + 2 = 17. The quit
    // further down does the same for 18.
    world.ApplicationPause(true);
    EXPECT_NE(SavedJson().find("\"softCurrency\":17,"), std::string::npos);
    world.ApplicationPause(false);
    ApplicationManager::AddSoftCurrency(1);
    TestSupport::AdvanceSeconds(world, 2);
    world.ApplicationQuit();
    EXPECT_NE(SavedJson().find("\"softCurrency\":18,"), std::string::npos);
    EXPECT_FALSE(content.datas->dirty);
}

TEST_F(ApplicationManagerTest, CurrencyOperationsRaiseTheNewBalanceAndNeverWrap) {
    Boot();
    TestSupport::AdvanceSeconds(world, 0.1);
    std::vector<std::uint64_t> soft, hard;
    auto softId = ApplicationManager::onSoftChange.In(world).Add([&](std::uint64_t v) { soft.push_back(v); });
    auto hardId = ApplicationManager::onHardChange.In(world).Add([&](std::uint64_t v) { hard.push_back(v); });
    // Adding nothing still counts as an operation: it marks the data dirty, starts the full second
    // before a save and raises the event with the unchanged balance.
    content.datas->dirty = false;
    ApplicationManager::AddSoftCurrency(0);
    EXPECT_TRUE(content.datas->dirty);
    EXPECT_FLOAT_EQ(ApplicationManager::timeBeforeSave(), 1.f);
    ApplicationManager::AddSoftCurrency(100);
    ApplicationManager::RemoveSoftCurrency(30);
    // Taking 500 from 70 stops at 0, where unsigned arithmetic would wrap to a huge balance. At
    // the other end, adding 1 to the largest value leaves it as it is.
    ApplicationManager::RemoveSoftCurrency(500);
    ApplicationManager::AddSoftCurrency(UINT64_MAX);
    ApplicationManager::AddSoftCurrency(1);
    ApplicationManager::AddHardCurrency(2);
    ApplicationManager::RemoveHardCurrency(3);
    // One entry for each call, in order, even where the balance stays the same, as in the last
    // two.
    EXPECT_EQ(soft, (std::vector<std::uint64_t>{0, 100, 70, 0, UINT64_MAX, UINT64_MAX}));
    EXPECT_EQ(hard, (std::vector<std::uint64_t>{2, 0}));
}

TEST_F(ApplicationManagerTest, PausingWritesAtOnceAndLogsTheFlag) {
    Boot();
    TestSupport::AdvanceSeconds(world, 0.1);
    ApplicationManager::AddSoftCurrency(7);
    // The capture needs the lower level so that the line on the pause gets through; the level goes
    // back to Error right after.
    Engine::Log::SetLevel(Engine::LogLevel::Info);
    Engine::Log::StartCapture();
    world.ApplicationPause(true);
    const std::string log = Engine::Log::StopCapture();
    Engine::Log::SetLevel(Engine::LogLevel::Error);
    EXPECT_NE(log.find("OnApplicationPause : True"), std::string::npos);
    const std::string saved = SavedJson();
    EXPECT_NE(saved.find("\"softCurrency\":7,"), std::string::npos);
    // A zero quit time must not be in the file: pausing stamps it, since the application may not
    // come back from a pause.
    EXPECT_EQ(saved.find("\"lastApplicationQuitTime\":0,"), std::string::npos);
}

TEST_F(ApplicationManagerTest, QuittingAndDestructionWriteTheDirtyData) {
    Boot();
    TestSupport::AdvanceSeconds(world, 0.1);
    world.ApplicationQuit();
    EXPECT_NE(SavedJson().find("\"sessionCount\":1,"), std::string::npos);
    // Changed after the quit has already written, so only the destruction of the manager can bring
    // this value to the disk.
    content.datas->setKeyCount(2);
    world.Shutdown();
    EXPECT_NE(SavedJson().find("\"keyCount\":2,"), std::string::npos);
    EXPECT_FALSE(ApplicationManager::isInitialized());
}

TEST_F(ApplicationManagerTest, ASecondManagerDestroysItselfAndLeavesTheFirstInCharge) {
    ApplicationManager& first = Boot();
    Engine::GameObject& second = world.CreateGameObject("Second");
    second.AddComponent<ApplicationManager>(content.config, content.assets, content.datas);
    TestSupport::AdvanceSeconds(world, 0.1);
    EXPECT_EQ(ApplicationManager::singleton(), &first);
    // The whole object goes, not just the component, so the reference above must not be used after
    // the time has advanced.
    EXPECT_EQ(world.Find("Second"), nullptr);
}

TEST_F(ApplicationManagerTest, RewardAvailabilityFollowsTheNetworkWithinASecond) {
    ApplicationManager& manager = Boot();
    manager.SetRewardedAvailable(true);
    std::vector<bool> announced;
    auto id = ApplicationManager::onRewardedVideoAvailabilityChange.In(world).Add(
        [&](bool v) { announced.push_back(v); });
    // One announcement in this time, not one for each check: the event is raised on a change only.
    TestSupport::AdvanceSeconds(world, 1.1);
    EXPECT_EQ(announced, std::vector<bool>{true});
    Engine::Network::SetReachability(Engine::NetworkReachability::NotReachable);
    // The question is answered from the network at once, while the event follows at the next
    // check, up to a second later.
    EXPECT_FALSE(ApplicationManager::canWatchRewardedVideo());
    TestSupport::AdvanceSeconds(world, 1.1);
    EXPECT_EQ(announced, (std::vector<bool>{true, false}));
}

// What a player earns or chooses reaches the file within a second, with no other save to carry it.
struct KeptChange {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything. They work on
    // the data passed in or go through the manager's static calls.
    void (*change)(GameDatas&);
    const char* saved;          // a piece of the record's JSON text once written
    bool inPreferences = false; // the device settings' file rather than the save
};

// GoogleTest calls this to name the parameter in its messages; without it the struct would be
// printed as raw bytes.
void PrintTo(const KeptChange& kept, std::ostream* out) {
    *out << kept.name;
}

class ApplicationManagerKeepsTest : public ApplicationManagerTest,
                                    public testing::WithParamInterface<KeptChange> {};

TEST_P(ApplicationManagerKeepsTest, TheChangeReachesTheFileWithinASecond) {
    // A fixed time makes the gift date predictable. Its case looks for the leading digits
    // 170000000, so the last digit of the written date is left open.
    UtcClock::SetSource([] { return std::int64_t{1'700'000'000}; });
    Boot();
    TestSupport::AdvanceSeconds(world, 0.1);
    content.datas->SaveDatas(); // what the start changed, so only the change below is pending
    // Waits out any save time still running from the start, which could otherwise carry the change
    // to disk and hide a setter that asks for no save.
    TestSupport::AdvanceSeconds(world, ApplicationManager::kSaveDelaySeconds + 0.1);
    ASSERT_FALSE(content.datas->dirty);
    GetParam().change(*content.datas);
    TestSupport::AdvanceSeconds(world, ApplicationManager::kSaveDelaySeconds + 0.05);
    UtcClock::ResetSource();
    const std::string written = GetParam().inPreferences ? PreferencesJson() : SavedJson();
    EXPECT_NE(written.find(GetParam().saved), std::string::npos) << written;
    EXPECT_FALSE(content.datas->dirty);
}

// Each case gives a name, a change and the text it must leave. The name becomes part of the test's
// name, so it has to be unique and made of letters and digits. Some texts span several fields and
// so depend on the order in which the record is written. The two item cases also show that
// unlocking adds to the list while wearing does not: item 3 joins 0, but item 1 is worn with the
// list still at [0].
INSTANTIATE_TEST_SUITE_P(
    Gains, ApplicationManagerKeepsTest,
    testing::Values(
        KeptChange{"WonLevel",
                   [](GameDatas& d) {
                       d.setLevelProgression(4);
                       d.setTotalLevelDoneCount(9);
                   },
                   "\"levelProgression\":4,\"postGameLevelDoneCount\":0,\"totalLevelDoneCount\":9,"},
        KeptChange{"Keys", [](GameDatas& d) { d.setKeyCount(2); }, "\"keyCount\":2,"},
        KeptChange{"Name", [](GameDatas& d) { d.setPlayerName("ANNA"); }, "\"playerName\":\"ANNA\","},
        KeptChange{"GiftDate", [](GameDatas& d) { d.UpdateLastDailyGiftDate(); },
                   "\"lastDailyGiftDate\":170000000"},
        KeptChange{"GaugeFill", [](GameDatas& d) { d.setLevelGiftProgression(0.5f); },
                   "\"levelGiftProgression\":0.5,"},
        KeptChange{"UnlockedItem", [](GameDatas& d) { d.UnlockContent(1, 3); },
                   "{\"currentUnlockableContentID\":0,\"unlockedContentList\":[0,3]}"},
        KeptChange{"WornItem", [](GameDatas& d) { d.SetCurrentUnlockableContent(2, 1); },
                   "{\"currentUnlockableContentID\":1,\"unlockedContentList\":[0]}]"},
        KeptChange{"Coins", [](GameDatas&) { ApplicationManager::AddSoftCurrency(12); },
                   "\"softCurrency\":12,"},
        KeptChange{"HardCurrency", [](GameDatas&) { ApplicationManager::AddHardCurrency(3); },
                   "\"hardCurrency\":3,"},
        KeptChange{"SoundSwitch", [](GameDatas& d) { d.setIsSoundActive(false); },
                   "\"muM46mbgv4674mblh353\": 0", true},
        KeptChange{"VibrationSwitch", [](GameDatas& d) { d.setIsVibrationActive(false); },
                   "\"kb457hfj343jbj3535l2\": 0", true},
        KeptChange{"MusicVolume", [](GameDatas& d) { d.setMusicVolume(0); },
                   "\"387649jvukg3563jv2gvhjkh\": 0.0", true}),
    [](const testing::TestParamInfo<KeptChange>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Kestro
