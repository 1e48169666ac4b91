#pragma once

#include "platform/core/Math.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Gradient.h"

#include <vector>

namespace Engine {

// A value that is constant, or drawn uniformly between two numbers for every particle.
struct ParticleRange {
    float min = 0;
    float max = 0;
    static ParticleRange Constant(float value) { return {value, value}; }
    static ParticleRange Between(float a, float b) { return {a, b}; }
    // Draws from the engine's Random only when the range is not constant.
    float Pick() const;
};

enum class SimulationSpace { Local, World };
enum class ParticleShapeType { Point, Sphere, Cone, Box };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
// What the system does to its object once it has finished (not looping, every particle gone).
enum class ParticleStopAction { None, Disable, Destroy };

struct ParticleMainModule {
    float duration = 5;
    bool looping = true;
    float startDelay = 0;
    ParticleRange startLifetime = ParticleRange::Constant(5);
    ParticleRange startSpeed = ParticleRange::Constant(5);
    ParticleRange startSize = ParticleRange::Constant(1);
    Color startColor = Color::White();
    float gravityModifier = 0;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    ParticleStopAction stopAction = ParticleStopAction::None;
};

// `count` particles at `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0;
    int count = 0;
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10; // particles per second
    std::vector<ParticleBurst> bursts;
};

// Where particles are born and where they head, in the system's own space (cones open along +z).
struct ParticleShapeModule {
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float radius = 1;
    float angle = 25; // degrees, cone only
    Vector3 boxSize{1, 1, 1};
};

// Multiplies the start colour over each particle's life.
struct ParticleColorOverLifetimeModule {
    bool enabled = false;
    Gradient color;
};

// Multiplies the start size over each particle's life (the curve read over 0..1).
struct ParticleSizeOverLifetimeModule {
    bool enabled = false;
    AnimationCurve size = AnimationCurve::Linear(0, 1, 1, 1);
};

} // namespace Engine
