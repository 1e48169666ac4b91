#pragma once

#include <array>
#include <string_view>

namespace Kestro {

// The clips the game plays by name; their recipes are registered with the engine at start-up.
namespace ClipNames {
inline constexpr std::string_view ButtonClick = "button_click";
inline constexpr std::string_view Coin = "coin";
inline constexpr std::string_view Key = "key";
inline constexpr std::string_view IglooHit = "igloo_hit";
inline constexpr std::string_view SnowmanHit = "snowman_hit";
inline constexpr std::string_view PenguinBump = "penguin_bump";
inline constexpr std::string_view IceCrack = "ice_crack";
inline constexpr std::string_view Launch = "launch";
inline constexpr std::string_view Win = "win";
inline constexpr std::string_view Fail = "fail";
inline constexpr std::string_view Music = "music";

inline constexpr std::array<std::string_view, 11> kAll{
    ButtonClick, Coin, Key, IglooHit, SnowmanHit, PenguinBump, IceCrack, Launch, Win, Fail, Music};
} // namespace ClipNames

// The game's sounds, made from small additive and FM voices with envelopes: short and soft for the
// interface, round for the hits, a seamless loop for the music. Registering twice changes nothing.
void RegisterGameClips();

} // namespace Kestro
