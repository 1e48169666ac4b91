#pragma once

#include <array>
#include <string_view>

namespace Kestro {

// The game's layers: the car, what it hits, what it drives on, the shop's preview and the effects,
// each drawn or tested apart.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int UI = 1;
inline constexpr int Player = 2;
inline constexpr int Shop = 3;
inline constexpr int Obstacle = 4;
inline constexpr int Ground = 5;
inline constexpr int Water = 6;
inline constexpr int Effects = 7;

// The names of the layers above, in layer order.
inline constexpr std::array<std::string_view, 8> kNames{"Default",  "UI",     "Player", "Shop",
                                                        "Obstacle", "Ground", "Water",  "Effects"};
} // namespace Layers

// Names the layers above in the engine.
void RegisterGameLayers();

} // namespace Kestro
