#pragma once

#include "platform/core/Object.h"
#include "platform/core/Subsystem.h"

#include <cstdint>
#include <vector>

namespace Engine {

class World;
class VirtualCamera;
class CameraBrain;

// Keeps the enabled virtual cameras and brains of a world; after the late hooks it moves every
// virtual camera and then lets each brain show the live one.
class VirtualCameraSystem : public Subsystem {
public:
    explicit VirtualCameraSystem(World& world) : m_world(world) {}
    static VirtualCameraSystem& Of(World& world);

    void Register(VirtualCamera& camera);
    void Unregister(VirtualCamera& camera);
    void Register(CameraBrain& brain);
    void Unregister(CameraBrain& brain);
    std::uint64_t NextSequence() { return ++m_sequence; }

    // The enabled camera of highest priority, the newest among equals; null when none is enabled.
    VirtualCamera* HighestPriority() const;
    const std::vector<VirtualCamera*>& cameras() const { return m_cameras; }

    void Run(FramePhase phase) override;

private:
    World& m_world;
    std::vector<VirtualCamera*> m_cameras;
    std::vector<CameraBrain*> m_brains;
    std::vector<Ref<VirtualCamera>> m_cameraRefs; // this frame's, kept for their storage
    std::vector<Ref<CameraBrain>> m_brainRefs;
    std::uint64_t m_sequence = 0;
};

} // namespace Engine
