#pragma once

#include <cstdint>

namespace Kestro {

// Where play stands; stored as a 32-bit number.
enum class GameState : std::int32_t { InMenu = 0, InShop = 1, InGame = 2, InFinisher = 3, EndGame = 4 };

const char* GameStateName(GameState state);

} // namespace Kestro
