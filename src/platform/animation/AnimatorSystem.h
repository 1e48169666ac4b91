#pragma once

#include "platform/core/Subsystem.h"

#include <vector>

namespace Engine {

class Animator;
class World;

// Steps every enabled animator once per frame, in the animation phase.
class AnimatorSystem : public Subsystem {
public:
    explicit AnimatorSystem(World& world) : m_world(world) {}

    void Run(FramePhase phase) override;
    void Register(Animator& animator);
    void Unregister(Animator& animator);
    int count() const;

private:
    World& m_world;
    std::vector<Animator*> m_animators; // entries go null when removed during a step
    bool m_stepping = false;
};

} // namespace Engine
