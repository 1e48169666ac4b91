/*
 * Extends the ice along z as the car enters a piece and removes that piece some time after the car
 * leaves. The trigger flag stays set after the first entry, so coming back lays no second
 * successor, and an exit counts only once it is set. Floes on both sides are set drifting at
 * start, independently of the car.
 */
#include "gameplay/track/IceGroundGenerator.h"

#include "core/ApplicationManager.h"
#include "core/GameAssets.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TransformTweens.h"

#include <cmath>

namespace Kestro {

int IceGroundGenerator::FloeMoveCount(int count, float draw01) {
    // Ten floes give a high of 3, so a draw of 0.5 starts 2 moves. A single floe gives a high of
    // 0, and the draw then runs from 1 down to 0.
    const float high = static_cast<float>(count - 1) / 3.f;
    const float c = 1.f + (high - 1.f) * draw01; // uniform between 1 and high, in either order
    return c > 0 ? static_cast<int>(std::ceil(c)) : 0;
}

void IceGroundGenerator::OnStart() {
    MoveSideFloes(m_leftSidePieces, -1);
    MoveSideFloes(m_rightSidePieces, 1);
}

void IceGroundGenerator::MoveSideFloes(const std::vector<Engine::Ref<Engine::RigidBody>>& floes,
                                       float direction) {
    if (floes.empty()) return;
    const int moves = FloeMoveCount(static_cast<int>(floes.size()), Engine::Random::value());
    // Measured from the ground piece, not from each floe, so the chosen floes of a side all head
    // for the same x.
    const float targetX = transform().position().x + kFloeDrift * direction;
    for (int i = 0; i < moves; ++i) {
        // Picks are independent, so one floe can be drawn twice and fewer floes may move than the
        // count suggests.
        const auto& floe =
            floes[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(floes.size())))];
        if (Engine::RigidBody* body = floe.get())
            Engine::Tweens::To([body] { return body->position().x; },
                               [body](float x) {
                                   // The position is read afresh at each step, so y and z keep
                                   // whatever else has moved them.
                                   Engine::Vector3 p = body->position();
                                   p.x = x;
                                   body->setPosition(p);
                               },
                               targetX, kFloeDriftSeconds)
                .SetEase(Engine::Ease::Linear)
                .SetTarget(*body);
    }
}

void IceGroundGenerator::OnTriggerEnter(Engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // Must come before the flag test: a returning car finds the flag set, and would otherwise lose
    // the ice under it.
    StopRoutine(m_breakAway);
    if (m_isTrigger) return;
    m_isTrigger = true;
    if (!ApplicationManager::isInitialized()) return;
    const Engine::Prefab& piece = ApplicationManager::assets().iceGround;
    if (!piece) return;
    const float length = m_groundMeshRenderer ? m_groundMeshRenderer->worldBounds().size().z : 0.f;
    GameManager* manager = GameManager::Instance();
    Level* level = manager ? manager->level() : nullptr;
    Engine::Instantiate(piece, transform().position() + Engine::Vector3(0, 0, length),
                        Engine::Quaternion(1, 0, 0, 0), level ? &level->transform() : nullptr);
}

void IceGroundGenerator::OnTriggerExit(Engine::Collider& other) {
    if (!m_isTrigger || !other.gameObject().CompareTag("Player")) return;
    // Restarting keeps a single countdown, measured from the latest exit.
    StopRoutine(m_breakAway);
    m_breakAway = StartRoutine(BreakAwayLater());
}

Engine::Routine IceGroundGenerator::BreakAwayLater() {
    // The clock stands still while an ended level waits, so the ice is there for a revived car.
    float waited = 0;
    while (waited < kBreakAwayDelay) {
        co_await Engine::NextFrame();
        const GameManager* manager = GameManager::Instance();
        if (!manager || manager->gameState() != GameState::EndGame) waited += Engine::Time::deltaTime();
    }
    Engine::Destroy(&gameObject());
}

} // namespace Kestro
