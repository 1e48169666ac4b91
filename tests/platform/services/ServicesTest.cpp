/*
 * Runs the engine's service classes without a real device, network or vendor SDK behind them and
 * checks what they record or report. Most are reached through static calls, so their state
 * outlives a single test; the tests therefore clear a record, reset the service or set a directory
 * before they count or read anything. Remote settings differ, being looked up per World. The last
 * test turns to the log itself, written by several threads at once.
 */
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/Haptics.h"
#include "platform/services/Network.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/SocialSdk.h"
#include "platform/services/TextResources.h"
#include "platform/storage/AssetDirectory.h"
#include "platform/storage/TempDirectory.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <vector>

using namespace Engine;

namespace {

class DeviceSpy : public HapticDevice {
public:
    // Keeps a reference to the caller's vector, because SetDevice takes the spy itself by
    // unique_ptr and the test still needs to read the list. The vector has to outlive the spy's
    // use.
    explicit DeviceSpy(std::vector<HapticType>& played) : m_played(played) {}
    void Play(HapticType type) override { m_played.push_back(type); }

private:
    std::vector<HapticType>& m_played;
};

} // namespace

TEST(HapticsTest, ImpulsesAreRecordedAndSentToTheDeviceOnlyWhileEnabled) {
    std::vector<HapticType> played;
    Haptics::SetDevice(std::make_unique<DeviceSpy>(played));
    Haptics::ClearRecord();
    Haptics::SetEnabled(true);
    Haptics::Play(HapticType::MediumImpact);
    Haptics::Play(HapticType::Success);
    // Failure is played while haptics are off, so it must be missing from both lists; Selection,
    // after switching on again, must follow Success directly.
    Haptics::SetEnabled(false);
    Haptics::Play(HapticType::Failure);
    EXPECT_FALSE(Haptics::enabled());
    Haptics::SetEnabled(true);
    Haptics::Play(HapticType::Selection);
    const std::vector<HapticType> expected{HapticType::MediumImpact, HapticType::Success,
                                           HapticType::Selection};
    EXPECT_EQ(Haptics::recorded(), expected);
    EXPECT_EQ(played, expected);
    // The spy refers to the local vector, so it is taken out before the test returns. The impulse
    // that follows brings the record from three entries to four.
    Haptics::SetDevice(nullptr);
    Haptics::Play(HapticType::LightImpact);
    EXPECT_EQ(Haptics::recorded().size(), 4u) << "without a device the impulse is still recorded";
    Haptics::ClearRecord();
    EXPECT_TRUE(Haptics::recorded().empty());
}

TEST(NetworkTest, OfflineRunsSeeNoNetworkAndOthersALocalOne) {
    for (bool offline : {true, false}) {
        TempDirectory dir;
        AppOptions options;
        options.headless = true;
        options.frames = 1;
        options.offline = offline;
        options.dataDir = dir.path().string();
        App app(options);
        // One empty scene and one headless frame are enough here; reachability is then read
        // between Start and Finish, while the app is up.
        app.Start([](World& world, const AppOptions&) { world.SetBuildScenes({{"empty", [](World&) {}}}); });
        EXPECT_EQ(Network::reachability(), offline ? NetworkReachability::NotReachable
                                                   : NetworkReachability::ReachableViaLocalAreaNetwork);
        app.Finish();
    }
}

TEST(AnalyticsTest, EventsAreRecordedInOrderWithTheirParameters) {
    Analytics::ClearRecord();
    Analytics::Initialize();
    EXPECT_TRUE(Analytics::initialized());
    Analytics::LogEvent("level_start", {{"level", "3"}});
    Analytics::LogEvent("level_end");
    // An ASSERT, because the lines below index entries 0 and 1 and would read past the end of a
    // shorter record.
    ASSERT_EQ(Analytics::recorded().size(), 2u);
    EXPECT_EQ(Analytics::recorded()[0].name, "level_start");
    EXPECT_EQ(Analytics::recorded()[0].parameters.at(0), (std::pair<std::string, std::string>{"level", "3"}));
    EXPECT_EQ(Analytics::recorded()[1].name, "level_end");
}

