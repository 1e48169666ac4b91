/*
 * Runs one emitter. Simulate first ages and moves the living particles, then emits new ones along
 * the cycle, and finishes the system once a cycle that does not loop has ended and the last
 * particle is gone. OnEnable registers with the simulation and leaves a start pending, which the
 * first step or an explicit Play takes up. Stop, Pause and Finish steer later steps through the
 * flags m_playing, m_paused and m_emitting.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float kGravity = 9.81f;
// Very short cycles would spin the emission loop; the shortest cycle is kept above this.
constexpr float kMinimumDuration = 0.01f;
// Bounds the work of one step: at the minimum duration, 64 cycles cover at most 0.64 s, and what
// is left of a longer step is dropped.
constexpr int kMaxCyclesPerStep = 64;

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

} // namespace

// A range with equal ends returns its value without a draw, so it does not advance the random
// sequence.
float ParticleRange::Pick() const {
    return min == max ? min : Random::Range(min, max);
}

// Matters only when OnDisable has not run, since that clears m_registered. The lookup may return
// null, when there is no simulation left to leave.
ParticleSystem::~ParticleSystem() {
    if (m_registered)
        if (auto* simulation = world().FindService<ParticleSimulation>()) simulation->Unregister(*this);
}

template <class Action> void ParticleSystem::ForSelfAndChildren(bool withChildren, Action action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    gameObject().ForEachComponentInChildren<ParticleSystem>(true, action);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::PlaySelf() {
    // Cancels the start still pending from OnEnable; otherwise the first Simulate would come here
    // again and undo a Pause made in between.
    m_awakePending = false;
    // Already playing: this only resumes, and the cycle time, emission carry and burst flags go on
    // from where they were.
    if (m_playing) {
        m_paused = false;
        return;
    }
    m_playing = true;
    m_paused = false;
    m_emitting = true;
    m_time = 0;
    m_delayLeft = std::max(0.f, main.startDelay);
    m_emitCarry = 0;
    m_burstFired.assign(emission.bursts.size(), false);
    ReserveParticles();
}

void ParticleSystem::ReserveParticles() {
    const auto capacity = static_cast<std::size_t>(std::max(0, main.maxParticles));
    if (m_particles.capacity() < capacity) m_particles.reserve(capacity);
    m_burstFired.reserve(emission.bursts.size());
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& s) {
        s.m_awakePending = false;
        // With m_playing off, Simulate still moves the particles left alive but never reaches
        // Finish, so the stop action is not run after a Stop.
        s.m_playing = false;
        s.m_paused = false;
        s.m_emitting = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) s.m_particles.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren,
                       [](ParticleSystem& s) { s.m_paused = s.m_playing || !s.m_particles.empty(); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.m_particles.clear(); });
}

void ParticleSystem::Restart(bool withChildren) {
    Stop(withChildren, ParticleStopBehavior::StopEmittingAndClear);
    Play(withChildren);
}

void ParticleSystem::Emit(int count) {
    // What does not fit is lost, not postponed: with a limit of 100 and 90 alive, Emit(30) spawns
    // 10. A negative count spawns none.
    const int room = std::max(0, main.maxParticles - particleCount());
    for (int i = 0; i < std::min(count, room); ++i)
        Spawn();
}

// Gives a position and a unit direction in the object's local space; Spawn converts them when
// simulating in world space.
void ParticleSystem::SpawnPoint(Vector3& position, Vector3& direction) const {
    if (!shape.enabled) {
        position = Vector3(0);
        direction = Vector3(0, 0, 1);
        return;
    }
    switch (shape.shapeType) {
    case ParticleShapeType::Point:
        position = Vector3(0);
        direction = Random::onUnitSphere();
        return;
    case ParticleShapeType::Sphere: {
        position = Random::insideUnitSphere() * shape.radius;
        const float length = glm::length(position);
        // A point almost at the centre has no usable outward direction, so a random one stands in.
        direction = length > 1e-6f ? position / length : Random::onUnitSphere();
        return;
    }
    case ParticleShapeType::Cone: {
        // Born on the base disc; the further out, the more the direction leans out, up to the cone's angle.
        const Vector2 disc = Random::insideUnitCircle();
        const float out = glm::length(disc);
        // The lean grows linearly with the distance from the axis: at an angle of 30 degrees, a
        // particle born halfway out tilts by 15, one on the rim by 30.
        const float tilt = Mathf::Clamp(shape.angle, 0.f, 90.f) * Mathf::Deg2Rad * out;
        const Vector2 outward = out > 1e-6f ? disc / out : Vector2(0);
        position = Vector3(disc * shape.radius, 0);
        direction = Vector3(outward * std::sin(tilt), std::cos(tilt));
        return;
    }
    case ParticleShapeType::Box:
        position =
            Vector3(Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f)) *
            shape.boxSize;
        direction = Vector3(0, 0, 1);
        return;
    }
}

void ParticleSystem::Spawn() {
    Vector3 position(0), direction(0, 0, 1); // an unknown shape type emits forward from the centre
    SpawnPoint(position, direction);
    Particle p;
    // The draws come in a fixed order: shape, speed, lifetime, size. Reordering them changes what
    // a seeded run produces.
    const float speed = main.startSpeed.Pick();
    // The floor keeps age / lifetime finite in StepParticles.
    p.lifetime = std::max(1e-4f, main.startLifetime.Pick());
    p.startSize = p.size = main.startSize.Pick();
    p.startColor = p.color = main.startColor;
    if (colorOverLifetime.enabled) p.color = Multiply(p.startColor, colorOverLifetime.color.Evaluate(0));
    // World particles are placed once, at birth, and do not follow the object afterwards; local
    // ones stay relative to it.
    if (main.simulationSpace == SimulationSpace::World) {
        p.position = transform().TransformPoint(position);
        p.velocity = transform().TransformDirection(direction) * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    m_particles.push_back(p);
}

void ParticleSystem::FireBurstsUpTo(float time) {
    // The burst list may have been edited while playing; there must be one flag per burst.
    if (m_burstFired.size() != emission.bursts.size()) m_burstFired.resize(emission.bursts.size(), false);
    for (std::size_t i = 0; i < emission.bursts.size(); ++i) {
        // Each burst fires once per cycle, at the first step whose end reaches its time. One timed
        // past the cycle's duration is never reached.
        if (m_burstFired[i] || emission.bursts[i].time > time) continue;
        m_burstFired[i] = true;
        Emit(emission.bursts[i].count);
    }
}

void ParticleSystem::StepEmission(float dt) {
    if (!m_emitting) return;
    if (m_delayLeft > 0) {
        m_delayLeft -= dt;
        if (m_delayLeft > 0) return;
        // The part of the step beyond the delay is spent emitting: with 0.02 s of delay left and a
        // step of 0.05 s, 0.03 s remain.
        dt = -m_delayLeft;
        m_delayLeft = 0;
    }
    const float duration = std::max(kMinimumDuration, main.duration);
    float remaining = dt;
    for (int cycle = 0; cycle < kMaxCyclesPerStep && m_emitting; ++cycle) {
        // Cuts the step at the end of the cycle. With a duration of 1, a time of 0.9 and a step of
        // 0.3, this cycle gets 0.1 and the next one 0.2.
        const float step = std::min(remaining, duration - m_time);
        if (emission.enabled) {
            m_emitCarry += std::max(0.f, emission.rateOverTime) * step;
            // Whole particles are emitted and the fraction is carried: at 10 per second and steps
            // of 0.04 s the carry goes 0.4, 0.8, 1.2, so the third step emits one and keeps 0.2.
            const int due = static_cast<int>(m_emitCarry);
            m_emitCarry -= static_cast<float>(due);
            Emit(due);
        }
        m_time += step;
        remaining -= step;
        if (emission.enabled) FireBurstsUpTo(m_time);
        if (m_time < duration) break;
        if (!main.looping) {
            m_emitting = false;
            break;
        }
        m_time = 0;
        std::fill(m_burstFired.begin(), m_burstFired.end(), false);
        // Bursts at time 0 belong to the moment the cycle wraps; if no time is left, the loop ends
        // below with them already fired.
        if (emission.enabled) FireBurstsUpTo(0);
        if (remaining <= 0) break;
    }
}

void ParticleSystem::StepParticles(float dt) {
    Vector3 gravity(0, -kGravity * main.gravityModifier, 0);
    // Gravity points down in the world, so for local particles it is turned into the object's
    // space and still pulls down when the object is rotated.
    if (main.simulationSpace == SimulationSpace::Local)
        gravity = transform().InverseTransformDirection(gravity);
    for (std::size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so removal costs the same anywhere but does not
            // keep the order. The index stays put because the particle moved in has not been
            // stepped yet.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        const float life = p.age / p.lifetime;
        // Computed from the starting colour each time; multiplying the current one would compound
        // from step to step.
        p.color = colorOverLifetime.enabled ? Multiply(p.startColor, colorOverLifetime.color.Evaluate(life))
                                            : p.startColor;
        p.size = sizeOverLifetime.enabled ? p.startSize * sizeOverLifetime.size.Evaluate(life) : p.startSize;
        ++i;
    }
}

void ParticleSystem::Simulate(float scaledDelta, float unscaledDelta) {
    if (m_awakePending) {
        m_awakePending = false;
        if (main.playOnAwake) PlaySelf();
    }
    if (m_paused || (!m_playing && m_particles.empty())) return;
    const float dt = main.useUnscaledTime ? unscaledDelta : scaledDelta;
    // Living particles move before new ones are emitted, so a newborn stays at its birth pose
    // until the next step.
    StepParticles(dt);
    if (m_playing) StepEmission(dt);
    if (m_playing && !m_emitting && m_particles.empty()) Finish();
}

void ParticleSystem::Finish() {
    m_playing = false;
    if (main.stopAction == ParticleStopAction::Disable)
        gameObject().SetActive(false);
    else if (main.stopAction == ParticleStopAction::Destroy)
        Destroy(&gameObject());
}

void ParticleSystem::OnEnable() {
    world().Service<ParticleSimulation>().Register(*this);
    m_registered = true;
    ReserveParticles(); // now, when the system comes in, rather than when it starts to play
    // Played on the first step, so that settings made right after creation apply.
    m_awakePending = true;
}

void ParticleSystem::OnDisable() {
    if (auto* simulation = world().FindService<ParticleSimulation>()) simulation->Unregister(*this);
    m_registered = false;
    m_awakePending = m_playing = m_paused = m_emitting = false;
    m_particles.clear();
}

} // namespace Engine
