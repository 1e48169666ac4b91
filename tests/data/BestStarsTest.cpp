/*
 * Checks the file that holds the best stars for each level name: what the parser refuses, which
 * results are kept, and what happens to a damaged file. Each test works in a temporary directory
 * of its own. The parser is tried on text alone, while the other tests go through a BestStars
 * object, record results and open the same path again to see what was really written.
 */
#include "data/BestStars.h"

#include "data/TestContent.h"
#include "platform/core/Log.h"
#include "platform/storage/AsideCopies.h"
#include "platform/storage/AtomicFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace Kestro {
namespace {

class BestStarsTest : public testing::Test {
protected:
    std::filesystem::path m_dir = Engine::CreatePrivateTemporaryDirectory("frostshot-stars-");
    std::filesystem::path file() const { return m_dir / BestStars::kFileName; }
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before anything reads it.
    void Write(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
};

TEST_F(BestStarsTest, AFileThatIsNotTheStarsOfLevelsIsRefusedWithTheFieldNamed) {
    // Each text is followed by a word its error must mention, so a refusal for some other reason
    // does not pass.
    struct Case {
        const char* name;
        std::string text;
        const char* mentions;
    };
    const Case cases[] = {
        {"not JSON", "{\"version\":1,", "JSON"},
        {"not an object", "[1,2]", "object"},
        {"another version", R"({"version":2,"best":{}})", "version"},
        {"no table", R"({"version":1})", "best"},
        {"too many stars", R"({"version":1,"best":{"Gentle bend":4}})", "best.Gentle bend"},
        {"negative stars", R"({"version":1,"best":{"Gentle bend":-1}})", "0 to 3"},
        {"stars as text", R"({"version":1,"best":{"Gentle bend":"3"}})", "whole number"},
        {"an empty name", R"({"version":1,"best":{"":1}})", "level name"},
        {"a name too long", R"({"version":1,"best":{")" + std::string(300, 'a') + R"(":1}})", "level name"},
        {"nested too deep", R"({"version":1,"best":{"a":[[[[1]]]]}})", "best"},
        {"too large", std::string(BestStars::kMaxFileBytes + 1, ' '), "bytes"},
    };
    for (const Case& c : cases) {
        const BestStars::Parse parse = BestStars::ParseText(c.text);
        EXPECT_FALSE(parse.ok) << c.name;
        EXPECT_NE(parse.error.find(c.mentions), std::string::npos) << c.name << ": " << parse.error;
        EXPECT_TRUE(parse.stars.empty()) << c.name;
    }
    // Counting from 0 up to and including the bound gives one level too many. Each entry is well
    // formed, so only their number can be at fault.
    std::string many = R"({"version":1,"best":{)";
    for (std::size_t i = 0; i <= BestStars::kMaxLevels; ++i)
        many += (i ? ",\"" : "\"") + std::to_string(i) + "\":1";
    EXPECT_FALSE(BestStars::ParseText(many + "}}").ok) << "more levels than the bound";
}

TEST_F(BestStarsTest, OnlyBetterStarsAreKeptAndTheyReadBackFromTheFile) {
    {
        // The block ends this object before the file is opened again, so the values below can only
        // come from the disk.
        BestStars stars(file());
        EXPECT_EQ(stars.Of("Gentle bend"), 0) << "a new player has none";
        EXPECT_FALSE(std::filesystem::exists(file())) << "nothing written before a star is earned";
        EXPECT_TRUE(stars.Record("Gentle bend", 2));
        EXPECT_FALSE(stars.Record("Gentle bend", 1)) << "a worse run keeps the best";
        EXPECT_FALSE(stars.Record("Gentle bend", 2));
        EXPECT_TRUE(stars.Record("Gentle bend", 3));
        EXPECT_TRUE(stars.Record("First steps", 1));
    }
    const BestStars again(file());
    EXPECT_EQ(again.Of("Gentle bend"), 3);
    EXPECT_EQ(again.Of("First steps"), 1);
    EXPECT_EQ(again.Of("Never played"), 0);
    // Formatting and parsing must undo each other, or stars would change from one start to the
    // next.
    EXPECT_EQ(BestStars::ParseText(BestStars::Format(again.all())).stars, again.all());
}

TEST_F(BestStarsTest, ADamagedFileIsMovedAsideAndTheStarsStartAgain) {
    // JSON cut off in the middle, as an interrupted write would leave it.
    Write(R"({"version":1,"best":{"Gentle bend":)");
    Engine::Log::SetLevel(Engine::LogLevel::Warning);
    Engine::Log::StartCapture();
    BestStars stars(file());
    const std::string log = Engine::Log::StopCapture();
    Engine::Log::SetLevel(Engine::LogLevel::Error);
    EXPECT_NE(log.find("stars file"), std::string::npos) << log;
    EXPECT_EQ(stars.Of("Gentle bend"), 0);
    EXPECT_FALSE(std::filesystem::exists(file()));
    const auto aside = Engine::AsideCopies(file(), BestStars::kDamagedLabel);
    ASSERT_EQ(aside.size(), 1u);
    // The copy keeps the damaged bytes exactly, so what the player had can still be looked at.
    EXPECT_EQ(Testing::ReadBytes(aside.front()), R"({"version":1,"best":{"Gentle bend":)");
    EXPECT_TRUE(stars.Record("Gentle bend", 1));
    // The first object is still alive here, so Record must have written the file before it
    // returned.
    EXPECT_EQ(BestStars(file()).Of("Gentle bend"), 1) << "the next star writes a good file";
}

} // namespace
} // namespace Kestro
