// A broken designer file stops the start with exit code 2 and one message naming the file and the field.
#include "data/TestContent.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "scenario/GameProcess.h"
#include "scenario/GameplayRun.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Kestro {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using Testing::ReadBytes;
using Testing::WriteBytes;

// One way to break the assets. breakIt gets the root of a fresh copy, name labels the case in a
// failure, and the pieces in said are looked for one by one, so their order in the message does
// not matter.
struct BrokenContent {
    const char* name;
    std::function<void(const fs::path& assets)> breakIt;
    std::vector<const char*> said; // pieces the message must hold
};

// Parses the whole file, changes it in memory and writes it back in compact form. The ordered JSON
// type keeps the keys in their order, so a text search made afterwards, as PutHugeNumber does,
// still meets the fields in the same sequence.
void EditJson(const fs::path& file, const std::function<void(Json&)>& edit) {
    Json json = Json::parse(ReadBytes(file));
    edit(json);
    WriteBytes(file, json.dump());
}

// Writes a number the JSON library reads but cannot hold, in place of a field's value.
void PutHugeNumber(const fs::path& file, const std::string& field, const std::string& inside) {
    std::string text = ReadBytes(file);
    // The search starts at the first occurrence of inside, which picks the right field when the
    // name occurs earlier too. If inside is absent, the start is npos, the search finds nothing,
    // and the assert returns before the file is written.
    const std::size_t at = text.find("\"" + field + "\"", text.find(inside));
    ASSERT_NE(at, std::string::npos) << field;
    const std::size_t colon = text.find(':', at);
    // The value is taken to run from the colon to the next comma or closing brace, so "yaw":7}
    // becomes "yaw":1e400}. This suits plain numbers; a value that is an object, or text with a
    // comma in it, would be cut in the middle.
    const std::size_t end = text.find_first_of(",}", colon);
    text.replace(colon + 1, end - colon - 1, "1e400");
    WriteBytes(file, text);
}

