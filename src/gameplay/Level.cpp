/*
 * Follows one level from its first view to its end: which camera shows it, where the car is, and
 * what was picked up. Slingshot events drive it: a spawn supplies m_car, the end of a drag
 * releases the early cameras, and a shot aims the later ones and fixes the start of the progress
 * bar. From then on OnFixedUpdate records place and progress, while OnUpdate waits for the car to
 * stop or drift away, then sinks it and starts the finisher. A revive undoes the sinking and loads
 * the slingshot again. GameManager owns the game state and reads the tallies for stars and pay.
 */
#include "gameplay/Level.h"

#include "core/ApplicationManager.h"
#include "core/GameConfig.h"
#include "data/GameDatas.h"
#include "gameplay/GameManager.h"
#include "gameplay/TrackLayout.h"
#include "gameplay/TrackLookAhead.h"
#include "gameplay/slingshot/ObjectToShoot.h"
#include "gameplay/slingshot/Slingshot.h"
#include "gameplay/track/CollectibleKey.h"
#include "gameplay/track/CollectibleSoftCurrency.h"
#include "gameplay/track/Finisher.h"
#include "gameplay/track/Obstacle.h"
#include "gameplay/vehicle/CarController.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/WorldText.h"

#include <algorithm>
#include <cmath>

