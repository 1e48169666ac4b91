#pragma once

#include "platform/audio/AudioMixer.h"
#include "platform/audio/MixerGroups.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine {

// The mixer of headless runs and tests: plays nothing, keeps every value and every change it was given.
class SilentMixer : public AudioMixer {
public:
    bool SetFloat(std::string_view exposedParameter, float decibels) override;
    bool GetFloat(std::string_view exposedParameter, float& decibels) const override;

    const MixerLevels& levels() const { return m_levels; }
    // Every accepted SetFloat, in order.
    const std::vector<std::pair<std::string, float>>& changes() const { return m_changes; }

private:
    MixerLevels m_levels;
    std::vector<std::pair<std::string, float>> m_changes;
};

} // namespace Engine
