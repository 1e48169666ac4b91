#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <vector>

namespace Engine {
class MeshRenderer;
class RigidBody;
} // namespace Engine

namespace Kestro {

// One piece of ice ground: lays the next piece ahead when the car arrives, lets floes drift off its
// sides, and breaks away 10 s of play after the car has left it. A car that comes back onto it (a revive
// puts it back where it stopped) keeps it.
class IceGroundGenerator : public Engine::Component {
public:
    static constexpr float kFloeDrift = 20.f;
    static constexpr float kFloeDriftSeconds = 10.f;
    static constexpr float kBreakAwayDelay = 10.f;

    Engine::Ref<Engine::MeshRenderer> m_groundMeshRenderer;
    std::vector<Engine::Ref<Engine::RigidBody>> m_leftSidePieces;
    std::vector<Engine::Ref<Engine::RigidBody>> m_rightSidePieces;
    bool m_isTrigger = false;
    Engine::RoutineHandle m_breakAway;

    void OnStart() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    // How many floe moves a side of `count` floes starts: ceil of a draw between 1 and (count - 1) / 3.
    static int FloeMoveCount(int count, float draw01);

private:
    Engine::Routine BreakAwayLater();
    void MoveSideFloes(const std::vector<Engine::Ref<Engine::RigidBody>>& floes, float direction);
};

} // namespace Kestro
