#include "platform/audio/SilentMixer.h"

namespace Engine {

bool SilentMixer::SetFloat(std::string_view exposedParameter, float decibels) {
    if (!m_levels.Set(exposedParameter, decibels)) return false;
    m_changes.emplace_back(std::string(exposedParameter), decibels);
    return true;
}

bool SilentMixer::GetFloat(std::string_view exposedParameter, float& decibels) const {
    return m_levels.Get(exposedParameter, decibels);
}

} // namespace Engine
