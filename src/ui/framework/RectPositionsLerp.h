#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <vector>

namespace Engine {
class RectTransform;
}

namespace Kestro::UI {

// Eases a rectangle towards one of several anchored positions, a fraction of the way each frame.
class RectPositionsLerp : public Engine::Component {
public:
    static constexpr float kNoOffset = 999;

    // Authored.
    Engine::Ref<Engine::RectTransform> m_rect;
    std::vector<Engine::Vector2> m_poses;
    float m_damp = 3;
    float m_minOffsetToValidate = 0.05f;

    int currentIndex() const { return m_currentIndex; }
    bool isInLerp() const { return m_isInLerp; }

    // Indices outside the list of positions are refused.
    void SetPos(int index, bool instant);

    void OnDisable() override;

private:
    Engine::Routine LerpRoutine();
    Engine::Vector2 Target() const { return m_poses[static_cast<std::size_t>(m_currentIndex)]; }
    void SnapToTarget();

    float m_currentOffset = kNoOffset;
    int m_currentIndex = -1;
    bool m_isInLerp = false;
};

} // namespace Kestro::UI
