#include "gameplay/Level.h"

#include "core/ApplicationManager.h"
#include "core/GameConfig.h"
#include "data/GameDatas.h"
#include "gameplay/GameManager.h"
#include "gameplay/slingshot/ObjectToShoot.h"
#include "gameplay/slingshot/Slingshot.h"
#include "gameplay/track/CollectibleKey.h"
#include "gameplay/track/CollectibleSoftCurrency.h"
#include "gameplay/track/Finisher.h"
#include "gameplay/vehicle/CarController.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/services/Log.h"
#include "platform/tween/TransformTweens.h"

#include <cmath>

namespace Kestro {

using Engine::Ref;

void Level::OnCreate() {
    const Ref<Level> self(this);
    m_onLevelStart = GameManager::onLevelStart.Add([self] {
        if (self) self->StartGame();
    });
    m_onLevelEnd = GameManager::onLevelEnd.Add([self](bool won) {
        if (self) self->OnLevelEnd(won);
    });
    m_onRevive = GameManager::onRevive.Add([self] {
        if (self) self->OnRevive();
    });
    m_onObjectSpawn = Slingshot::onObjectSpawn.Add([self](ObjectToShoot* o) {
        if (self) self->GetCarController(o);
    });
    m_onObjectShot = Slingshot::onObjectShot.Add([self](ObjectToShoot* o) {
        if (self) self->FollowDiscShot(o);
    });
    m_onDragEnd = Slingshot::onDragEnd.Add([self] {
        if (self) self->FollowObject();
    });
    m_onSoftCurrency = CollectibleSoftCurrency::onSoftCurrencyCollected.Add([self] {
        if (self) self->OnSoftCurrencyCollected();
    });
    m_onKey = CollectibleKey::onKeyCollected.Add([self] {
        if (self) self->OnKeyCollected();
    });
}

void Level::OnDestroy() {
    GameManager::onLevelStart.Remove(&m_onLevelStart);
    GameManager::onLevelEnd.Remove(&m_onLevelEnd);
    GameManager::onRevive.Remove(&m_onRevive);
    Slingshot::onObjectSpawn.Remove(&m_onObjectSpawn);
    Slingshot::onObjectShot.Remove(&m_onObjectShot);
    Slingshot::onDragEnd.Remove(&m_onDragEnd);
    CollectibleSoftCurrency::onSoftCurrencyCollected.Remove(&m_onSoftCurrency);
    CollectibleKey::onKeyCollected.Remove(&m_onKey);
}

std::string Level::displayedName() const {
    const int done =
        ApplicationManager::isInitialized() ? ApplicationManager::datas().totalLevelDoneCount() : 0;
    return "LEVEL " + std::to_string(done);
}

void Level::MakeCurrent(Engine::VirtualCamera* camera) {
    if (GameManager* manager = GameManager::Instance()) manager->SetCurrentVirtualCamera(camera);
}

void Level::OnStart() {
    if (Engine::GameObject* upgrader = m_fakeUpgrader.get()) {
        upgrader->SetActive(true);
        upgrader->transform().setLocalScale(Engine::Vector3(0));
        Engine::Tweens::Scale(upgrader->transform(), Engine::Vector3(1), kUpgraderPopSeconds);
    }
    MakeCurrent(m_startVirtualCamera.get());
}

void Level::StartGame() {
    if (m_isUpgraderActive) WithdrawUpgrader();
    MakeCurrent(m_levelVirtualCamera.get());
}

void Level::OnRevive() {
    MakeCurrent(m_levelVirtualCamera.get());
}

void Level::SetGameVirtualCamera() {
    MakeCurrent(m_levelVirtualCamera.get());
}

void Level::OnLevelEnd(bool isWin) {
    SetEndVirtualCamera(isWin);
}

void Level::SetEndVirtualCamera(bool win) {
    MakeCurrent(win ? m_levelWonVirtualCamera.get() : m_levelFailedVirtualCamera.get());
}

void Level::UpgraderButtonPush() {
    if (!m_isUpgraderActive) return;
    // The balance is unsigned: a press the player cannot pay for is refused rather than wrapping it.
    if (ApplicationManager::datas().softCurrency() < kUpgraderPrice) {
        Engine::Log::Debug("Level: the upgrader costs ", kUpgraderPrice, ", the balance is lower");
        return;
    }
    ApplicationManager::RemoveSoftCurrency(kUpgraderPrice);
    WithdrawUpgrader();
}

void Level::WithdrawUpgrader() {
    m_isUpgraderActive = false;
    Engine::GameObject* upgrader = m_fakeUpgrader.get();
    if (!upgrader) return;
    Engine::Tweens::Scale(upgrader->transform(), Engine::Vector3(0), kUpgraderPopSeconds)
        .OnComplete([button = m_fakeUpgrader] {
            if (!button) return;
            Engine::Tweens::Kill(button->transform());
            button->SetActive(false);
        });
}

void Level::GetCarController(ObjectToShoot* object) {
    m_car = object ? object->GetComponent<CarController>() : nullptr;
}

void Level::FollowDiscShot(ObjectToShoot* object) {
    Engine::Transform* target = object ? object->cameraTarget.get() : nullptr;
    for (Engine::VirtualCamera* camera : {m_shotVirtualCamera.get(), m_levelFailedVirtualCamera.get(),
                                          m_levelWonVirtualCamera.get(), m_finisherVirtualCamera.get()}) {
        if (!camera) continue;
        camera->follow = target;
        camera->lookAt = target;
    }
    MakeCurrent(m_shotVirtualCamera.get());
    if (m_goal && m_car) m_initDist = m_goal->position().z - m_car->transform().position().z;
}

void Level::FollowObject() {
    for (Engine::VirtualCamera* camera : {m_startVirtualCamera.get(), m_levelVirtualCamera.get()}) {
        if (!camera) continue;
        camera->follow = nullptr;
        camera->lookAt = nullptr;
    }
}

void Level::OnSoftCurrencyCollected() {
    m_softCurrencyCollected += ApplicationManager::config().meta.softGainPerCollectible;
}

void Level::OnKeyCollected() {
    m_keyCollected += 1;
}

void Level::OnFixedUpdate() {
    CarController* car = m_car.get();
    if (!car || car->m_isStopped || onDistanceUpdate.empty() || !m_goal) return;
    const float goalZ = m_goal->position().z;
    const float carZ = car->transform().position().z;
    if (carZ >= goalZ) {
        onDistanceUpdate.Invoke(1);
        return;
    }
    const float d = std::abs(goalZ - carZ);
    onDistanceUpdate.Invoke(std::abs(d / m_initDist - 1));
}

void Level::OnUpdate() {
    CarController* car = m_car.get();
    GameManager* manager = GameManager::Instance();
    if (!car || !car->m_isStopped || !manager) return;
    const GameState state = manager->gameState();
    if (state == GameState::InFinisher || state == GameState::EndGame) return;
    SinkCar();
    StartFinisher();
}

void Level::SinkCar() {
    if (Engine::GameObject* sink = m_car->sinkActivator.get()) sink->SetActive(true);
    if (Engine::GameObject* ground = m_fakeGround.get())
        for (Engine::Collider* collider : ground->GetComponents<Engine::Collider>())
            collider->setEnabled(false);
}

void Level::StartFinisher() {
    if (GameManager* manager = GameManager::Instance()) manager->setGameState(GameState::InFinisher);
    MakeCurrent(m_finisherVirtualCamera.get());
    if (Finisher* finisher = m_finisher.get()) finisher->StartFinisher();
}

} // namespace Kestro
