#pragma once

#include "platform/camera/CameraBlend.h"
#include "platform/camera/CameraState.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

#include <cstdint>
#include <optional>

namespace Engine {

// A viewpoint the brain of the real camera may show: the enabled one of highest priority is live.
// It moves its own transform: towards the follow target's offset point, turned towards the look-at target.
class VirtualCamera : public Component {
public:
    enum class FollowSpace { Target, World };

    Ref<Transform> follow; // none: the camera stays where its transform is
    Ref<Transform> lookAt; // none: the camera keeps its own rotation
    Vector3 followOffset{0, 2, -6};
    FollowSpace followSpace = FollowSpace::Target; // the offset turns with the target
    // Seconds to close about 99% of the gap, per axis of the follow space; 0 snaps.
    Vector3 damping{1, 1, 1};
    float aimDamping = 0.5f;
    CameraLens lens;
    // How the brain blends to this camera when it goes live; none uses the brain's own choice.
    std::optional<CameraBlend> blendIn;

    int priority() const { return m_priority; }
    // Setting an equal or higher value also makes it the newest, which wins a tie.
    void setPriority(int priority);
    // Makes it the newest of the cameras of its priority.
    void Raise();
    std::uint64_t activationSequence() const { return m_sequence; }

    // The next update jumps to the targets instead of damping (after a teleport of a target).
    void SnapToTargets() { m_snapNext = true; }
    // One step of following and aiming, by the world's camera system.
    void UpdateCamera(float deltaTime);
    // The pose the brain shows: its transform, the lens, and the shake of an enabled noise component.
    CameraState State() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 FollowedPosition(const Transform& target, const Vector3& current, float deltaTime) const;
    Quaternion AimedRotation(const Transform& target, const Vector3& position, const Quaternion& current,
                             float deltaTime) const;

    int m_priority = 10;
    std::uint64_t m_sequence = 0;
    bool m_snapNext = true;
};

// The share of the remaining gap a damped follower closes in one step; frame-rate independent.
float DampingFraction(float dampingSeconds, float deltaTime);

} // namespace Engine
