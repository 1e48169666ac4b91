#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace Engine {

// The mixer's groups; each exposes its volume under the parameter of the same name.
enum class MixerGroup { Master, Music, Sfx };

inline constexpr std::array<MixerGroup, 3> kMixerGroups{MixerGroup::Master, MixerGroup::Music,
                                                        MixerGroup::Sfx};

std::string_view MixerGroupName(MixerGroup group);
std::optional<MixerGroup> MixerGroupNamed(std::string_view name);
// "Music" and "Sfx" play through "Master"; "Master" has no parent.
std::optional<MixerGroup> MixerGroupParent(MixerGroup group);

// The volume of every group in decibels, and the gain a sound in a group finally gets through
// its own volume and every parent's.
class MixerLevels {
public:
    bool Set(std::string_view parameter, float decibels);
    bool Get(std::string_view parameter, float& decibels) const;
    float decibels(MixerGroup group) const { return m_decibels[Index(group)]; }
    float EffectiveGain(MixerGroup group) const;

private:
    static std::size_t Index(MixerGroup group) { return static_cast<std::size_t>(group); }
    std::array<float, kMixerGroups.size()> m_decibels{};
};

} // namespace Engine
