/*
 * Drives the built game as a separate process and judges it by its exit code, its terminal output
 * and the files it leaves in its data directory. The path of the binary comes from the
 * environment, and without it the fixture skips its tests. Each test has a temporary directory of
 * its own, so runs within one test can share a save while tests do not.
 */
#include "data/TestContent.h"
#include "platform/storage/PreferenceFile.h"
#include "platform/storage/SaveStream.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

namespace Kestro {
namespace {

using Testing::ReadBytes;

std::filesystem::path Binary() {
    const char* path = std::getenv("FROSTSHOT_BINARY");
    return path ? std::filesystem::path(path) : std::filesystem::path();
}

// Runs the game and returns its exit code; what it writes to the terminal goes to `output`.
int RunGame(const std::filesystem::path& binary, const std::string& arguments,
            const std::filesystem::path& output) {
    // The single quotes keep a path with spaces in one piece. The file redirection comes before
    // 2>&1, so that errors land in the same file.
    const std::string command = "'" + binary.string() + "' " + arguments + " >'" + output.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status that has to be unpacked. The -1 cannot be mistaken for an
    // exit code, which lies between 0 and 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SaveFileScenario : public testing::Test {
protected:
    Testing::TempDirectory directory;
    void SetUp() override {
        if (Binary().empty()) GTEST_SKIP() << "FROSTSHOT_BINARY is not set";
    }
    // Uses the same data directory on each call, so a second call starts from the first one's
    // save; output.txt is overwritten.
    int RunHeadless() {
        return RunGame(Binary(),
                       "--headless --frames 90 --data-dir '" + (directory.path() / "data").string() + "'",
                       directory.path() / "output.txt");
    }
    // The ordered JSON type keeps the keys as they stand in the file, which the comparison of
    // their order needs.
    nlohmann::ordered_json SavedRecord() {
        std::string text;
        EXPECT_TRUE(Engine::DecodeStringStream(ReadBytes(directory.path() / "data" / "product.sav"), text));
        return nlohmann::ordered_json::parse(text);
    }
};

TEST_F(SaveFileScenario, AHeadlessRunWritesTheSaveAndPreferencesAndASecondRunCountsItsSession) {
    ASSERT_EQ(RunHeadless(), 0) << ReadBytes(directory.path() / "output.txt");
    const std::string bytes = ReadBytes(directory.path() / "data" / "product.sav");
    // The explicit length is required: the literal begins with a zero byte, so without it the
    // string would be empty and the comparison would pass for any save.
    const std::string header(
        "\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00\x06\x01\x00\x00\x00", 22);
    EXPECT_EQ(bytes.substr(0, header.size()), header);
    nlohmann::ordered_json record = SavedRecord();
    std::vector<std::string> keys;
    for (auto it = record.begin(); it != record.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, Testing::kSavedKeysInOrder);
    EXPECT_EQ(record["sessionCount"], 1);
    EXPECT_NE(record["firstApplicationLaunchTime"], 0);
    EXPECT_EQ(record["unlockableContentDataList"].size(), 3u);

    const Engine::PreferenceParseResult prefs =
        Engine::ParsePreferences(ReadBytes(directory.path() / "data" / "prefs.json"));
    ASSERT_TRUE(prefs.ok) << prefs.error;
    EXPECT_EQ(prefs.values.at("muM46mbgv4674mblh353"), Engine::PreferenceValue(1));
    EXPECT_EQ(prefs.values.at("kb457hfj343jbj3535l2"), Engine::PreferenceValue(1));
    EXPECT_EQ(prefs.values.at("387649jvukg3563jv2gvhjkh"), Engine::PreferenceValue(1.f));
    EXPECT_EQ(prefs.values.at("35ljnmh3546754jkbj078jh"), Engine::PreferenceValue(1.f));
    EXPECT_EQ(prefs.values.at("sfg57d3g496z8edf32g1sdhs"), Engine::PreferenceValue(1));
    // This key has to be absent, not merely hold a zero.
    EXPECT_EQ(prefs.values.count("mihsd5fg74df2gh1df5g7h"), 0u);

    // The counter reaches 2 only if this start reads the save of the first.
    ASSERT_EQ(RunHeadless(), 0) << ReadBytes(directory.path() / "output.txt");
    EXPECT_EQ(SavedRecord()["sessionCount"], 2);
}

TEST_F(SaveFileScenario, ABadConfigurationStopsTheStartWithOneMessageAndExitCodeTwo) {
    // A copy of the game beside its own assets, one of them broken.
    const std::filesystem::path game = directory.path() / "game";
    // copy_file does not create missing directories, so the tree is made first.
    std::filesystem::create_directories(game / "assets");
    std::filesystem::copy_file(Binary(), game / "frostshot");
    std::filesystem::copy(Binary().parent_path() / "assets", game / "assets",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    nlohmann::ordered_json config = nlohmann::ordered_json::parse(ReadBytes(game / "assets" / "config.json"));
    // Still valid JSON, but two elements where eight are expected, so the check of the field has
    // to object and not the parser.
    config["ui"]["chestSmallCoinsGainArray"] = {1, 2};
    Testing::WriteBytes(game / "assets" / "config.json", config.dump());
    const int code =
        RunGame(game / "frostshot", "--headless --frames 5 --data-dir '" + (game / "data").string() + "'",
                directory.path() / "output.txt");
    const std::string output = ReadBytes(directory.path() / "output.txt");
    EXPECT_EQ(code, 2) << output;
    EXPECT_NE(output.find("config.json: field \"ui.chestSmallCoinsGainArray\": expected an array of 8"),
              std::string::npos)
        << output;
    // The start has to stop before a save is written.
    EXPECT_FALSE(std::filesystem::exists(game / "data" / "product.sav"));
}

} // namespace
} // namespace Kestro
