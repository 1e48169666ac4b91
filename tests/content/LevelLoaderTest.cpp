/*
 * Checks how level JSON becomes a LevelDefinition and how bad input is turned down. The first
 * tests parse inline text and compare the resulting fields, then a parameterised table feeds
 * broken levels to the same parser and looks for the file and field in the error. Later tests
 * write files to a temporary directory to check loading order and failure. The last ones load the
 * shipped levels and configuration through paths relative to the working directory, so they must
 * run from the directory that holds assets.
 */
#include "content/LevelLoader.h"

#include "content/ConfigLoader.h"
#include "core/GameConfig.h"
#include "data/TestContent.h"
#include "gameplay/GameManager.h"
#include "gameplay/TrackPath.h"
#include "platform/core/Errors.h"
#include "platform/json/JsonFields.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <numeric>
#include <set>
#include <string>
#include <unistd.h>

namespace Kestro::Content {
namespace {

// A track with one segment and an arrival are enough to parse; the table of bad levels shows that
// leaving out either one is an error. The arrival at 30 lies within the 60 of track, so it also
// passes the range checks.
const std::string kMinimal = R"({"track": {"segments": [{"length": 60}]}, "arrival": {"along": 30}})";

TEST(LevelLoader, ReadsAMinimalLevelWithDefaults) {
    const LevelDefinition level = LevelLoader::Parse(kMinimal, "mini.json");
    ASSERT_EQ(level.track.segments.size(), 1u);
    EXPECT_FLOAT_EQ(level.TrackLength(), 60);
    EXPECT_FLOAT_EQ(level.arrival.along, 30);
    EXPECT_FLOAT_EQ(level.goalAlong, 30); // the goal defaults to the arrival's start
    EXPECT_FLOAT_EQ(level.slingshot.maxMagnitude, 1);
    EXPECT_FALSE(level.theme.has_value());
    EXPECT_FALSE(level.upgrade.has_value()); // the upgrader draws what it sells
    EXPECT_TRUE(level.obstacles.empty());
    EXPECT_FLOAT_EQ(level.speedLoss, 1000); // the car's own loss of speed
}

// The name in the file is stored as a number, and "POWER" must give 2. A name that is not known,
// such as "JUMP" in the table of bad levels, is an error rather than an unset upgrade.
TEST(LevelLoader, ReadsWhatTheUpgraderSellsByName) {
    const LevelDefinition level = LevelLoader::Parse(
        R"({"track": {"segments": [{"length": 60}]}, "arrival": {"along": 30}, "upgrade": "POWER"})",
        "up.json");
    EXPECT_EQ(level.upgrade, 2);
}

TEST(LevelLoader, ExpandsCoinRowsAndKeepsObstacleKinds) {
    const LevelDefinition level = LevelLoader::Parse(R"({
        "track": {"width": 8, "segments": [{"length": 100}]},
        "arrival": {"along": 60},
        "coins": [{"along": 10, "side": 1, "count": 4, "spacing": 2.5}, {"along": 50}],
        "igloos": [{"along": 20, "speedPercent": 40}],
        "snowmen": [{"along": 30, "side": -2, "speedPercent": 30}],
        "penguins": [{"along": 40, "speedPercent": 25, "yaw": 90}]
    })",
                                                     "rows.json");
    // A row is expanded while parsing: count 4 with spacing 2.5 from 10 gives coins at 10, 12.5,
    // 15 and 17.5. The entry at 50 has no count and adds a single coin, which makes five.
    ASSERT_EQ(level.coins.size(), 5u);
    EXPECT_FLOAT_EQ(level.coins[3].along, 17.5f);
    EXPECT_FLOAT_EQ(level.coins[3].side, 1);
    // The three lists of the file end up in one obstacles vector, so the kind stored with each
    // entry is what tells them apart afterwards.
    ASSERT_EQ(level.obstacles.size(), 3u);
    EXPECT_EQ(level.obstacles[0].kind, ObstacleKind::Igloo);
    EXPECT_EQ(level.obstacles[1].kind, ObstacleKind::Snowman);
    EXPECT_EQ(level.obstacles[2].kind, ObstacleKind::Penguin);
    EXPECT_FLOAT_EQ(level.obstacles[2].yaw, 90);
}

