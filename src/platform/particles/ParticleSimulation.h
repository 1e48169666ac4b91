#pragma once

#include "platform/core/Subsystem.h"

#include <vector>

namespace Engine {

class ParticleSystem;
class World;

// Steps every enabled particle system once per frame, in the animation phase.
class ParticleSimulation : public Subsystem {
public:
    explicit ParticleSimulation(World& world) : m_world(world) {}

    void Run(FramePhase phase) override;
    void Register(ParticleSystem& system);
    void Unregister(ParticleSystem& system);
    // Live particles across every registered system.
    int liveParticleCount() const;
    const std::vector<ParticleSystem*>& systems() const { return m_systems; }

private:
    World& m_world;
    std::vector<ParticleSystem*> m_systems; // entries go null when removed during a step
    bool m_stepping = false;
};

} // namespace Engine