TEST(SocialSdkTest, InitialisationCompletesAtOnceAndActivationsCountAfterIt) {
    SocialSdk::Reset();
    SocialSdk::ActivateApp();
    EXPECT_EQ(SocialSdk::activationCount(), 0) << "nothing to report to before initialisation";
    // The callback activates the app, and the count is checked right after the call. It is 1 only
    // if the callback has already run and found the SDK initialised; the earlier activation adds
    // nothing.
    SocialSdk::Initialize([] { SocialSdk::ActivateApp(); });
    EXPECT_TRUE(SocialSdk::initialized());
    EXPECT_EQ(SocialSdk::activationCount(), 1);
}

TEST(RemoteSettingsTest, SubscribersHearEveryUpdateOfTheirWorldUntilTheyLeave) {
    World world, other;
    int heard = 0;
    Subscription id = RemoteSettings::Of(world).updated.Add([&] { ++heard; });
    RemoteSettings::Of(world).NotifyUpdated();
    RemoteSettings::Of(other).NotifyUpdated();
    RemoteSettings::Of(world).NotifyUpdated();
    id.Reset();
    RemoteSettings::Of(world).NotifyUpdated();
    // Of the four notifications, the second goes to the other world and the fourth comes after the
    // subscription was reset, which leaves two.
    EXPECT_EQ(heard, 2);
}

TEST(TextResourcesTest, ReadsTheNamedTextFromTheAssetDirectory) {
    TempDirectory dir;
    AssetDirectory::Set(dir.path());
    // Binary mode stops the stream from translating line ends, and the temporary stream closes at
    // the end of the statement, so the file is complete before Load.
    std::ofstream(dir / "nicknames.txt", std::ios::binary) << "FROSTY\nBLIZZ\r\n\n";
    EXPECT_EQ(TextResources::Load("nicknames"), "FROSTY\nBLIZZ\r\n\n") << "bytes come back as they are";
}

TEST(TextResourcesTest, MissingOversizedOrOutsideResourcesReadAsEmptyWithAWarning) {
    TempDirectory dir;
    // The asset root is a subdirectory, so "../secret" names a file that does exist. An empty
    // result then shows that it was refused, not that it was absent.
    AssetDirectory::Set(dir / "assets");
    std::filesystem::create_directory(dir / "assets");
    std::ofstream(dir / "secret.txt") << "outside the assets";
    std::ofstream(dir / "assets" / "huge.txt") << std::string(TextResources::kMaxBytes + 1, 'h');
    Log::SetLevel(LogLevel::Warning);
    for (const char* name : {"missing", "huge", "../secret", "/etc/passwd", "", ".."}) {
        // Each name gets its own capture, so a warning for one cannot stand in for a missing
        // warning for another.
        Log::StartCapture();
        EXPECT_EQ(TextResources::Load(name), "") << name;
        EXPECT_NE(Log::StopCapture().find("warning: text resource"), std::string::npos) << name;
    }
    Log::SetLevel(LogLevel::Error);
}

TEST(LogTest, LinesWrittenFromSeveralThreadsAtOnceAreKeptWhole) {
    // The sound device opens beside the frames and may report while the game logs.
    constexpr int kThreads = 4, kLines = 500;
    Log::StartCapture();
    {
        // A jthread joins when destroyed, so leaving this block waits for the four writers before
        // the capture is stopped.
        std::vector<std::jthread> writers;
        for (int t = 0; t < kThreads; ++t)
            writers.emplace_back([t] {
                for (int i = 0; i < kLines; ++i)
                    Log::Error("writer ", t, " line ", i);
            });
    }
    std::istringstream captured(Log::StopCapture());
    int lines = 0;
    for (std::string line; std::getline(captured, line); ++lines)
        EXPECT_EQ(line.rfind("error: writer ", 0), 0u) << line;
    // Two lines run together would lower the count below 4 * 500 = 2000, and a split one would
    // raise it or fail the prefix check.
    EXPECT_EQ(lines, kThreads * kLines);
}
