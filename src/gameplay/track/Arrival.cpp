#include "gameplay/track/Arrival.h"

#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/vehicle/CarController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TransformTweens.h"

namespace Kestro {

void Arrival::OnStart() {
    Engine::Transform* marker = m_indicator.get();
    if (!marker) return;
    m_initPos = marker->position();
    Engine::Tweens::Move(*marker, m_initPos + m_finalPos, m_movingSpeed)
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(-1, Engine::LoopType::Yoyo);
}

void Arrival::OnTriggerEnter(Engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    GameManager* manager = GameManager::Instance();
    Level* level = manager ? manager->level() : nullptr;
    // From here the car is won: one that comes to rest during its turn waits for the win, not the water.
    if (level && !level->carArrived()) {
        level->NoteCarArrived();
        onCarArrived.In(world()).Invoke();
    }
    const Engine::Vector3 f = transform().forward();
    const Engine::Vector3 facingBack(f.x, f.y - 180.f, f.z);
    // On real time: the moment of slowed time that marks the arrival does not put the win off.
    Engine::Tweens::Rotate(other.gameObject().transform(), facingBack, kTurnSeconds)
        .SetEase(Engine::Ease::InOutBack)
        .SetUpdate(true)
        .OnComplete([] {
            GameManager* manager = GameManager::Instance();
            if (!manager) return;
            if (Level* level = manager->level())
                if (CarController* car = level->car()) car->StopCar();
            manager->LevelWon();
        });
}

} // namespace Kestro
