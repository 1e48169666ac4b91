#pragma once

#include "gameplay/effects/ShakePreset.h"
#include "platform/core/Component.h"
#include "platform/services/Haptics.h"

#include <optional>

namespace Kestro {

// On an effect template: asks the feedback manager for a shake and an impulse when the effect appears.
class FeedbackOnSpawn : public Engine::Component {
public:
    std::optional<Helpers::ShakePreset> m_shake;
    std::optional<Engine::HapticType> m_haptic;

    void OnStart() override;
};

} // namespace Kestro
