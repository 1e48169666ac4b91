/*
 * Checks JSON input scripts at three levels: the parser with its refusal messages, the player that
 * feeds a script into a world's input, and the whole application started with a script on its
 * command line. Parsing turns the events into a list of timed actions, in which a key event
 * becomes a press and a release, and the player carries them out as the world's frames advance. A
 * script that breaks the format raises a DataError, which the application answers with exit code
 * 2.
 */
#include "platform/input/InputScript.h"

#include "platform/app/App.h"
#include "platform/core/Errors.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/json/JsonFields.h"
#include "platform/storage/TempDirectory.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Gives the parser's refusal as text, so that the tests can search the message. An accepted script
// gives an empty string, and an exception of another type passes through and fails the test.
std::string RefusalOf(const std::string& text) {
    try {
        InputScript::Parse(text, "test.json");
    } catch (const DataError& error) {
        return error.what();
    }
    return "";
}

// Builds the field path for the nesting case. The top object is level 1 and the events array level
// 2, so "events" followed by fifteen "[0]" is level 17, the first one past the limit of 16.
std::string Repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST(InputScriptTest, RefusesScriptsThatBreakTheFormatNamingTheFieldAndWhatWasExpected) {
    struct Case {
        std::string text;
        std::string field;    // the field named; empty for the whole file
        std::string expected; // a part of what the message says was expected
    };
    // A valid event to put in front, so that the refusal has to come from a later one.
    const std::string down = R"({"at": 0, "touch": "down", "x": 1, "y": 2})";
    // Two cases of a large number differ on purpose: 1e300 is a valid double and is refused by the
    // limit of 1e+06, while 1e999 does not fit a double and gets a message of its own. The rules
    // across events are covered as well: times may not go back, a touch must be down before it
    // moves or lifts, and a second down is refused while the first still lasts. In these the
    // message names the later event, such as events[2].at.
    const std::vector<Case> cases = {
        {R"([])", "", "a JSON object at the top"},
        {R"({"events": 3})", "events", "an array of 0 to 200000 objects, found number 3"},
        {R"({})", "events", "an array of 0 to 200000 objects (the field is missing)"},
        {R"({"events": [], "extra": 1})", "extra", "one of \"events\" (unknown field)"},
        {R"({"events": [)", "events", "valid JSON"},
        {R"({"events": [5]})", "events[0]", "an object, found number 5"},
        {R"({"events": [{"at": 0}]})", "events[0]", "exactly one of \"touch\" and \"key\""},
        {R"({"events": [{"at": 0, "key": "a", "touch": "down", "x": 1, "y": 1}]})", "events[0]",
         "exactly one of"},
        {R"({"events": [{"at": 0, "touch": "drag", "x": 1, "y": 1}]})", "events[0].touch",
         "one of \"down\", \"move\", \"up\", found string \"drag\""},
        {R"({"events": [{"at": 0, "touch": 1, "x": 1, "y": 1}]})", "events[0].touch", "found number 1"},
        {R"({"events": [{"at": 0, "touch": "down", "x": 1}]})", "events[0].y", "(the field is missing)"},
        {R"({"events": [{"at": 0, "touch": "down", "x": "1", "y": 1}]})", "events[0].x",
         "a number from -1e+06 to 1e+06, found string \"1\""},
        {R"({"events": [{"at": 0, "key": "a"}, {"at": 0, "touch": "down", "x": 1e999, "y": 1}]})",
         "events[1].x", "a number the game can hold"},
        {R"({"events": [{"at": 0, "touch": "down", "x": 1e300, "y": 1}]})", "events[0].x",
         "found number 1e+300"},
        {R"({"events": [{"touch": "down", "x": 1, "y": 1}]})", "events[0].at", "(the field is missing)"},
        {R"({"events": [{"at": -1, "touch": "down", "x": 1, "y": 1}]})", "events[0].at",
         "a number from 0 to 1e+07, found number -1"},
        {R"({"events": [{"at": true, "key": "a"}]})", "events[0].at", "found boolean true"},
        {R"({"events": [)" + down +
             R"(, {"at": 2, "touch": "move", "x": 1, "y": 1}, {"at": 1, "touch": "up", "x": 1, "y": 1}]})",
         "events[2].at", "no earlier than the previous event's 2"},
        {R"({"events": [{"at": 0, "touch": "move", "x": 1, "y": 1}]})", "events[0].touch",
         "\"down\" before a touch moves or lifts, found string \"move\""},
        {R"({"events": [{"at": 0, "touch": "up", "x": 1, "y": 1}]})", "events[0].touch", "\"down\" before"},
        {R"({"events": [)" + down + "," + down + "]}", "events[1].touch",
         "as the touch of event 0 is still down"},
        {R"({"events": [{"at": 0, "touch": "down", "x": 1, "y": 1, "hold": 1}]})", "events[0].hold",
         "(unknown field)"},
        {R"({"events": [{"at": 0, "key": "a", "x": 1}]})", "events[0].x",
         "one of \"at\", \"key\", \"hold\" (unknown field)"},
        {R"({"events": [{"at": 0, "key": "tab"}]})", "events[0].key", "or a letter, found string \"tab\""},
        {R"({"events": [{"at": 0, "key": "return"}]})", "events[0].key", "found string \"return\""},
        {R"({"events": [{"at": 0, "key": "ab"}]})", "events[0].key", "found string \"ab\""},
        {R"({"events": [{"at": 0, "key": "a", "hold": -0.5}]})", "events[0].hold", "found number -0.5"},
        {R"({"events": [{"at": 0, "key": "a", "hold": "long"}]})", "events[0].hold", "found string \"long\""},
        {R"({"events": )" + std::string(20, '[') + std::string(20, ']') + "}", "events" + Repeated("[0]", 15),
         "no more than 16 levels of nesting"},
    };
    for (const Case& c : cases) {
        const std::string refusal = RefusalOf(c.text);
        // Ends the test at the first accepted text, as the comparisons below mean nothing on an
        // empty message.
        ASSERT_FALSE(refusal.empty()) << "accepted: " << c.text;
        const std::string named =
            c.field.empty() ? "test.json: expected " : "test.json: field \"" + c.field + "\": expected ";
        // Searching backwards from position 0 can only match at the very start, so the message has
        // to begin with the file and field. The expected part may stand anywhere in it.
        EXPECT_EQ(refusal.rfind(named, 0), 0u) << "for " << c.text << "\n got: " << refusal;
        EXPECT_NE(refusal.find(c.expected), std::string::npos) << "for " << c.text << "\n got: " << refusal;
    }
}

