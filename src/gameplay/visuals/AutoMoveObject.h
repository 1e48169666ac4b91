#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include <vector>

namespace Kestro {

// Moves a target from its first local pose to its second again and again, with a pause between.
class AutoMoveObject : public Engine::Component {
public:
    float m_delay = 0;
    float m_pause = 0;
    float m_duration = 0.5f;
    Engine::Ease m_ease = Engine::Ease::Linear;
    Engine::Ref<Engine::GameObject> m_target;
    std::vector<Engine::Vector3> m_localPoses; // the first two are used
    float m_currentPause = 0;
    Engine::Tween m_tween;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartMove();
};

} // namespace Kestro
