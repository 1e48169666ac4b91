#include "platform/app/CommandLine.h"

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/storage/TempDirectory.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

TEST(CommandLineTest, AcceptsTheDocumentedOptions) {
    const auto result = ParseCommandLine({"--headless", "--frames", "120", "--seconds", "2.5", "--data-dir",
                                          "/tmp/x", "--seed", "7", "--size", "720x1280", "--offline"});
    ASSERT_TRUE(result.error.empty()) << result.error;
    const AppOptions& o = result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_TRUE(o.offline);
}

TEST(CommandLineTest, RefusesUnknownFlagsAndBadValues) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},         {"--frames"},      {"--frames", "-1"}, {"--frames", "12x"}, {"--seconds", "nan"},
        {"--seconds", "-3"}, {"--seed", "abc"}, {"--size", "540"},  {"--size", "0x960"}, {"--data-dir"},
    };
    for (const auto& line : bad)
        EXPECT_FALSE(ParseCommandLine(line).error.empty()) << line[0];
}

TEST(AppTest, TheEndOfARunIsAQuitThatRunsQuitHooksBeforeTeardown) {
    static std::vector<std::string> calls;
    struct Watcher : Component {
        void OnApplicationQuit() override { calls.push_back("quit"); }
        void OnDestroy() override { calls.push_back("destroy"); }
    };
    AppOptions options;
    options.headless = true;
    options.frames = 3;
    TempDirectory directory;
    options.dataDir = directory.path().string();
    App app(options);
    app.Start([](World& world, const AppOptions&) {
        world.SetBuildScenes({{"only", [](World& w) { w.CreateGameObject("w").AddComponent<Watcher>(); }}});
    });
    int frames = 0;
    while (app.Step())
        ++frames;
    EXPECT_EQ(frames + 1, 3);
    EXPECT_EQ(app.world().clock().frameCount(), 3u);
    app.Finish();
    EXPECT_EQ(calls, (std::vector<std::string>{"quit", "destroy"}));
}

TEST(CommandLineTest, VersionIsAskedForLikeHelp) {
    EXPECT_TRUE(ParseCommandLine({"--version"}).versionRequested);
    EXPECT_FALSE(ParseCommandLine({"--headless"}).versionRequested);
    EXPECT_NE(Usage("frostshot").find("--version"), std::string::npos);
}
