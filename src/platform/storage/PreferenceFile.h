#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

// One stored preference keeps the type it was set with.
using PreferenceValue = std::variant<int, float, std::string>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

inline constexpr std::size_t kMaxPreferenceFileBytes = 1u << 20;
inline constexpr int kMaxPreferenceDepth = 32;

struct PreferenceParseResult {
    bool ok = false;
    PreferenceMap values;
    std::string error;                // why the text was refused, when !ok
    std::vector<std::string> skipped; // entries dropped for an unsupported type or range
};

// The text of the preference file: one JSON object, each key mapped to an integer (int), a number
// with a fraction or exponent (float) or a string. Refused when it is not such an object, is larger
// than kMaxPreferenceFileBytes or nests deeper than kMaxPreferenceDepth; single entries of another
// type (booleans, null, arrays, objects) or out of range are skipped and named in `skipped`.
PreferenceParseResult ParsePreferences(std::string_view text);

// Writes what ParsePreferences reads back to the same values; floats always carry a fraction or
// an exponent so that they stay floats.
std::string FormatPreferences(const PreferenceMap& values);

} // namespace Engine
