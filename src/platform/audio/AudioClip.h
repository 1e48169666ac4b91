#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A mono sound held in memory, at the sample rate of the device it plays on.
struct AudioClip {
    std::string name;
    int sampleRate = 48000;
    std::vector<float> samples;

    double duration() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

// The clips the game can play by name; all of them are synthesised at start-up.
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

bool IsKnown(std::string_view name);
} // namespace ClipNames

} // namespace Engine
