#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Kestro {

// The longest player name, in characters (code points). The name's setter, the settings field
// and the save file's reader all hold names to it, so a name the game accepts always loads again;
// twelve of the widest capitals still fit the main panel's name line.
inline constexpr std::size_t kPlayerNameMaxCharacters = 12;

// The name as the game keeps it: malformed UTF-8 replaced by U+FFFD, cut to kPlayerNameMaxCharacters.
std::string BoundedPlayerName(std::string_view name);

} // namespace Kestro
