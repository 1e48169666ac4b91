#include "platform/input/InputScript.h"

#include "platform/app/App.h"
#include "platform/core/Errors.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/storage/TempDirectory.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

std::string RefusalOf(const std::string& text) {
    try {
        InputScript::Parse(text, "test.json");
    } catch (const DataError& error) {
        return error.what();
    }
    return "";
}

TEST(InputScriptTest, RefusesScriptsThatBreakTheFormatNamingTheEventAndTheProblem) {
    struct Case {
        std::string text;
        std::string message; // a part of the refusal
    };
    const std::string down = R"({"at": 0, "touch": "down", "x": 1, "y": 2})";
    const std::vector<Case> cases = {
        {R"([])", "must be an object"},
        {R"({"events": 3})", "\"events\" must be a list"},
        {R"({})", "\"events\" must be a list"},
        {R"({"events": [], "extra": 1})", "unknown field 'extra'"},
        {R"({"events": [)", "not valid JSON"},
        {R"({"events": [5]})", "event 0: an event must be an object"},
        {R"({"events": [{"at": 0}]})", "event 0: an event has exactly one of"},
        {R"({"events": [{"at": 0, "key": "a", "touch": "down", "x": 1, "y": 1}]})",
         "event 0: an event has exactly one of"},
        {R"({"events": [{"at": 0, "touch": "drag", "x": 1, "y": 1}]})",
         "event 0: touch \"drag\" is not one of"},
        {R"({"events": [{"at": 0, "touch": 1, "x": 1, "y": 1}]})", "event 0: \"touch\" must be a text"},
        {R"({"events": [{"at": 0, "touch": "down", "x": 1}]})", "event 0: missing \"y\""},
        {R"({"events": [{"at": 0, "touch": "down", "x": "1", "y": 1}]})", "event 0: \"x\" must be a number"},
        {R"({"events": [{"at": 0, "key": "a"}, {"at": 0, "touch": "down", "x": 1e999, "y": 1}]})",
         "event 1: not valid JSON"},
        {R"({"events": [{"at": 0, "touch": "down", "x": 1e300, "y": 1}]})",
         "event 0: \"x\" is 1e+300, outside"},
        {R"({"events": [{"touch": "down", "x": 1, "y": 1}]})", "event 0: missing \"at\""},
        {R"({"events": [{"at": -1, "touch": "down", "x": 1, "y": 1}]})", "event 0: \"at\" is -1, outside"},
        {R"({"events": [{"at": true, "key": "a"}]})", "event 0: \"at\" must be a number"},
        {R"({"events": [)" + down +
             R"(, {"at": 2, "touch": "move", "x": 1, "y": 1}, {"at": 1, "touch": "up", "x": 1, "y": 1}]})",
         "event 2: \"at\" 1 comes before the previous event's 2"},
        {R"({"events": [{"at": 0, "touch": "move", "x": 1, "y": 1}]})",
         "event 0: touch \"move\" without a touch \"down\""},
        {R"({"events": [{"at": 0, "touch": "up", "x": 1, "y": 1}]})", "event 0: touch \"up\" without"},
        {R"({"events": [)" + down + "," + down + "]}",
         "event 1: touch \"down\" while the touch of event 0 is still down"},
        {R"({"events": [{"at": 0, "touch": "down", "x": 1, "y": 1, "hold": 1}]})",
         "event 0: unknown field 'hold'"},
        {R"({"events": [{"at": 0, "key": "a", "x": 1}]})", "event 0: unknown field 'x' for a key event"},
        {R"({"events": [{"at": 0, "key": "tab"}]})", "event 0: key \"tab\" is not"},
        {R"({"events": [{"at": 0, "key": "return"}]})", "event 0: key \"return\" is not"},
        {R"({"events": [{"at": 0, "key": "ab"}]})", "event 0: key \"ab\" is not"},
        {R"({"events": [{"at": 0, "key": "a", "hold": -0.5}]})", "event 0: \"hold\" is -0.5, outside"},
        {R"({"events": [{"at": 0, "key": "a", "hold": "long"}]})", "event 0: \"hold\" must be a number"},
        {R"({"events": [[[[[[[[[[]]]]]]]]]]})", "nested deeper than"},
    };
    for (const Case& c : cases) {
        const std::string refusal = RefusalOf(c.text);
        ASSERT_FALSE(refusal.empty()) << "accepted: " << c.text;
        EXPECT_NE(refusal.find("input script 'test.json': "), std::string::npos) << refusal;
        EXPECT_NE(refusal.find(c.message), std::string::npos) << "for " << c.text << "\n got: " << refusal;
    }
}

TEST(InputScriptTest, RefusesTooLargeTextsAndUnreadableFiles) {
    EXPECT_NE(RefusalOf(std::string(InputScript::kMaxBytes + 1, ' ')).find("larger than"), std::string::npos);
    std::string many = R"({"events": [)";
    for (std::size_t i = 0; i <= InputScript::kMaxEvents; ++i)
        many += std::string(i ? "," : "") + R"({"at":0,"key":"a"})";
    EXPECT_NE(RefusalOf(many + "]}").find("too many events"), std::string::npos);
    EXPECT_THROW(InputScript::Load("/nonexistent/script.json"), DataError);
    EXPECT_THROW(InputScript::Load(std::filesystem::temp_directory_path()), DataError);
}

