/*
 * Follows the path from argument strings to a running game. ParseCommandLine turns a list of
 * strings into options plus an error text that is empty on success, and App takes such options
 * through Start, Step and Finish, or through all of them at once in Main. The App tests run
 * headless for a small number of frames, so they need no window and end by themselves. Their data
 * goes to a temporary directory.
 */
#include "platform/app/CommandLine.h"

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/TempDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

TEST(CommandLineTest, AcceptsTheDocumentedOptions) {
    const auto result = ParseCommandLine({"--headless", "--frames", "120", "--seconds", "2.5", "--data-dir",
                                          "/tmp/x", "--seed", "7", "--size", "720x1280", "--offline",
                                          "--resolution-scale", "0.6", "--stats", "--time-ui"});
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
    EXPECT_FLOAT_EQ(*o.resolutionScale, 0.6f);
    EXPECT_TRUE(o.stats);
    EXPECT_TRUE(o.timeUI);
}

TEST(CommandLineTest, RefusesUnknownFlagsAndBadValues) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "-1"},
        {"--frames", "12x"},
        {"--seconds", "nan"},
        {"--seconds", "-3"},
        {"--seed", "abc"},
        {"--size", "540"},
        {"--size", "0x960"},
        {"--data-dir"},
        {"--resolution-scale", "0.2"},
        {"--resolution-scale", "1.5"},
        {"--resolution-scale", "nan"},
        {"--resolution-scale"},
        {"--time-ui"}, // it measures for --stats alone
    };
    // A failure prints only the flag, so rows that share one, such as those for --frames, have to
    // be told apart by hand.
    for (const auto& line : bad)
        EXPECT_FALSE(ParseCommandLine(line).error.empty()) << line[0];
}

TEST(AppTest, TheEndOfARunIsAQuitThatRunsQuitHooksBeforeTeardown) {
    // Static because the member functions of a local class cannot use automatic variables of the
    // function around it.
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
    // Step returns false from the call that runs the last frame. With frames = 3 it answers true,
    // true, false, so the loop counts 2 while the clock has counted 3.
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

TEST(AppTest, TheGamesIdentityReachesTheRunAndNamesTheFoldersOfItsData) {
    TempDirectory directory;
    std::vector<std::string> args = {"game", "--headless", "--frames",
                                     "1",    "--data-dir", (directory.path() / "data").string()};
    // The pointers aim into the strings of args, so args must stay alive and unchanged until Main
    // returns.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    const AppIdentity identity{.title = "A Title",
                               .organization = "Maker",
                               .application = "Thing",
                               .launchStampVariable = "THING_LAUNCH_NS"};
    AppIdentity seen;
    const int code = App::Main(static_cast<int>(argv.size()), argv.data(), identity,
                               [&](World& world, const AppOptions& options) {
                                   // Copied out, because the checks run after Main has returned
                                   // and its options may be gone.
                                   seen = options.identity;
                                   world.SetBuildScenes({{"only", [](World&) {}}});
                               });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(seen.title, "A Title");
    EXPECT_EQ(seen.organization, "Maker");
    EXPECT_EQ(seen.application, "Thing");
    EXPECT_EQ(seen.launchStampVariable, "THING_LAUNCH_NS");

    const char* previous = std::getenv("XDG_DATA_HOME");
    // The value is copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string kept = previous ? previous : "";
    ::setenv("XDG_DATA_HOME", directory.path().c_str(), 1);
    const std::filesystem::path folder = DataDirectory::PlatformDefault("Maker", "Thing");
    // Restored before the check, and unset rather than left empty if it was not set, so other
    // tests see the environment they started with.
    previous ? ::setenv("XDG_DATA_HOME", kept.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    // Both sides are made canonical because the temporary path may contain links; the weak form
    // also accepts a folder that does not exist.
    EXPECT_EQ(std::filesystem::weakly_canonical(folder),
              std::filesystem::weakly_canonical(directory.path() / "Maker" / "Thing"));
}