// One row of the table: the level text to parse and a piece of text that its error message has to
// contain. Both point to string literals, which live as long as the program, so copying a row is
// cheap and leaves nothing dangling.
struct BadLevel {
    const char* text;
    const char* field; // the message must name it
};

// GoogleTest finds this function by argument lookup and uses it to describe the parameter of a
// case. Without it the struct would be printed as raw bytes.
void PrintTo(const BadLevel& bad, std::ostream* out) {
    *out << "a level whose " << bad.field << " is wrong";
}

// The case's place in the table and the field it gets wrong: "13_slingshot_maxMagnitude".
std::string BadLevelName(const testing::TestParamInfo<BadLevel>& info) {
    // The index comes first because GoogleTest needs unique names, and it also means the name is
    // never empty when back() is called below.
    std::string name = std::to_string(info.index) + "_";
    // Each run of other characters becomes one underscore, since only letters, digits and
    // underscores are used in the name. For row 9, "coins[0].along" in quotes, the opening quote
    // adds nothing after "9_", the bracket and dot together give one underscore, and the result is
    // 9_coins_0_along.
    for (const char* c = info.param.field; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
        else if (name.back() != '_')
            name += '_';
    // The closing quote of a field has left an underscore at the end.
    if (name.back() == '_') name.pop_back();
    return name;
}

class LevelLoaderRefuses : public testing::TestWithParam<BadLevel> {};

// The error must be a DataError: any other exception passes the handler and fails the case. FAIL
// covers the opposite outcome, a bad level that parses without complaint.
TEST_P(LevelLoaderRefuses, NamingTheFileAndTheField) {
    try {
        LevelLoader::Parse(GetParam().text, "levels/bad.json");
        FAIL() << "accepted: " << GetParam().text;
    } catch (const Engine::DataError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("levels/bad.json"), std::string::npos) << message;
        // Most rows include the quotes around the field, so a message about
        // "track.segments[0].length" does not satisfy a row that expects "track.segments". The
        // first two rows have no field to name and look for a plain word instead.
        EXPECT_NE(message.find(GetParam().field), std::string::npos) << message;
    }
}