namespace Kestro {

using Engine::Ref;

void Level::OnCreate() {
    // Each handler holds a Ref and tests it, so an event arriving after the level is destroyed
    // does nothing.
    const Ref<Level> self(this);
    m_onLevelStart = GameManager::onLevelStart.In(world()).Add([self] {
        if (self) self->StartGame();
    });
    m_onLevelEnd = GameManager::onLevelEnd.In(world()).Add([self](bool won) {
        if (self) self->OnLevelEnd(won);
    });
    m_onRevive = GameManager::onRevive.In(world()).Add([self] {
        if (self) self->OnRevive();
    });
    m_onObjectSpawn = Slingshot::onObjectSpawn.In(world()).Add([self](ObjectToShoot* o) {
        if (self) self->GetCarController(o);
    });
    m_onObjectShot = Slingshot::onObjectShot.In(world()).Add([self](ObjectToShoot* o) {
        if (self) self->FollowDiscShot(o);
    });
    m_onDragEnd = Slingshot::onDragEnd.In(world()).Add([self] {
        if (self) self->FollowObject();
    });
    m_onSoftCurrency = CollectibleSoftCurrency::onSoftCurrencyCollected.In(world()).Add([self] {
        if (self) self->OnSoftCurrencyCollected();
    });
    m_onKey = CollectibleKey::onKeyCollected.In(world()).Add([self] {
        if (self) self->OnKeyCollected();
    });
    m_onObstacleHit = Obstacle::onCarHit.In(world()).Add([self] {
        if (self) self->m_obstaclesHit += 1;
    });
}

std::string Level::displayedName() const {
    const int done =
        ApplicationManager::isInitialized() ? ApplicationManager::datas().totalLevelDoneCount() : 0;
    // The number is the player's total of levels done, not the level's index, so it keeps rising
    // when levels come round again.
    return "LEVEL " + std::to_string(done);
}

void Level::MakeCurrent(Engine::VirtualCamera* camera) {
    if (GameManager* manager = GameManager::Instance()) manager->SetCurrentVirtualCamera(camera);
}

Level::E_UPGRADER Level::UpgradeDrawnFor() const {
    // Mixed from the level and the player's count of levels done, not drawn from the game's random
    // generator: each level offers its own, and the draws play itself makes stay what they were.
    const GameManager* manager = GameManager::Instance();
    const std::uint32_t index = manager ? static_cast<std::uint32_t>(manager->currentLevelIndex()) : 0;
    const std::uint32_t done =
        ApplicationManager::isInitialized()
            ? static_cast<std::uint32_t>(ApplicationManager::datas().totalLevelDoneCount())
            : 0;
    // Unsigned arithmetic wraps by definition, so large counts are fine here. A failed try leaves
    // both inputs as they were, and the retry offers the same upgrade.
    std::uint32_t mix = index * 0x9E3779B1u ^ (done + 0x7F4A7C15u) * 0x85EBCA77u;
    // Folds the high bits into the low ones before the remainder is taken.
    mix ^= mix >> 15;
    // The remainder is a position in kUpgradeNames cast straight to the enum, so the enum's values
    // have to run from 0 in step with that table.
    return static_cast<E_UPGRADER>(mix % kUpgradeNames.size());
}

void Level::OfferUpgrade(E_UPGRADER upgrade) {
    m_upgrade = upgrade;
    if (Engine::WorldText* label = m_upgraderLabel.get()) label->SetText(std::string(UpgradeName(m_upgrade)));
    if (Engine::WorldText* price = m_upgraderPrice.get()) price->SetText(std::to_string(kUpgraderPrice));
}

void Level::OnStart() {
    // Counted before play starts, so the total for the coin star does not depend on what is picked
    // up later.
    m_coinsInLevel = static_cast<int>(gameObject().GetComponentsInChildren<CollectibleSoftCurrency>().size());
    OfferUpgrade(m_designedUpgrade.value_or(UpgradeDrawnFor()));
    if (Engine::GameObject* upgrader = m_fakeUpgrader.get()) {
        upgrader->SetActive(true);
        // Shrunk to nothing first, so that the tween grows it into view from 0 to 1.
        upgrader->transform().setLocalScale(Engine::Vector3(0));
        Engine::Tweens::Scale(upgrader->transform(), Engine::Vector3(1), kUpgraderPopSeconds);
    }
    // A new level's first view shows at once instead of swinging in from where the last level's cameras were.
    if (Engine::Camera* camera = Engine::Camera::main())
        if (auto* brain = camera->GetComponent<Engine::CameraBrain>()) brain->RequestCut();
    MakeCurrent(m_startVirtualCamera.get());
}

void Level::StartGame() {
    // The offer ends when play starts, even if nothing was bought.
    if (m_isUpgraderActive) WithdrawUpgrader();
    MakeCurrent(m_levelVirtualCamera.get());
}

void Level::OnRevive() {
    // Before a launch there is nothing to bring back: the car, if any, still waits in the
    // slingshot, and only the view changes.
    if (!m_carLaunched || !m_car) {
        MakeCurrent(m_levelVirtualCamera.get());
        return;
    }
    PutCarBackOnIce();
    // The car now waits where it stopped, far from where the in-game camera looks; the shot camera
    // follows it.
    MakeCurrent(m_shotVirtualCamera ? m_shotVirtualCamera.get() : m_levelVirtualCamera.get());
}

// Needs m_car, which OnRevive has checked. It reverses SinkCar, and the ground's colliders return
// before the car is placed. m_carLaunched stays true, so the next shot keeps the first launch's
// distance and height.
void Level::PutCarBackOnIce() {
    CarController& car = *m_car;
    float heading = 0;
    // Where it left the track, or where it stopped on it.
    const Engine::Vector3 place =
        PlaceOnTrack(m_hasPlaceOnTrack ? m_lastPlaceOnTrack : car.transform().position(), heading);
    m_carLeftTheMap = false;
    if (Engine::GameObject* sink = car.sinkActivator.get()) sink->SetActive(false);
    if (Engine::GameObject* ground = m_fakeGround.get())
        for (Engine::Collider* collider : ground->GetComponents<Engine::Collider>())
            collider->setEnabled(true);
    // The heading is relative to the level's root, so the root's rotation is applied first to get
    // a facing in world space.
    const Engine::Quaternion facing = transform().rotation() * Engine::EulerToQuaternion({0, heading, 0});
    car.WaitForLaunchAt(place, facing);
    if (Slingshot* slingshot = gameObject().GetComponentInChildren<Slingshot>())
        slingshot->LoadAgainInPlace(heading);
}

// Works in the level's local space and returns a world position at launch height. Project gives
// the distance along the path in x and the offset from its middle in y; both are clamped to the
// track. On a track 10 wide, if the edge margin were 1, a car 7 to the side would come back at 4.
Engine::Vector3 Level::PlaceOnTrack(const Engine::Vector3& world, float& heading) const {
    const Engine::Transform& root = transform();
    const Engine::Vector3 local = root.InverseTransformPoint(world);
    heading = 0;
    const TrackLayout* layout = GetComponent<TrackLayout>();
    // Without a usable path only the height is corrected, and the heading stays 0.
    if (!layout || layout->path.length() <= 0) return root.TransformPoint({local.x, m_launchHeight, local.z});
    const TrackPath& path = layout->path;
    const Engine::Vector2 nearest = path.Project(local);
    const float along = std::clamp(nearest.x, 0.f, path.length());
    // On a track narrower than its two margins this becomes 0, which puts the car on the middle
    // line and keeps the clamp's bounds in order.
    const float inside = std::max(0.f, path.width() * 0.5f - kReviveEdgeMargin);
    heading = path.HeadingAt(along);
    Engine::Vector3 onIce = path.PointAt(along, std::clamp(nearest.y, -inside, inside));
    onIce.y = m_launchHeight;
    return root.TransformPoint(onIce);
}

void Level::NoteCarArrived() {
    // From here on OnUpdate leaves the car alone, so an arrived car that stops is not sunk.
    m_carArrived = true;
    LookAtTheCarAgain();
}

// Undoes the aim at the look-ahead point that FollowDiscShot gave the shot camera. It runs
// wherever the car itself matters more than the track ahead: arrival, loss, the finisher and the
// end.
void Level::LookAtTheCarAgain() {
    TrackLookAhead* ahead = m_shotLookAhead.get();
    if (ahead && m_shotVirtualCamera && ahead->m_car) m_shotVirtualCamera->lookAt = ahead->m_car;
}

void Level::NoteCarLeftTheMap() {
    // Also lets OnUpdate act before the car has stopped, and makes StartFinisher choose the view
    // from above.
    m_carLeftTheMap = true;
    LookAtTheCarAgain();
    // The shot camera stays over the ice and would lose a car sinking off the edge; this one looks down
    // on it from high above.
    MakeCurrent(m_levelFailedVirtualCamera.get());
}

void Level::SetGameVirtualCamera() {
    MakeCurrent(m_levelVirtualCamera.get());
}

void Level::OnLevelEnd(bool isWin) {
    LookAtTheCarAgain();
    SetEndVirtualCamera(isWin);
}

void Level::SetEndVirtualCamera(bool win) {
    MakeCurrent(win ? m_levelWonVirtualCamera.get() : m_levelFailedVirtualCamera.get());
}

void Level::UpgraderButtonPush() {
    // Without a car loaded there is nothing to give the upgrade to, so nothing is sold.
    if (!m_isUpgraderActive || !m_car || m_carLaunched) return;
    // The balance is unsigned: a press the player cannot pay for is refused rather than wrapping it.
    if (ApplicationManager::datas().softCurrency() < kUpgraderPrice) {
        Engine::Log::Debug("Level: the upgrader costs ", kUpgraderPrice, ", the balance is lower");
        return;
    }
    ApplicationManager::RemoveSoftCurrency(kUpgraderPrice);
    m_boughtUpgrade = m_upgrade;
    m_car->GrantUpgrade(m_upgrade);
    WithdrawUpgrader();
}

void Level::WithdrawUpgrader() {
    // Cleared before the shrinking starts, so a press on the still visible button buys nothing
    // more.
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
    // An object without a CarController clears m_car, which turns off the car-dependent steps
    // until the next spawn.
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
    // Has to follow the loop, which aimed the shot camera straight at the car. The look-ahead
    // point starts at the car's own position, so the view does not jump.
    if (TrackLookAhead* ahead = m_shotLookAhead.get(); ahead && target && m_shotVirtualCamera) {
        ahead->m_car = target;
        ahead->transform().setPosition(target->position());
        m_shotVirtualCamera->lookAt = &ahead->transform();
    }
    MakeCurrent(m_shotVirtualCamera.get());
    // Progress counts from the first launch, so a second one after a revive keeps the bar where it was.
    if (!m_car || m_carLaunched) return;
    m_carLaunched = true;
    const Engine::Vector3 carPosition = m_car->transform().position();
    // Kept in the level's local space, where PlaceOnTrack uses it as the height for a revived car.
    m_launchHeight = transform().InverseTransformPoint(carPosition).y;
    // Measured along world z: a goal at 200 and a car at 20 give 180, the full length of the
    // progress bar.
    if (m_goal) m_initDist = m_goal->position().z - carPosition.z;
}

void Level::FollowObject() {
    // The start and in-game cameras let go of their targets here, so they do not chase the car
    // once it is released.
    for (Engine::VirtualCamera* camera : {m_startVirtualCamera.get(), m_levelVirtualCamera.get()}) {
        if (!camera) continue;
        camera->follow = nullptr;
        camera->lookAt = nullptr;
    }
}

void Level::OnSoftCurrencyCollected() {
    // Two tallies with different uses: pieces for the coin star, and their worth for the pay. With
    // a gain of 5 and a multiplier of 2, one coin adds 1 here and 10 below.
    m_coinsPickedUp += 1;
    m_softCurrencyCollected += ApplicationManager::config().meta.softGainPerCollectible * m_coinMultiplier;
}

void Level::OnKeyCollected() {
    // Not capped here; GameManager::PayWin applies the limit when the keys are paid out.
    m_keyCollected += 1;
}

void Level::OnFixedUpdate() {
    CarController* car = m_car.get();
    if (!car) return;
    RememberPlaceOnTrack(*car);
    ReportProgress(*car);
}

void Level::RememberPlaceOnTrack(const CarController& car) {
    const TrackLayout* layout = GetComponent<TrackLayout>();
    if (!layout) return;
    const Engine::Vector3 position = car.transform().position();
    // Positions off the track are skipped, so after a fall the stored one is the last on the ice,
    // ready for PutCarBackOnIce.
    if (!layout->path.Contains(transform().InverseTransformPoint(position))) return;
    m_lastPlaceOnTrack = position;
    m_hasPlaceOnTrack = true;
}

void Level::ReportProgress(const CarController& car) {
    // Nothing is computed while nobody listens, and a stopped car leaves the last reported value
    // standing.
    if (car.m_isStopped || onDistanceUpdate.In(world()).empty() || !m_goal) return;
    // Before the shot there is no distance to measure against: the HUD keeps its bar at the start.
    if (!(m_initDist > 0)) return;
    onDistanceUpdate.In(world()).Invoke(ProgressOf(car));
}

float Level::ProgressOf(const CarController& car) const {
    if (!m_goal || !(m_initDist > 0)) return 0;
    const float goalZ = m_goal->position().z;
    const float carZ = car.transform().position().z;
    // A car past the goal counts as finished; its distance would grow again and pull the bar back.
    if (carZ >= goalZ) return 1;
    const float d = std::abs(goalZ - carZ);
    // With a start distance of 180 and 135 still to go, 135 / 180 - 1 is -0.25, so progress is
    // 0.25.
    return std::abs(d / m_initDist - 1);
}

float Level::progress() const {
    const CarController* car = m_car.get();
    return car ? ProgressOf(*car) : 0;
}

void Level::OnUpdate() {
    CarController* car = m_car.get();
    GameManager* manager = GameManager::Instance();
    if (!car || !manager || m_carArrived) return;
    const GameState state = manager->gameState();
    // StartFinisher sets InFinisher, so this test also keeps the steps below from running again on
    // the next frame.
    if (state == GameState::InFinisher || state == GameState::EndGame) return;
    // A car lost in the water sinks as one at rest does, rather than crawling on for the water's long wait.
    if (!car->m_isStopped && !(m_carLeftTheMap && CarDriftsOut(*car))) return;
    SinkCar();
    StartFinisher();
}

bool Level::CarDriftsOut(const CarController& car) const {
    // Without a body there is no velocity to bring the car back, so it counts as drifting out.
    if (!car.m_rb) return true;
    const Engine::Vector3 now = car.transform().position();
    const Engine::Vector3 soon = now + car.m_rb->velocity() * kDriftLookAheadSeconds;
    const float outNow = DistanceOutsideTrack(transform().InverseTransformPoint(now));
    const float outSoon = DistanceOutsideTrack(transform().InverseTransformPoint(soon));
    // Half over the edge still counts as on the ice.
    return outNow > 0 && outSoon >= outNow;
}

float Level::DistanceOutsideTrack(const Engine::Vector3& local) const {
    const TrackLayout* layout = GetComponent<TrackLayout>();
    // Without a layout no edge is known, so no place counts as outside.
    if (!layout) return 0;
    const TrackPath& path = layout->path;
    const Engine::Vector2 along = path.Project(local);
    const float sideways = std::abs(along.y) - path.width() * 0.5f;
    // Positive past either end of the path: on a length of 100, x = 103 gives 3 and x = -2 gives
    // 2. The larger of this and the sideways excess is returned, not the diagonal.
    const float lengthwise = std::max(along.x - path.length(), -along.x);
    return std::max({0.f, sideways, lengthwise});
}

// Expects a car, which OnUpdate has tested. With the colliders off, the ground stops holding the
// car up; PutCarBackOnIce turns them on again.
void Level::SinkCar() {
    if (Engine::GameObject* sink = m_car->sinkActivator.get()) sink->SetActive(true);
    if (Engine::GameObject* ground = m_fakeGround.get())
        for (Engine::Collider* collider : ground->GetComponents<Engine::Collider>())
            collider->setEnabled(false);
}

void Level::StartFinisher() {
    LookAtTheCarAgain();
    // The state changes before the finisher starts, so code run by the finisher already finds
    // InFinisher.
    if (GameManager* manager = GameManager::Instance()) manager->setGameState(GameState::InFinisher);
    // A car at rest in the water off the track is deep below where the finisher's view looks.
    MakeCurrent(m_carLeftTheMap ? m_levelFailedVirtualCamera.get() : m_finisherVirtualCamera.get());
    if (Finisher* finisher = m_finisher.get()) finisher->StartFinisher();
}

} // namespace Kestro
