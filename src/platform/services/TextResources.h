#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// Text files shipped with the game: Load("nicknames") reads "nicknames.txt" in the asset directory.
class TextResources {
public:
    static constexpr std::size_t kMaxBytes = 1u << 20;

    // The whole text; empty with a warning when the file is missing, unreadable, larger than
    // kMaxBytes, or the name is not a plain file name (no folders, no "..").
    static std::string Load(std::string_view name);
};

} // namespace Engine