TEST(InputScriptTest, KeyHoldsBecomePressAndReleaseAndOverlappingHoldsMerge) {
    const InputScript script = InputScript::Parse(R"({"events": [
        {"at": 0, "key": "left", "hold": 1},
        {"at": 0.5, "key": "left", "hold": 1},
        {"at": 0.5, "key": "E"},
        {"at": 1.5, "key": "left"}]})",
                                                  "keys.json");
    using Kind = InputScript::Action::Kind;
    std::vector<std::tuple<double, Kind, Key>> got;
    for (const auto& a : script.actions)
        got.emplace_back(a.at, a.kind, a.key);
    const std::vector<std::tuple<double, Kind, Key>> expected = {
        {0, Kind::KeyDown, Key::Left}, {0.5, Kind::KeyDown, Key::E},    {0.5, Kind::KeyUp, Key::E},
        {1.5, Kind::KeyUp, Key::Left}, {1.5, Kind::KeyDown, Key::Left}, {1.5, Kind::KeyUp, Key::Left}};
    EXPECT_EQ(got, expected);
}

class InputScriptPlayerTest : public ::testing::Test {
protected:
    void Frame() { world.Frame(1.0 / 60); }
    World world;
};

TEST_F(InputScriptPlayerTest, AGoodScriptDrivesTheTouchListAndKeysAtTheRightFrames) {
    InputScriptPlayer::Of(world).Play(InputScript::Parse(R"({"events": [
        {"at": 0, "key": "right", "hold": 0.05},
        {"at": 0.05, "touch": "down", "x": 100, "y": 200},
        {"at": 0.1, "touch": "move", "x": 100, "y": 200},
        {"at": 0.1, "touch": "move", "x": 130, "y": 210},
        {"at": 0.15, "touch": "move", "x": 130, "y": 210},
        {"at": 0.2, "touch": "up", "x": 140, "y": 210},
        {"at": 0.2, "touch": "down", "x": 5, "y": 6},
        {"at": 0.2, "touch": "up", "x": 5, "y": 6},
        {"at": 0.3, "key": "escape"}]})",
                                                         "good.json"));
    std::vector<std::string> seen;
    std::vector<float> axis;
    std::vector<int> backAt;
    for (int frame = 1; frame <= 20; ++frame) {
        Frame();
        static const char* names[] = {"began", "moved", "stationary", "ended", "canceled"};
        seen.push_back(Input::touchCount() ? names[static_cast<int>(Input::GetTouch(0).phase)] : "-");
        axis.push_back(Input::GetAxisRaw("Horizontal"));
        if (Input::backPressed()) backAt.push_back(frame);
    }
    // At 60 frames a second, 0.05 s is frame 3, 0.1 s frame 6, 0.2 s frame 12, 0.3 s frame 18.
    const std::vector<std::string> expected = {
        "-",          "-",          "began",      "stationary", "stationary", "moved", "stationary",
        "stationary", "stationary", "stationary", "stationary", "ended",      "began", "ended",
        "-",          "-",          "-",          "-",          "-",          "-"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(axis, (std::vector<float>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(backAt, std::vector<int>{18});
    EXPECT_TRUE(InputScriptPlayer::Of(world).finished());
}

class InputScriptAppTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto path = m_dir / name;
        std::ofstream(path) << text;
        return path;
    }
    int Run(const std::vector<std::string>& extra) {
        std::vector<std::string> args = {"game", "--headless", "--frames",
                                         "30",   "--data-dir", m_dir.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        return App::Main(static_cast<int>(argv.size()), argv.data(), AppIdentity{.application = "game"},
                         [this](World& world, const AppOptions&) {
                             world.SetBuildScenes(
                                 {{"only", [this](World& w) {
                                       struct Watch : Component {
                                           int* began;
                                           explicit Watch(int* b) : began(b) {}
                                           void OnUpdate() override {
                                               if (Input::touchCount() &&
                                                   Input::GetTouch(0).phase == TouchPhase::Began)
                                                   ++*began;
                                           }
                                       };
                                       w.CreateGameObject("watch").AddComponent<Watch>(&m_began);
                                   }}});
                         });
    }
    TempDirectory m_temporary;
    const std::filesystem::path& m_dir = m_temporary.path();
    int m_began = 0;
};

TEST_F(InputScriptAppTest, TheCommandLinePlaysAScriptAndABadOneStopsTheStartWithExitCode2) {
    const CommandLineResult line = ParseCommandLine({"--input", "a.json"});
    EXPECT_EQ(line.options.inputScript, "a.json");
    EXPECT_FALSE(ParseCommandLine({"--input"}).error.empty());
    EXPECT_NE(Usage("frostshot").find("--input FILE"), std::string::npos);

    const auto good = Write("good.json", R"({"events": [{"at": 0.1, "touch": "down", "x": 1, "y": 1},
                                                       {"at": 0.2, "touch": "up", "x": 1, "y": 1}]})");
    EXPECT_EQ(Run({"--input", good.string()}), 0);
    EXPECT_EQ(m_began, 1);

    const auto bad = Write("bad.json", R"({"events": [{"at": 0, "touch": "tap", "x": 1, "y": 1}]})");
    testing::internal::CaptureStderr();
    const int code = Run({"--input", bad.string()});
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(message.find("event 0: touch \"tap\" is not one of"), std::string::npos) << message;
    EXPECT_EQ(Run({"--input", (m_dir / "missing.json").string()}), 2);
}

} // namespace