// Apart from the row's fault, the levels are kept valid so that the named field is the one
// reported. Some faults need sums: an arrival at 55 with length 10 ends at 65 on a track of 60, 20
// coins spaced 2 from 50 reach 88, and side 5 lies beyond half of a width of 8. The segments of
// 1000, 1000 and 1 are each accepted lengths or close to it only in total 2001, so the list itself
// is named. The key "penguin" is refused because the list is called "penguins", and 1e400 is too
// large for a double.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelLoaderRefuses,
    testing::Values(
        BadLevel{"[1, 2]", "object"}, BadLevel{"{\"track\": ", "JSON"},
        BadLevel{R"({"arrival": {"along": 30}})", "\"track\""},
        BadLevel{R"({"track": {"segments": []}, "arrival": {"along": 30}})", "\"track.segments\""},
        BadLevel{R"({"track": {"segments": [{"length": -5}]}, "arrival": {"along": 30}})",
                 "\"track.segments[0].length\""},
        BadLevel{R"({"track": {"segments": [{"length": 60, "turn": 200}]}, "arrival": {"along": 30}})",
                 "\"track.segments[0].turn\""},
        BadLevel{R"({"track": {"segments": [{"length": 60}]}})", "\"arrival\""},
        BadLevel{R"({"track": {"segments": [{"length": 60}]}, "arrival": {"along": 30}, "speedLoss": 0})",
                 "\"speedLoss\""},
        BadLevel{R"({"track": {"segments": [{"length": 60}]}, "arrival": {"along": 55, "length": 10}})",
                 "\"arrival.length\""},
        BadLevel{
            R"({"track": {"segments": [{"length": 60}]}, "arrival": {"along": 30}, "coins": [{"along": 70}]})",
            "\"coins[0].along\""},
        BadLevel{R"({"track": {"width": 8, "segments": [{"length": 60}]}, "arrival": {"along": 30},
                    "keys": [{"along": 10, "side": 5}]})",
                 "\"keys[0].side\""},
        BadLevel{R"({"track": {"segments": [{"length": 60}]}, "arrival": {"along": 30},
                    "igloos": [{"along": 10}]})",
                 "\"igloos[0].speedPercent\""},
        BadLevel{R"({"track": {"segments": [{"length": 60}]}, "arrival": {"along": 30},
                    "snowmen": [{"along": 10, "speedPercent": 150}]})",
                 "\"snowmen[0].speedPercent\""},
        BadLevel{R"({"track": {"segments": [{"length": 60}]}, "arrival": {"along": 30},
                    "slingshot": {"minMagnitude": 2, "maxMagnitude": 1}})",
                 "\"slingshot.maxMagnitude\""},
        BadLevel{R"({"track": {"segments": [{"length": 60}]}, "arrival": {"along": 30}, "penguin": []})",
                 "\"penguin\""},
        BadLevel{R"({"track": {"segments": [{"length": 60}]}, "arrival": {"along": 30},
                    "cameras": {"shot": {"offset": [0, 1]}}})",
                 "\"cameras.shot.offset\""},
        BadLevel{R"({"track": {"segments": [{"length": 60}]}, "arrival": {"along": 30},
                    "coins": [{"along": 50, "count": 20, "spacing": 2}]})",
                 "\"coins[0].count\""},
        BadLevel{R"({"track": {"segments": [{"length": 60}]}, "arrival": {"along": 30},
                    "outOfMap": [{"center": [0, 0, 0], "size": [1, 0, 1]}]})",
                 "\"outOfMap[0].size\""},
        BadLevel{R"({"track": {"segments": [{"length": 60}]}, "arrival": {"along": 30}, "theme": "ice"})",
                 "\"theme\""},
        BadLevel{R"({"track": {"segments": [{"length": 60}]}, "arrival": {"along": 30}, "upgrade": "JUMP"})",
                 "\"upgrade\""},
        BadLevel{R"({"track": {"segments": [{"length": 60}]}, "arrival": {"along": 30},
                    "igloos": [{"along": 10, "speedPercent": 20, "yaw": 1e400}]})",
                 "\"igloos[0].yaw\""},
        BadLevel{R"({"track": {"segments": [{"length": 1000}, {"length": 1000}, {"length": 1}]},
                    "arrival": {"along": 30}})",
                 "\"track.segments\""},
        BadLevel{R"({"track": {"pieceLength": 4, "floesPerSide": 16, "segments": [{"length": 1000}]},
                    "arrival": {"along": 30}})",
                 "\"track.floesPerSide\""}),
    BadLevelName);

TEST(LevelLoader, BoundsNestingAndSize) {
    std::string deep = std::string(40, '[') + std::string(40, ']');
    EXPECT_THROW(LevelLoader::Parse(deep, "deep.json"), Engine::DataError);
    // The name alone fills the permitted size, and the 12 characters around it push the text over
    // the limit.
    std::string huge = "{\"name\": \"" + std::string(Engine::JsonFields::kMaxFileBytes, 'a') + "\"}";
    EXPECT_THROW(LevelLoader::Parse(huge, "huge.json"), Engine::DataError);
}

