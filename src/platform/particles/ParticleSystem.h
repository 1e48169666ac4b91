#pragma once

#include "platform/core/Component.h"
#include "platform/particles/Particle.h"
#include "platform/particles/ParticleModules.h"

#include <span>
#include <vector>

namespace Engine {

// An emitter: bursts and a continuous rate over a cycle of `duration`, repeated when looping.
// Simulated in the animation phase of every frame, headless runs included; draws come from Random,
// so a seeded run repeats its particles exactly. Play, Stop and Clear reach child systems too by default.
class ParticleSystem : public Component {
public:
    ~ParticleSystem() override;

    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleColorOverLifetimeModule colorOverLifetime;
    ParticleSizeOverLifetimeModule sizeOverLifetime;

    // Starts a new cycle unless already playing; particles still alive stay.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Stop and clear, then play from the start.
    void Restart(bool withChildren = true);
    // Spawns `count` particles now, within the limit.
    void Emit(int count);

    bool isPlaying() const { return m_playing || (m_awakePending && main.playOnAwake); }
    bool isPaused() const { return m_paused; }
    bool isEmitting() const {
        return (m_playing && !m_paused && m_emitting) || (m_awakePending && main.playOnAwake);
    }
    // Emitting, or with particles still alive.
    bool IsAlive() const { return isEmitting() || !m_particles.empty(); }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    std::span<const Particle> particles() const { return m_particles; }
    // Seconds into the current cycle.
    float time() const { return m_time; }

    // One step, called by the particle service.
    void Simulate(float scaledDelta, float unscaledDelta);

    void OnEnable() override;
    void OnDisable() override;

private:
    template <class Action> void ForSelfAndChildren(bool withChildren, Action action);
    void PlaySelf();
    void ReserveParticles(); // room for maxParticles, so that emitting allocates nothing
    void StepEmission(float dt);
    void FireBurstsUpTo(float time);
    void StepParticles(float dt);
    void Spawn();
    void SpawnPoint(Vector3& position, Vector3& direction) const;
    void Finish();

    std::vector<Particle> m_particles;
    std::vector<bool> m_burstFired;
    float m_time = 0;
    float m_delayLeft = 0;
    float m_emitCarry = 0;
    bool m_playing = false;
    bool m_paused = false;
    bool m_emitting = false;
    bool m_awakePending = false;
    bool m_registered = false;
};

} // namespace Engine
