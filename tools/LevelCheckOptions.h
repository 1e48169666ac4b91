#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestro::Tools {

// Who plays the levels in a check.
enum class CheckPlayer {
    Expert,   // the bot: sees the whole level, acts at once and exactly
    Human,    // a model of a person: late, with errors, only what the camera shows
    Straight, // a full pull straight down and no steering
    Novice,   // a first-time player, taught by the game's hints
};

// The level checker's command line. A mistyped flag or value is refused rather than silently
// replaced by a default, so a check never reports on something other than what was asked.
struct LevelCheckOptions {
    int runs = 20;
    int level = -1; // index counted from 0; -1 checks every level
    int traceSeed = 0;
    int jobs = 1;
    CheckPlayer player = CheckPlayer::Expert;
    bool json = false;
    bool help = false;
    std::string makeSaveIn; // write a save set to --level there and stop
    std::string levelsDir;  // play the level files of this directory instead of the game's
    std::string plotFile;   // play with every player model and draw the curve into this SVG file
};

struct LevelCheckParse {
    std::optional<LevelCheckOptions> options;
    std::string error; // set when options is absent
};

inline constexpr const char* kLevelCheckUsage =
    "usage: level_check [--runs N] [--level I] [--human | --novice | --straight] [--json] [--jobs N]\n"
    "       level_check --level I --trace SEED\n"
    "       level_check --level I --make-save DIR\n"
    "       level_check --plot FILE.svg [--runs N] [--jobs N]\n"
    "Plays the levels as a player does: the game starts from a save set to the level, the bot taps\n"
    "through the screens and plays it with touches only; each run has its own seed (1 to N).\n"
    "  --runs N         runs per level (default 20)\n"
    "  --level I        only level I, counted from 0 (the report counts from 1)\n"
    "  --human          a model of a person instead of the expert bot: a reaction of about a quarter\n"
    "                   second, pull errors of a tenth, aim errors of a few degrees, a bounded finger\n"
    "                   speed, a few corrections a second, and only what the camera shows\n"
    "  --novice         a first-time player: a guessed pull (15 to 60 % of the way from the car to the\n"
    "                   screen's edge) let go when the stop ring shows the zone, a reaction of 0.4 s,\n"
    "                   no slide before a hint has shown one, only what the camera shows\n"
    "  --straight       a full pull straight down and no steering\n"
    "  --json           the table as JSON: levels with their runs, wins and how the others were lost,\n"
    "                   and each run's duel against a ghost of each rank band (below the player's, the\n"
    "                   same, above): the win rates per level and, per band of 8 levels, the share won\n"
    "                   at the player's own rank (fair from 40 to 60 %)\n"
    "  --jobs N         play the runs in N processes at once\n"
    "  --trace SEED     print the car's place, speed, heading and steering of one run (with --level)\n"
    "  --make-save DIR  write into DIR (which must hold no save) a save set to --level, for\n"
    "                   frostshot --autoplay --data-dir DIR\n"
    "  --levels DIR     play the level files of DIR (in their order) instead of the game's own\n"
    "  --plot FILE.svg  play with every player model (the straight pull once, the expert at most 20\n"
    "                   times) and draw each one's win rates over the target band of the curve\n"
    "                   (the JSON report then holds one report per player model)\n"
    "Exit code: 0 when the check holds, 1 when a level is never won (with --human, also when a level's\n"
    "win rate lies more than 7 points from the curve's target for its place; with --straight, when a\n"
    "level past the second is won without steering), 2 for a bad command line or a bad game file.\n";

inline std::optional<int> ParseCount(std::string_view text, int min) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min) return std::nullopt;
    return value;
}

inline LevelCheckParse ParseLevelCheckOptions(const std::vector<std::string>& args) {
    LevelCheckOptions options;
    bool playerChosen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help") {
            options.help = true;
            continue;
        }
        if (flag == "--json") {
            options.json = true;
            continue;
        }
        if (flag == "--human" || flag == "--straight" || flag == "--novice") {
            if (playerChosen) return {std::nullopt, "--human, --novice and --straight exclude each other"};
            playerChosen = true;
            options.player = flag == "--human"    ? CheckPlayer::Human
                             : flag == "--novice" ? CheckPlayer::Novice
                                                  : CheckPlayer::Straight;
            continue;
        }
        if (i + 1 >= args.size()) {
            const bool known = flag == "--runs" || flag == "--level" || flag == "--trace" ||
                               flag == "--jobs" || flag == "--make-save" || flag == "--levels" ||
                               flag == "--plot";
            return {std::nullopt, known ? flag + " needs a value" : "unknown option " + flag};
        }
        const std::string& value = args[++i];
        if (std::string* text = flag == "--make-save" ? &options.makeSaveIn
                                : flag == "--levels"  ? &options.levelsDir
                                : flag == "--plot"    ? &options.plotFile
                                                      : nullptr) {
            if (value.empty()) return {std::nullopt, flag + " needs a file or directory name"};
            *text = value;
            continue;
        }
        int* field = flag == "--runs"    ? &options.runs
                     : flag == "--level" ? &options.level
                     : flag == "--trace" ? &options.traceSeed
                     : flag == "--jobs"  ? &options.jobs
                                         : nullptr;
        if (!field) return {std::nullopt, "unknown option " + flag};
        const std::optional<int> number = ParseCount(value, flag == "--level" ? 0 : 1);
        if (!number) return {std::nullopt, flag + ": expected a whole number, got " + value};
        *field = *number;
    }
    if (options.traceSeed > 0 && options.level < 0) return {std::nullopt, "--trace needs --level"};
    if (!options.makeSaveIn.empty() && options.level < 0) return {std::nullopt, "--make-save needs --level"};
    if (!options.plotFile.empty() && playerChosen)
        return {std::nullopt, "--plot plays every player model: leave out --human, --novice and --straight"};
    return {options, {}};
}

// A level index the catalogue does not hold is an error, not a check that found nothing to fail.
inline std::string LevelOutOfRange(const LevelCheckOptions& options, int levelCount) {
    if (options.level < levelCount) return {};
    return "--level " + std::to_string(options.level) + ": the game has levels 0 to " +
           std::to_string(levelCount - 1);
}

} // namespace Kestro::Tools