TEST(InputScriptTest, RefusesTooLargeTextsAndUnreadableFiles) {
    // One byte over the limit. The text is only spaces and so not valid JSON either, but the
    // refusal must speak of the size.
    EXPECT_NE(RefusalOf(std::string(JsonFields::kMaxFileBytes + 1, ' ')).find("expected at most"),
              std::string::npos);
    std::string many = R"({"events": [)";
    // The <= makes one event more than allowed. They are written as short as possible to keep the
    // text under the byte limit, so that the count is what gets refused.
    for (std::size_t i = 0; i <= InputScript::kMaxEvents; ++i)
        many += std::string(i ? "," : "") + R"({"at":0,"key":"a"})";
    EXPECT_NE(RefusalOf(many + "]}").find("field \"events\": expected an array of 0 to 200000 objects"),
              std::string::npos);
    EXPECT_THROW(InputScript::Load("/nonexistent/script.json"), DataError);
    // A directory exists but cannot be read as a script, and it must give the same exception type
    // as a missing path.
    EXPECT_THROW(InputScript::Load(std::filesystem::temp_directory_path()), DataError);
}

TEST(InputScriptTest, KeyHoldsBecomePressAndReleaseAndOverlappingHoldsMerge) {
    // The first two holds of Left cover 0 to 1 and 0.5 to 1.5. They overlap, so they merge into
    // one press at 0 and one release at 1.5. The last press starts just where that hold ends,
    // which does not count as overlap: the release comes first, then a new press. A key without
    // "hold" is released at the time it is pressed, as E is at 0.5.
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
        // Indexed by the numeric value of the phase, so the names must stand in the order of the
        // enumerators.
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
    // A touch shows one phase per frame. At 0.1 s the first move stays on the same point and the
    // second changes it, so frame 6 reads moved; the move at 0.15 s goes nowhere, and the touch
    // stays stationary. At 0.2 s a lift, a new touch and its lift are all due at once. They are
    // spread out so that none is lost: ended in frame 12, began in 13, ended in 14.
    EXPECT_EQ(seen, expected);
    // The right key is held for 0.05 s, so it counts in frames 1 and 2 and is already released
    // when frame 3 reads the axis.
    EXPECT_EQ(axis, (std::vector<float>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Escape is pressed and released at the same time, yet the press is still seen, and for one
    // frame only.
    EXPECT_EQ(backAt, std::vector<int>{18});
    // Of has to give back the player that was started above, not a new one, for this to say
    // anything about the script.
    EXPECT_TRUE(InputScriptPlayer::Of(world).finished());
}

// Runs the application without a window for 30 frames, with its data in a temporary directory. Its
// one scene holds a component that counts the frames in which a touch begins.
class InputScriptAppTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto path = m_dir / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before anyone opens the path.
        std::ofstream(path) << text;
        return path;
    }
    int Run(const std::vector<std::string>& extra) {
        std::vector<std::string> args = {"game", "--headless", "--frames",
                                         "30",   "--data-dir", m_dir.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        // The pointers lead into the strings of args, so args must be complete before they are
        // taken and must stay unchanged until App::Main returns.
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        return App::Main(static_cast<int>(argv.size()), argv.data(), AppIdentity{.application = "game"},
                         [this](World& world, const AppOptions&) {
                             world.SetBuildScenes(
                                 {{"only", [this](World& w) {
                                       struct Watch : Component {
                                           // Points to the fixture's counter, so that the count
                                           // can be read after App::Main has returned.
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
    // Must be declared before m_dir, which is a reference to the path this object provides.
    TempDirectory m_temporary;
    const std::filesystem::path& m_dir = m_temporary.path();
    // Not reset by Run, so the counts of several runs in one test would add up.
    int m_began = 0;
};

TEST_F(InputScriptAppTest, TheCommandLinePlaysAScriptAndABadOneStopsTheStartWithExitCode2) {
    const CommandLineResult line = ParseCommandLine({"--input", "a.json"});
    EXPECT_EQ(line.options.inputScript, "a.json");
    // The option without a file name after it is an error of the command line itself, found before
    // any script is read.
    EXPECT_FALSE(ParseCommandLine({"--input"}).error.empty());
    EXPECT_NE(Usage("frostshot").find("--input FILE"), std::string::npos);

    const auto good = Write("good.json", R"({"events": [{"at": 0.1, "touch": "down", "x": 1, "y": 1},
                                                       {"at": 0.2, "touch": "up", "x": 1, "y": 1}]})");
    EXPECT_EQ(Run({"--input", good.string()}), 0);
    // The touch stays down for several frames but is in its began phase for just one, so it counts
    // once.
    EXPECT_EQ(m_began, 1);

    const auto bad = Write("bad.json", R"({"events": [{"at": 0, "touch": "tap", "x": 1, "y": 1}]})");
    // Capturing starts right before the run and ends before the checks, so the message holds only
    // what this run wrote to stderr.
    testing::internal::CaptureStderr();
    const int code = Run({"--input", bad.string()});
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    // The search starts at the bare file name, so it matches whether or not the message puts the
    // directory in front.
    EXPECT_NE(message.find("bad.json: field \"events[0].touch\": expected one of"), std::string::npos)
        << message;
    // A script that cannot be opened stops the start with the same code as one that breaks the
    // format.
    EXPECT_EQ(Run({"--input", (m_dir / "missing.json").string()}), 2);
}

} // namespace
