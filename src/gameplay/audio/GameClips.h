#pragma once

#include <array>
#include <span>
#include <string_view>

namespace Kestro {

// The names the game plays its clips by; each has one recipe in GameClips.cpp, registered with the
// engine at start-up.
namespace ClipNames {
inline constexpr std::string_view ButtonClick = "button_click";
inline constexpr std::string_view Coin = "coin";
inline constexpr std::string_view Key = "key";
inline constexpr std::string_view IglooHit = "igloo_hit";
inline constexpr std::string_view SnowmanHit = "snowman_hit";
inline constexpr std::string_view PenguinBump = "penguin_bump";
inline constexpr std::string_view WaddlerSquawk = "waddler_squawk";
inline constexpr std::string_view DriftThump = "drift_thump";
inline constexpr std::string_view WaterSplash = "water_splash";
inline constexpr std::string_view IceCrack = "ice_crack";
inline constexpr std::string_view Launch = "launch";
inline constexpr std::string_view Win = "win";
inline constexpr std::string_view Fail = "fail";
inline constexpr std::string_view Music = "music";
// The reward screens: coins paid into the balance, a bonus card turned, an item put on.
inline constexpr std::string_view CoinsPaid = "coins_paid";
inline constexpr std::string_view CardTurn = "card_turn";
inline constexpr std::string_view ItemEquip = "item_equip";
// The rope creaking tighter as the pull grows, one step higher each.
inline constexpr auto kPullTension =
    std::to_array<std::string_view>({"pull_tension_1", "pull_tension_2", "pull_tension_3", "pull_tension_4",
                                     "pull_tension_5", "pull_tension_6"});
} // namespace ClipNames

// Every clip the game makes, in the order of its recipes.
std::span<const std::string_view> GameClipNames();

// The game's sounds, made from small additive and FM voices with envelopes: short and soft for the
// interface, round for the hits, a seamless loop for the music. Registering twice changes nothing.
void RegisterGameClips();

} // namespace Kestro
