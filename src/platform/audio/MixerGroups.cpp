/*
 * Maps group names to level slots and decibels to gains: access by string goes through the name
 * lookup, and a group's final gain comes from walking its parents.
 */
#include "platform/audio/MixerGroups.h"

#include "platform/audio/Decibels.h"

#include <cmath>

namespace Engine {

std::string_view MixerGroupName(MixerGroup group) {
    switch (group) {
    case MixerGroup::Master:
        return "Master";
    case MixerGroup::Music:
        return "Music";
    case MixerGroup::Sfx:
        return "Sfx";
    }
    return "";
}

std::optional<MixerGroup> MixerGroupNamed(std::string_view name) {
    for (MixerGroup group : kMixerGroups)
        if (MixerGroupName(group) == name) return group;
    return std::nullopt;
}

std::optional<MixerGroup> MixerGroupParent(MixerGroup group) {
    if (group == MixerGroup::Master) return std::nullopt;
    return MixerGroup::Master;
}

bool MixerLevels::Set(std::string_view parameter, float decibels) {
    const auto group = MixerGroupNamed(parameter);
    // An unknown name or a NaN leaves the stored level untouched, while infinities pass this test.
    if (!group || std::isnan(decibels)) return false;
    m_decibels[Index(*group)] = decibels;
    return true;
}

bool MixerLevels::Get(std::string_view parameter, float& decibels) const {
    const auto group = MixerGroupNamed(parameter);
    if (!group) return false;
    decibels = m_decibels[Index(*group)];
    return true;
}

float MixerLevels::EffectiveGain(MixerGroup group) const {
    float gain = DecibelsToGain(decibels(group));
    // The walk ends because Master has no parent: Sfx takes its own gain times Master's, and
    // Master takes just its own.
    for (auto parent = MixerGroupParent(group); parent; parent = MixerGroupParent(*parent))
        gain *= DecibelsToGain(decibels(*parent));
    return gain;
}

} // namespace Engine
