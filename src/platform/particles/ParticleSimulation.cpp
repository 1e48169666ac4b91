/*
 * Keeps a list of raw pointers to the registered particle systems and steps them in the animation
 * phase. A removal while the list is being walked only blanks its entry, and the blanks are swept
 * out once the walk is over.
 */
#include "platform/particles/ParticleSimulation.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <exception>

namespace Engine {

void ParticleSimulation::Run(FramePhase phase) {
    if (phase != FramePhase::Animation) return;
    const Clock& clock = m_world.clock();
    m_stepping = true;
    // Walked by index because a system registered during the step may reallocate the vector; it is
    // then reached later in the same pass.
    for (std::size_t i = 0; i < m_systems.size(); ++i) {
        ParticleSystem* system = m_systems[i];
        if (!system) continue;
        // Caught per system, so one that throws neither stops the others nor leaves m_stepping
        // set.
        try {
            system->Simulate(clock.deltaTime(), clock.unscaledDeltaTime());
        } catch (const std::exception& error) {
            Log::Error("Particle system on '", system->gameObject().name(), "' failed: ", error.what());
        }
    }
    m_stepping = false;
    std::erase(m_systems, nullptr);
}

void ParticleSimulation::Register(ParticleSystem& system) {
    if (std::find(m_systems.begin(), m_systems.end(), &system) == m_systems.end())
        m_systems.push_back(&system);
}

void ParticleSimulation::Unregister(ParticleSystem& system) {
    auto it = std::find(m_systems.begin(), m_systems.end(), &system);
    if (it == m_systems.end()) return;
    if (m_stepping)
        *it = nullptr;
    else
        m_systems.erase(it);
}

int ParticleSimulation::liveParticleCount() const {
    int count = 0;
    for (ParticleSystem* system : m_systems)
        if (system) count += system->particleCount();
    return count;
}

} // namespace Engine
