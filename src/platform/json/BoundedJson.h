#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// What parsing JSON text gave: the document, or where the text went wrong and what it should have
// held there.
struct BoundedJsonParse {
    std::optional<nlohmann::ordered_json> value;
    std::string path;     // the field the parser was in, as "events[3].x"; empty at the top
    std::string expected; // "valid JSON (...)", "a number the game can hold (...)", ...
    // Keys an object gives more than once, by path ("a.b[1].c"); the document holds the last of each.
    std::vector<std::string> repeatedKeys;

    // `field "events[3].x": expected ...`, or `expected ...` when the fault is at the top.
    std::string Message() const;
};

// Parses text that may be hostile: nesting deeper than maxDepth arrays and objects is refused before
// it can exhaust memory, and every fault is named by the field it sits in.
BoundedJsonParse ParseBoundedJson(std::string_view text, int maxDepth);

// The message every reader of JSON gives: `<file>: field "x.y[2].z": expected ...`, without the
// field part for the whole file.
std::string JsonFieldMessage(const std::string& file, const std::string& path, const std::string& expected);

} // namespace Engine
