/*
 * Tests the command line of the level check, from the list of arguments to the options it yields.
 * A parse gives either options or an error text, so the tests look at `options` before reading
 * through it and expect a message when it is empty. A level that parses is checked separately
 * against the size of the catalogue, which the parser is not given.
 */
#include "../../tools/LevelCheckOptions.h"

#include <gtest/gtest.h>

namespace Kestro::Tools {
namespace {

TEST(LevelCheckOptions, ReadsTheFlagsAndKeepsTheDefaultsOfTheOthers) {
    const LevelCheckParse parsed = ParseLevelCheckOptions({"--level", "3", "--runs", "5"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->level, 3);
    EXPECT_EQ(parsed.options->runs, 5);
    // Zero is what the trace seed holds when no trace was asked for.
    EXPECT_EQ(parsed.options->traceSeed, 0);
    const LevelCheckParse none = ParseLevelCheckOptions({});
    ASSERT_TRUE(none.options);
    EXPECT_EQ(none.options->runs, 20);
    // Minus one stands for no chosen level, which is why the range check below accepts it while
    // the parser refuses it as typed input.
    EXPECT_EQ(none.options->level, -1);
}

TEST(LevelCheckOptions, ChoosesThePlayerAndTheOutputByFlagsWithoutValues) {
    const LevelCheckParse human =
        ParseLevelCheckOptions({"--human", "--runs", "100", "--json", "--jobs", "4"});
    ASSERT_TRUE(human.options) << human.error;
    EXPECT_EQ(human.options->player, CheckPlayer::Human);
    EXPECT_TRUE(human.options->json);
    EXPECT_EQ(human.options->runs, 100);
    EXPECT_EQ(human.options->jobs, 4);
    const LevelCheckParse straight = ParseLevelCheckOptions({"--straight"});
    ASSERT_TRUE(straight.options);
    EXPECT_EQ(straight.options->player, CheckPlayer::Straight);
    EXPECT_FALSE(straight.options->json);
    EXPECT_EQ(ParseLevelCheckOptions({"--novice"}).options->player, CheckPlayer::Novice);
    // The level is needed here: the same flag and folder without a level are among the refused
    // lines below.
    const LevelCheckParse save = ParseLevelCheckOptions({"--level", "5", "--make-save", "/tmp/x"});
    ASSERT_TRUE(save.options);
    EXPECT_EQ(save.options->makeSaveIn, "/tmp/x");
    const LevelCheckParse plot = ParseLevelCheckOptions({"--plot", "curve.svg", "--levels", "some/levels"});
    ASSERT_TRUE(plot.options) << plot.error;
    EXPECT_EQ(plot.options->plotFile, "curve.svg");
    EXPECT_EQ(plot.options->levelsDir, "some/levels");
    EXPECT_TRUE(ParseLevelCheckOptions({"--help"}).options->help);
    EXPECT_EQ(ParseLevelCheckOptions({}).options->player, CheckPlayer::Expert);
}

TEST(LevelCheckOptions, RefusesWhatItCannotCheckRatherThanRunningSomethingElse) {
    // The rows cover a misspelt flag, missing or empty values, numbers that are zero, negative or
    // followed by other characters, a stray value, two players at once, and flags refused in the
    // company they are given, such as a plot for the human player.
    const std::vector<std::vector<std::string>> bad = {{"--run", "5"},
                                                       {"--runs"},
                                                       {"--runs", "five"},
                                                       {"--runs", "0"},
                                                       {"--runs", "5x"},
                                                       {"--level", "-1"},
                                                       {"--trace", "3"},
                                                       {"5"},
                                                       {"--jobs", "0"},
                                                       {"--make-save"},
                                                       {"--make-save", "/tmp/x"},
                                                       {"--human", "--straight"},
                                                       {"--levels"},
                                                       {"--plot", ""},
                                                       {"--plot", "c.svg", "--human"},
                                                       {"--novice", "--human"}};
    for (const auto& args : bad) {
        const LevelCheckParse parsed = ParseLevelCheckOptions(args);
        EXPECT_FALSE(parsed.options) << args.front();
        EXPECT_FALSE(parsed.error.empty()) << args.front();
    }
}

// Levels count from zero, so a catalogue of 12 ends at 11 and 12 is the first one refused. An
// empty string means the level is accepted.
TEST(LevelCheckOptions, ALevelBeyondTheCatalogueIsAnErrorNotAnEmptySuccess) {
    LevelCheckOptions options;
    options.level = 12;
    EXPECT_NE(LevelOutOfRange(options, 12), "");
    options.level = 11;
    EXPECT_EQ(LevelOutOfRange(options, 12), "");
    options.level = -1;
    EXPECT_EQ(LevelOutOfRange(options, 12), "");
}

} // namespace
} // namespace Kestro::Tools
