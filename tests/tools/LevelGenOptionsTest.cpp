/*
 * Tests the command line of the level generator, which yields either options or an error text.
 * Seed, count and output folder must be given; the other flags fall back to defaults.
 */
#include "../../tools/LevelGenOptions.h"

#include <gtest/gtest.h>

namespace Kestro::Tools {
namespace {

TEST(LevelGenOptions, ReadsWhatItIsGivenAndKeepsTheDefaultsOfTheRest) {
    const LevelGenParse parsed =
        ParseLevelGenOptions({"--seed", "7", "--count", "5", "--out", "new", "--first", "30", "--target",
                              "60", "--json", "--retune"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const LevelGenOptions& o = *parsed.options;
    EXPECT_EQ(o.seed, 7);
    EXPECT_EQ(o.count, 5);
    EXPECT_EQ(o.outDir, "new");
    EXPECT_EQ(o.first, 30);
    EXPECT_EQ(o.targetPercent, 60);
    EXPECT_TRUE(o.json);
    EXPECT_TRUE(o.retune);
    // Runs and jobs were not on the command line, so these two are defaults.
    EXPECT_EQ(o.runs, 100);
    EXPECT_EQ(o.jobs, 4);
    EXPECT_TRUE(ParseLevelGenOptions({"--help"}).options->help);
    // Zero is a valid seed, so it cannot be taken to mean that the seed is missing.
    EXPECT_EQ(ParseLevelGenOptions({"--seed", "0", "--count", "1", "--out", "d"}).options->seed, 0);
}

TEST(LevelGenOptions, RefusesWhatItCannotDoAsAsked) {
    // The first three rows each leave out one of the required flags. The others give all three and
    // spoil one thing, such as a count of 0, a target above 100 percent or a flag without its
    // value.
    const std::vector<std::vector<std::string>> bad = {
        {"--count", "5", "--out", "d"},
        {"--seed", "1", "--out", "d"},
        {"--seed", "1", "--count", "5"},
        {"--seed", "1", "--count", "0", "--out", "d"},
        {"--seed", "-1", "--count", "1", "--out", "d"},
        {"--seed", "1", "--count", "1", "--out", ""},
        {"--seed", "1", "--count", "1", "--out", "d", "--target", "101"},
        {"--seed", "1", "--count", "1", "--out", "d", "--tries"},
        {"--seed", "1", "--count", "1", "--out", "d", "--runs", "many"},
        {"--seed", "1", "--count", "1", "--out", "d", "--size", "3"},
    };
    for (const auto& args : bad) {
        const LevelGenParse parsed = ParseLevelGenOptions(args);
        EXPECT_FALSE(parsed.options) << ::testing::PrintToString(args);
        EXPECT_FALSE(parsed.error.empty());
    }
}

} // namespace
} // namespace Kestro::Tools