TEST(ContentErrorScenario, EveryContentErrorStopsTheStartWithExitCodeTwoNamingFileAndField) {
    if (Testing::GameBinary().empty()) GTEST_SKIP() << "FROSTSHOT_BINARY is not set";
    Testing::TempDirectory directory;
    // A copy of the game beside assets of its own, broken one way at a time.
    const fs::path game = directory.path() / "game";
    fs::create_directories(game);
    fs::copy_file(Testing::GameBinary(), game / "frostshot");
    const fs::path shipped = Testing::GameBinary().parent_path() / "assets";
    const BrokenContent cases[] = {
        {"level number out of range",
         [](const fs::path& a) {
             // Setting yaw first makes sure that the field exists as a plain number, which the
             // text replacement below needs.
             EditJson(a / "levels" / "03-igloo-ahead.json", [](Json& l) { l["igloos"][0]["yaw"] = 7; });
             PutHugeNumber(a / "levels" / "03-igloo-ahead.json", "yaw", "igloos");
         },
         {"03-igloo-ahead.json", "\"igloos[0].yaw\"", "a number the game can hold"}},
        {"configuration number out of range",
         [](const fs::path& a) { PutHugeNumber(a / "config.json", "levelEarning", "meta"); },
         {"config.json", "\"meta.levelEarning\"", "a number the game can hold"}},
        {"catalogue number out of range",
         [](const fs::path& a) {
             PutHugeNumber(a / "catalogue.json", "firstBuyPrice", "unlockableContentInfoArray");
         },
         {"catalogue.json", "\"unlockableContentInfoArray[0].firstBuyPrice\"", "a number the game can hold"}},
        {"catalogue price missing",
         [](const fs::path& a) {
             EditJson(a / "catalogue.json",
                      [](Json& k) { k["unlockableContentInfoArray"][0].erase("classicBuyPrice"); });
         },
         {"catalogue.json", "\"unlockableContentInfoArray[0].classicBuyPrice\"", "(the field is missing)"}},
        {"levels directory missing",
         [](const fs::path& a) { fs::remove_all(a / "levels"); },
         {"levels", "missing"}},
        {"levels directory empty",
         [](const fs::path& a) {
             fs::remove_all(a / "levels");
             fs::create_directory(a / "levels");
         },
         {"levels", "holds no level"}},
        {"level too long",
         [](const fs::path& a) {
             EditJson(a / "levels" / "01-first-shot.json", [](Json& l) {
                 // The lengths add up to 2900, over the 2000 named in the message, while each
                 // segment alone stays below it.
                 l["track"]["segments"] =
                     Json::array({{{"length", 1000}}, {{"length", 1000}}, {{"length", 900}}});
             });
         },
         {"01-first-shot.json", "\"track.segments\"", "at most 2000"}},
        {"catalogue is a folder",
         [](const fs::path& a) {
             // The file has to go first, because a directory cannot be created at a path a regular
             // file holds.
             fs::remove(a / "catalogue.json");
             fs::create_directory(a / "catalogue.json");
         },
         {"catalogue.json", "expected a regular file, found a folder"}},
        {"configuration is not UTF-8",
         [](const fs::path& a) { WriteBytes(a / "config.json", "{\"meta\": \"\xff\"}"); },
         {"config.json", "expected valid JSON"}},
    };
    for (const BrokenContent& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps the damage of one out of the next. In the first round
        // there is nothing to remove, which remove_all accepts.
        fs::remove_all(game / "assets");
        fs::copy(shipped, game / "assets", fs::copy_options::recursive);
        c.breakIt(game / "assets");
        const fs::path data = directory.path() / "data";
        // The last argument selects the copied binary instead of the default from the build, so
        // the run goes with the broken assets and the shipped ones stay untouched.
        Testing::GameProcess run({"--headless", "--frames", "5", "--data-dir", data.string()},
                                 directory.path() / "output.txt", {}, game / "frostshot");
        // ExitCode waits for the process to end, so it must come before the output is read. A
        // crash by signal gives -1 and fails the comparison with 2.
        const int code = run.ExitCode();
        const std::string output = ReadBytes(directory.path() / "output.txt");
        EXPECT_EQ(code, 2) << output;
        for (const char* piece : c.said)
            EXPECT_NE(output.find(piece), std::string::npos) << piece << " in: " << output;
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << "one message: " << output;
        EXPECT_FALSE(fs::exists(data / "product.sav")) << "nothing of the player's is touched";
    }
}

// Levels are read when played: a level file broken after the start stops the game there the same way,
// with the message in the log and exit code 2, instead of leaving it loading forever.
TEST(ContentErrorScenario, ALevelFileBrokenAfterTheStartStopsTheGameWhenItsLevelIsPlayed) {
    Testing::GameplayRun run;
    ASSERT_TRUE(run.RunUntil([&] { return run.LevelReady(); }, 5));
    // Throws when the level is built, which plays the part of a broken file without changing the
    // disk. The return type is spelled out because a body that only throws would be deduced as
    // void.
    ApplicationManager::assets().gameLevels[1].build = []() -> Engine::GameObject& {
        throw Engine::DataError("levels/02.json: field \"arrival.along\": expected a number");
    };
    Engine::Log::StartCapture();
    // Progression 1 leads to the entry replaced above, so it is set before the load is asked for.
    run.datas().setLevelProgression(1);
    run.game().SetTargetLevelAndLoadLevel();
    run.Frames(3);
    const std::string log = Engine::Log::StopCapture();
    EXPECT_NE(log.find("levels/02.json: field \"arrival.along\""), std::string::npos) << log;
    // The world is asked to quit rather than the process ended, so the test can still read the
    // exit code here.
    EXPECT_TRUE(run.world().quitRequested());
    EXPECT_EQ(run.world().exitCode(), 2);
}

} // namespace
} // namespace Kestro