TEST(LevelLoader, DirectoryIsReadInTheOrderOfTheFileNumbersAndABadFileStopsIt) {
    Testing::TempDirectory directory;
    const std::filesystem::path& dir = directory.path();
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the directory is loaded.
    auto write = [&](const char* name, const std::string& text) { std::ofstream(dir / name) << text; };
    // The second file is written before the first, so the order of creation cannot produce the
    // expected result by itself.
    write("02-b.json", R"({"name": "b", "track": {"segments": [{"length": 60}]}, "arrival": {"along": 30}})");
    write("01-a.json", R"({"name": "a", "track": {"segments": [{"length": 60}]}, "arrival": {"along": 30}})");
    write("100-d.json",
          R"({"name": "d", "track": {"segments": [{"length": 60}]}, "arrival": {"along": 30}})");
    write("notes.txt", "not a level");
    const auto levels = LevelLoader::LoadDirectory(dir);
    // Four files are in the directory, but notes.txt is passed over without an error, which leaves
    // three levels.
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].name, "a");
    EXPECT_EQ(levels[1].name, "b");
    EXPECT_EQ(levels[2].name, "d") << "numbered files play in the order of their numbers";

    // The arrival at 90 lies beyond the track of 60. The other numbered files are still valid, yet
    // the whole load throws instead of returning the levels that could be read.
    write("03-c.json", R"({"track": {"segments": [{"length": 60}]}, "arrival": {"along": 90}})");
    try {
        LevelLoader::LoadDirectory(dir);
        FAIL() << "a broken level was accepted";
    } catch (const Engine::DataError& error) {
        EXPECT_NE(std::string(error.what()).find("03-c.json"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("\"arrival.along\""), std::string::npos) << error.what();
    }
}

// The shipped levels: enough of them, all valid, objects on the track, keys in about every second level,
// and every kind of track object used somewhere.
TEST(ShippedLevels, AreValidAndCoverEveryTrackObject) {
    const auto levels = LevelLoader::LoadDirectory("assets/levels");
    ASSERT_GE(levels.size(), 24u);
    int withKeys = 0;
    std::set<ObstacleKind> kinds;
    bool coins = false, turns = false;
    for (const LevelDefinition& level : levels) {
        withKeys += level.keys.empty() ? 0 : 1;
        coins |= !level.coins.empty();
        for (const auto& s : level.track.segments)
            turns |= s.turn != 0;
        for (const auto& o : level.obstacles)
            kinds.insert(o.kind);
    }
    // Doubling and adding one allows for an odd number of levels: with 25 levels, 12 with keys
    // give 25 and pass, while 11 give 23 and fail.
    EXPECT_GE(withKeys * 2 + 1, static_cast<int>(levels.size())) << "a key in about every second level";
    EXPECT_TRUE(coins && turns);
    // This goes through the table of kinds rather than a fixed list, so adding a kind also calls
    // for a shipped level that uses it.
    for (const TrackObjectKind& kind : TrackObjectKinds())
        EXPECT_TRUE(kinds.contains(kind.kind)) << "no shipped level has " << kind.key;
    // The first level teaches: straight, nothing in the way.
    EXPECT_TRUE(levels[0].obstacles.empty());
    for (const auto& s : levels[0].track.segments)
        EXPECT_EQ(s.turn, 0);
}

// After the last level the game replays from the first level past the onboarding ones: with the shipped
// configuration every one of those comes round once per cycle, in order.
TEST(ShippedLevels, TheConfigurationsCycleReplaysEveryLevelPastTheOnboarding) {
    const int count = static_cast<int>(LevelLoader::LoadDirectory("assets/levels").size());
    const int skip = LoadGameConfig("assets/config.json")->meta.onBoardingGameLevelToSkipCount;
    ASSERT_GT(skip, 0);
    // Both bounds matter below: the number of levels past the skipped ones must be positive,
    // because it is converted to an unsigned size for the expected vector.
    ASSERT_LT(skip, count);
    // Only the count of replayed levels changes between calls. With 24 levels and a skip of 3, the
    // 21 calls must give indices 3 to 23 in order.
    std::vector<int> cycle;
    for (int done = 0; done < count - skip; ++done)
        cycle.push_back(GameManager::DefaultTargetIndex(count, count, done, skip));
    std::vector<int> expected(static_cast<std::size_t>(count - skip));
    std::iota(expected.begin(), expected.end(), skip);
    EXPECT_EQ(cycle, expected);
    // One step past the full cycle returns to the first level after the skipped ones, which in
    // that example is 21 replays giving index 3 again.
    EXPECT_EQ(GameManager::DefaultTargetIndex(count, count, count - skip, skip), skip) << "and round again";
}

} // namespace
} // namespace Kestro::Content
