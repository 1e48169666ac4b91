#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestro::Tools {

// The level checker's command line. A mistyped flag or value is refused rather than silently
// replaced by a default, so a check never reports on something other than what was asked.
struct LevelCheckOptions {
    int runs = 20;
    int level = -1; // index counted from 0; -1 checks every level
    int traceSeed = 0;
};

struct LevelCheckParse {
    std::optional<LevelCheckOptions> options;
    std::string error; // set when options is absent
};

inline std::optional<int> ParseCount(std::string_view text, int min) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min) return std::nullopt;
    return value;
}

inline LevelCheckParse ParseLevelCheckOptions(const std::vector<std::string>& args) {
    LevelCheckOptions options;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const std::string& flag = args[i];
        int* field = flag == "--runs"    ? &options.runs
                     : flag == "--level" ? &options.level
                     : flag == "--trace" ? &options.traceSeed
                                         : nullptr;
        if (!field) return {std::nullopt, "unknown option " + flag};
        if (i + 1 >= args.size()) return {std::nullopt, flag + " needs a value"};
        const std::optional<int> value = ParseCount(args[i + 1], flag == "--level" ? 0 : 1);
        if (!value) return {std::nullopt, flag + ": expected a whole number, got " + args[i + 1]};
        *field = *value;
    }
    if (options.traceSeed > 0 && options.level < 0) return {std::nullopt, "--trace needs --level"};
    return {options, {}};
}

// A level index the catalogue does not hold is an error, not a check that found nothing to fail.
inline std::string LevelOutOfRange(const LevelCheckOptions& options, int levelCount) {
    if (options.level < levelCount) return {};
    return "--level " + std::to_string(options.level) + ": the game has levels 0 to " +
           std::to_string(levelCount - 1);
}

} // namespace Kestro::Tools
