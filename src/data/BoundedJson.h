#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Kestro {

// Parses JSON text that may be hostile: refuses nesting deeper than maxDepth instead of exhausting memory.
// On failure returns nothing and says why in `error`.
std::optional<nlohmann::ordered_json> ParseBoundedJson(std::string_view text, int maxDepth,
                                                       std::string* error);

} // namespace Kestro
