#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestro {

// The keys leading to where a parser is, kept from its callback, so that a value it cannot hold
// (1e400) can be named by its field: "meta.levelEarning".
class JsonKeyPath {
public:
    // Call with each key the parser reads and the depth it reads it at.
    void NoteKey(int depth, const std::string& key);
    std::string text() const;

private:
    std::vector<std::string> m_keys; // by depth; arrays leave their slot empty
};

// Parses JSON text that may be hostile: refuses nesting deeper than maxDepth instead of exhausting memory.
// On failure returns nothing and says why in `error` (a number out of range names its field).
std::optional<nlohmann::ordered_json> ParseBoundedJson(std::string_view text, int maxDepth,
                                                       std::string* error);

} // namespace Kestro
