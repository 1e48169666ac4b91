/*
 * Turns the level generator's arguments into a filled set of options or a single message of
 * refusal, and holds the usage text shown beside that message. Parsing starts from the defaults in
 * the options struct, overwrites one field for each flag met and stops at the first argument it
 * cannot accept. Rules that span several flags are looked at only after the last argument, so
 * flags may come in any order. The file system is not touched here: whether a directory or a
 * checker exists is found out by the code that uses the options.
 */
#pragma once

#include "LevelCheckOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace Kestro::Tools {

// The level generator's command line; like the checker's, it refuses what it cannot do as asked.
struct LevelGenOptions {
    // Below zero means not given; 0 is a valid seed, so it cannot be the mark.
    int seed = -1;
    // Zero means not given, as the flag itself takes 1 or more.
    int count = 0;
    std::string outDir;
    int first = 0;         // place of the first new level, counted from 1; 0: after the earlier levels
    int tries = 8;         // candidates per level before giving up
    int runs = 100;        // a person's runs that decide whether a candidate is kept
    int searchRuns = 20;   // runs per step while its speed loss is searched
    int jobs = 4;          // runs played at once
    // Zero leaves the curve in charge; the flag takes 1 to 100.
    int targetPercent = 0; // one target for every new level instead of the curve's
    std::string levelsDir; // the levels that come before; default the game's own
    std::string checker;   // the level checker; default the one beside this program
    bool json = false;
    bool help = false;
    bool retune = false; // play the levels already in --out first, searching only their speed loss
};

// Either options is set and error is empty, or options is empty and error says why.
struct LevelGenParse {
    std::optional<LevelGenOptions> options;
    std::string error;
};

inline constexpr const char* kLevelGenUsage =
    "usage: level_gen --seed N --count N --out DIR [--first PLACE] [--tries N] [--runs N]\n"
    "                 [--search-runs N] [--jobs N] [--target PERCENT] [--levels DIR] [--retune] [--json]\n"
    "Proposes level files from track pieces (straights, bends, S-bends, gates, slaloms, rows across,\n"
    "gaps of open water between floes, coin rows and arcs, keys) and the catalogue's themes, for the\n"
    "places after the earlier levels.\n"
    "Each candidate is played by level_check: its loss of speed is searched until a person's win rate\n"
    "meets the curve's target for its place, and it is kept only within 5 points of it over --runs\n"
    "runs, when the expert wins at least 19 of 20 and, past the fifth place, a full pull straight down\n"
    "without steering loses; a first-time player's (--novice) share over a fifth of --runs is reported.\n"
    "A kind of track object new to the sequence comes alone in its first level.\n"
    "  --seed N          the same seed writes the same files\n"
    "  --count N         how many levels to write\n"
    "  --out DIR         where to write them (NN-name.json); an existing file is not written over\n"
    "  --first PLACE     the place of the first one, from 1 (default: after the earlier levels)\n"
    "  --tries N         candidates per level before giving up (default 8)\n"
    "  --runs N          a person's runs that decide a candidate (default 100)\n"
    "  --search-runs N   a person's runs per step of the search (default 20)\n"
    "  --jobs N          runs played at once (default 4)\n"
    "  --target PERCENT  one target win rate for every level instead of the curve's\n"
    "  --levels DIR      the earlier levels (default the game's own; those from --first on are left out)\n"
    "  --retune          a level already in --out at a place is played first as it is, only its loss\n"
    "                    of speed searched again (after a change to the game); it is written over when\n"
    "                    kept, and replaced by a new one when it cannot meet its target\n"
    "  --checker PATH    the level checker (default level_check beside level_gen)\n"
    "  --json            a report of the levels written, as JSON\n"
    "Exit code: 0 when every level was written, 1 when a target was not met in the given tries,\n"
    "2 for a bad command line, a bad game file or a file that cannot be written.\n";

// One pass over the arguments, the program's name already taken off. A flag given twice keeps its
// last value. For example --seed 0 --count 3 --out new gives seed 0 and count 3 and leaves first
// at 0.
inline LevelGenParse ParseLevelGenOptions(const std::vector<std::string>& args) {
    LevelGenOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "--json" || flag == "--retune") {
            (flag == "--help" ? options.help : flag == "--json" ? options.json : options.retune) = true;
            continue;
        }
        // At most one of text and count is set for a flag; both null means the flag is unknown.
        std::string* text = flag == "--out"       ? &options.outDir
                            : flag == "--levels"  ? &options.levelsDir
                            : flag == "--checker" ? &options.checker
                                                  : nullptr;
        struct Count {
            const char* flag;
            int* field;
            int min;
        };
        // The last column is the smallest number accepted: a seed may be 0, the rest start at 1.
        const Count counts[] = {{"--seed", &options.seed, 0},   {"--count", &options.count, 1},
                                {"--first", &options.first, 1}, {"--tries", &options.tries, 1},
                                {"--runs", &options.runs, 1},   {"--search-runs", &options.searchRuns, 1},
                                {"--jobs", &options.jobs, 1},   {"--target", &options.targetPercent, 1}};
        const Count* count = nullptr;
        for (const Count& c : counts)
            if (flag == c.flag) count = &c;
        // Asked before the value is looked for, so an unknown flag at the very end is called
        // unknown and not short of a value.
        if (!text && !count) return {std::nullopt, "unknown option " + flag};
        if (i + 1 >= args.size()) return {std::nullopt, flag + " needs a value"};
        // Moves i onto the value, so the loop's own step lands on the next flag.
        const std::string& value = args[++i];
        if (text) {
            // An empty name is refused because an empty string stands for "not given" in these
            // fields.
            if (value.empty()) return {std::nullopt, flag + " needs a file or directory name"};
            *text = value;
            continue;
        }
        const std::optional<int> number = ParseCount(value, count->min);
        if (!number) return {std::nullopt, flag + ": expected a whole number, got " + value};
        *count->field = *number;
    }
    // Comes before the check for needed flags, so --help works alone; a bad argument beside it has
    // been refused already.
    if (options.help) return {options, {}};
    if (options.seed < 0 || options.count == 0 || options.outDir.empty())
        return {std::nullopt, "--seed, --count and --out are needed"};
    // The table holds only lower bounds, so the upper one is checked here: 100 passes, 101 does
    // not, and the default 0 goes through.
    if (options.targetPercent > 100) return {std::nullopt, "--target: a share of 1 to 100 %"};
    return {options, {}};
}

} // namespace Kestro::Tools
