#include "gameplay/bot/LevelBot.h"

#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/TrackLayout.h"
#include "gameplay/input/InputManager.h"
#include "gameplay/slingshot/ObjectToShoot.h"
#include "gameplay/slingshot/Slingshot.h"
#include "gameplay/track/Collectible.h"
#include "gameplay/track/Obstacle.h"
#include "gameplay/vehicle/CarController.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

namespace Kestro {

using Engine::Vector2;
using Engine::Vector3;

namespace {
constexpr int kPullFrames = 18;
constexpr int kHoldFrames = 6;
constexpr int kFramesToSeeTheRelease = 2;
constexpr float kPullStartHeight = 0.78f; // of the screen height
constexpr float kSteerFingerHeight = 0.35f;
constexpr float kScreenEdge = 24;
constexpr float kMaxSteer = 30;
constexpr float kHeadingGain = 0.8f;
constexpr float kYawRateDamping = 0.15f; // degrees of steer per degree per second of turning
constexpr float kSteerChangePerFrame = 6;
constexpr float kTravelLead = 0.5f;
constexpr float kTurnLeadSeconds = 0.45f; // it starts a turn this long before it reaches it
constexpr float kLateralGain = 3;         // per second: how briskly it closes on its lane
constexpr float kMaxLaneAngle = 25;
constexpr float kFingerRestart = 0.2f; // of the screen width, from the edge it slides away from
constexpr float kCarHalfWidth = 0.6f;
constexpr float kObstacleMargin = 0.8f; // room kept beyond the obstacle's edge, for a car turned a little
constexpr float kLookAround = 24;       // metres ahead it plans its lane for
constexpr float kNearObstacleWeight = 0.25f; // how much more the next obstacle counts than later ones

float ObstacleHalfWidth(const Obstacle& obstacle) {
    if (dynamic_cast<const Igloo*>(&obstacle)) return 1.5f;
    if (dynamic_cast<const Snowman*>(&obstacle)) return 0.65f;
    return 0.4f;
}

float ScreenWidth() {
    return static_cast<float>(Engine::Screen::width());
}
float ScreenHeight() {
    return static_cast<float>(Engine::Screen::height());
}
} // namespace

float LevelBot::StrengthForDistance(float distance, float shootDistance, float mass, float gravity,
                                    float wheelRadius, float speedLossPerSecond) {
    // Launch speed per unit of strength, and the constant deceleration of the wheel speed model.
    const float speedPerStrength =
        std::sqrt(2.f * mass * Slingshot::kLaunchFriction * std::abs(gravity) * shootDistance);
    const float deceleration = speedLossPerSecond * wheelRadius * CarController::kDegreesToRadians;
    const float speed = std::sqrt(2.f * deceleration * std::max(0.f, distance));
    return speedPerStrength > 0 ? speed / speedPerStrength : 0.f;
}

void LevelBot::OnCreate() {
    m_onLevelEnd = GameManager::onLevelEnd.Add([self = Engine::Ref<LevelBot>(this)](bool won) {
        if (!self || !self->playing()) return;
        self->m_results.push_back({self->m_levelIndex, won});
        self->Lift();
        self->m_phase = Phase::Idle;
    });
}

void LevelBot::OnDestroy() {
    GameManager::onLevelEnd.Remove(&m_onLevelEnd);
}

void LevelBot::Press(Vector2 position) {
    m_finger = position;
    m_fingerDown = true;
    Engine::InputSystem::Of(world()).PressTouch(0, position);
}

void LevelBot::MoveTo(Vector2 position) {
    m_finger = position;
    Engine::InputSystem::Of(world()).MoveTouch(0, position);
}

void LevelBot::Lift() {
    if (!m_fingerDown) return;
    m_fingerDown = false;
    Engine::InputSystem::Of(world()).ReleaseTouch(0, m_finger);
}

void LevelBot::OnUpdate() {
    if (playing() && !StillInItsLevel()) {
        Lift();
        m_phase = Phase::Idle;
    }
    switch (m_phase) {
    case Phase::Idle:
        break;
    case Phase::Aim:
        PlanShot();
        break;
    case Phase::Pull:
    case Phase::Release:
        Pull();
        break;
    case Phase::Steer:
        Steer();
        break;
    }
}

bool LevelBot::Play() {
    if (playing() || finished()) return false;
    GameManager* manager = GameManager::Instance();
    Level* level = manager ? manager->level() : nullptr;
    if (!level || manager->inLoading() || manager->gameState() != GameState::InGame) return false;
    Slingshot* slingshot = level->gameObject().GetComponentInChildren<Slingshot>();
    if (!slingshot || !slingshot->m_objectToShoot || !slingshot->m_canShoot) return false;
    m_levelIndex = manager->currentLevelIndex();
    m_level = level;
    m_phase = Phase::Aim;
    return true;
}

bool LevelBot::StillInItsLevel() const {
    const GameManager* manager = GameManager::Instance();
    return manager && m_level && manager->level() == m_level.get() &&
           manager->gameState() != GameState::InMenu;
}

void LevelBot::PlanShot() {
    GameManager* manager = GameManager::Instance();
    Level* level = manager ? manager->level() : nullptr;
    Slingshot* slingshot = level ? level->gameObject().GetComponentInChildren<Slingshot>() : nullptr;
    TrackLayout* layout = level ? level->GetComponent<TrackLayout>() : nullptr;
    ObjectToShoot* car = slingshot ? slingshot->m_objectToShoot.get() : nullptr;
    CarController* controller = car ? car->GetComponent<CarController>() : nullptr;
    if (!slingshot || !layout || !car || !car->rb || !controller) {
        m_phase = Phase::Idle;
        return;
    }
    // Aim at the lane it wants a little way down the first stretch of track.
    const float aimAlong = std::clamp(layout->path.segments().front().length * 0.8f, 8.f, 22.f);
    const Vector3 from = car->transform().position();
    const Vector3 to = layout->path.PointAt(aimAlong, ChooseLane(*layout, 0));
    const float angle = std::atan2(to.x - from.x, to.z - from.z);

    // Enough strength to reach the middle of the arrival zone, with a margin for what it may hit.
    const float distance = (layout->arrivalAlong + layout->arrivalLength * 0.5f) * 1.12f + 4.f;
    float strength = StrengthForDistance(distance, slingshot->m_maxShootDistance, car->rb->mass(),
                                         Engine::Physics::gravity().y, controller->GetWheelRadius(),
                                         controller->m_torquePowerDrecreaseBySec);
    strength *= 1.f + Engine::Random::Range(-kStrengthJitter, kStrengthJitter);
    const Vector2 range = slingshot->m_minMaxMagnitude;
    strength = std::clamp(strength, range.x * 1.2f, range.y);
    const float pull = std::min(range.y, std::sqrt(strength / slingshot->m_maxDragDistance));

    const Vector2 v(std::sin(angle) * pull, std::cos(angle) * pull);
    const Vector2 pixels(v.x * slingshot->m_percentOfScreenWidthUseToAim / 100.f * ScreenWidth(),
                         v.y * slingshot->m_percentOfScreenHeightUseToAim / 100.f * ScreenHeight());
    m_pullStart = {ScreenWidth() * 0.5f, ScreenHeight() * kPullStartHeight};
    m_pullEnd = m_pullStart - pixels;
    m_pullEnd.y = std::max(m_pullEnd.y, 1.f);
    m_frame = 0;
    Press(m_pullStart);
    m_phase = Phase::Pull;
}

void LevelBot::Pull() {
    ++m_frame;
    if (m_frame <= kPullFrames) {
        const float t = static_cast<float>(m_frame) / kPullFrames;
        MoveTo(m_pullStart + (m_pullEnd - m_pullStart) * t);
        return;
    }
    if (m_frame <= kPullFrames + kHoldFrames) {
        MoveTo(m_pullEnd);
        return;
    }
    if (m_phase == Phase::Pull) {
        Lift();
        m_phase = Phase::Release;
        return;
    }
    // The release reaches the slingshot in the next frame, whose hooks may run after this one's; a look
    // sooner would pull again at a car already on its way.
    if (m_frame < kPullFrames + kHoldFrames + 1 + kFramesToSeeTheRelease) return;
    // Launched, or try again.
    GameManager* manager = GameManager::Instance();
    Level* level = manager ? manager->level() : nullptr;
    Slingshot* slingshot = level ? level->gameObject().GetComponentInChildren<Slingshot>() : nullptr;
    m_phase = slingshot && !slingshot->m_canShoot ? Phase::Steer : Phase::Aim;
}

void LevelBot::LookAtLevel(const TrackLayout& layout) {
    if (m_seenLayout.get() == &layout) return;
    m_seenLayout = const_cast<TrackLayout*>(&layout);
    m_obstacles.clear();
    m_coins.clear();
    const Engine::GameObject& root = layout.gameObject();
    for (Obstacle* o : root.GetComponentsInChildren<Obstacle>()) {
        const Vector2 place = layout.path.Project(o->transform().position());
        m_obstacles.push_back({o, place.x, place.y, ObstacleHalfWidth(*o)});
    }
    for (Collectible* c : root.GetComponentsInChildren<Collectible>()) {
        const Vector2 place = layout.path.Project(c->transform().position());
        m_coins.push_back({c, place.x, place.y, 0.5f});
    }
}

float LevelBot::ChooseLane(const TrackLayout& layout, float along) {
    LookAtLevel(layout);
    const float limit = layout.path.width() * 0.5f - kCarHalfWidth - 0.6f;
    struct Thing {
        float along, side, halfWidth;
    };
    std::vector<Thing> obstacles, coins;
    for (const Seen& o : m_obstacles)
        if (o.along > along - 2 && o.along < along + kLookAround)
            obstacles.push_back({o.along, o.side, o.halfWidth});
    for (const Seen& c : m_coins)
        if (c.object && c.along > along && c.along < along + kLookAround * 0.6f)
            coins.push_back({c.along, c.side, 0.5f});
    float best = 0, bestCost = 1e9f;
    for (float lane = -limit; lane <= limit + 1e-3f; lane += 0.25f) {
        float cost = 0.04f * std::abs(lane);
        for (const Thing& o : obstacles) {
            const float clearance = o.halfWidth + kCarHalfWidth + kObstacleMargin;
            const float gap = std::abs(lane - o.side);
            if (gap < clearance)
                cost +=
                    (clearance - gap) * 10.f / (1.f + std::max(0.f, o.along - along) * kNearObstacleWeight);
        }
        for (const Thing& c : coins)
            if (std::abs(lane - c.side) < 0.8f) cost -= 0.02f;
        if (cost < bestCost) {
            bestCost = cost;
            best = lane;
        }
    }
    return best;
}

void LevelBot::Steer() {
    GameManager* manager = GameManager::Instance();
    Level* level = manager ? manager->level() : nullptr;
    CarController* car = level ? level->car() : nullptr;
    TrackLayout* layout = level ? level->GetComponent<TrackLayout>() : nullptr;
    if (!car || !layout || !car->m_rb || !car->m_isDriving || car->m_isStopped) {
        Lift();
        return;
    }
    const float steer = SteerAngleFor(*car, *layout);

    // The slide that asks for that steering this frame, in pixels.
    if (!m_camera) m_camera = Engine::Camera::main();
    const Engine::Camera* camera = m_camera.get();
    const float units = steer / (car->m_maxSteerAngle * car->m_turnSensitivity *
                                 std::max(0.01f, InputControllers::InputManager::sensitivity()));
    const float pixels = units * ScreenHeight() / (2.f * (camera ? camera->orthographicSize : 5.f));
    if (!m_fingerDown) {
        // Put the finger down on the side it will slide away from, to have room for the slide.
        const float x = pixels > 0 ? kFingerRestart : pixels < 0 ? 1.f - kFingerRestart : 0.5f;
        Press({ScreenWidth() * x, ScreenHeight() * kSteerFingerHeight});
        m_steer = 0;
        return;
    }
    const float x = m_finger.x + pixels;
    if (x < kScreenEdge || x > ScreenWidth() - kScreenEdge) {
        Lift(); // out of room: the finger goes back down at the other side
        return;
    }
    if (std::abs(pixels) >= 0.5f)
        MoveTo({x, m_finger.y});
    else
        m_steer = 0;
}

float LevelBot::SteerAngleFor(const CarController& car, const TrackLayout& layout) {
    const Vector3 position = car.transform().position();
    const Vector3 velocity = car.m_rb->velocity();
    const float speed = glm::length(Vector3(velocity.x, 0, velocity.z));
    const Vector2 place = layout.path.Project(position);
    const float lane = ChooseLane(layout, place.x);
    // The track's heading a little way ahead, turned towards the lane by how far off it the car is.
    const float trackHeading = layout.path.HeadingAt(place.x + speed * kTurnLeadSeconds);
    const float towardsLane = std::atan2(kLateralGain * (lane - place.y), std::max(speed, 5.f));
    const float desired =
        trackHeading + std::clamp(towardsLane * Engine::Mathf::Rad2Deg, -kMaxLaneAngle, kMaxLaneAngle);
    const Vector3 forward = car.transform().forward();
    const float heading = std::atan2(forward.x, forward.z) * Engine::Mathf::Rad2Deg;
    const float travel = speed > 1.f ? std::atan2(velocity.x, velocity.z) * Engine::Mathf::Rad2Deg : heading;
    // Head for the target a little past it while the travel lags behind, and damp the body's turning
    // so a tail sliding out on the ice is caught before the travel shows it.
    const float wantedHeading = desired + kTravelLead * Engine::Mathf::DeltaAngle(travel, desired);
    const float yawRate = car.m_rb->angularVelocity().y * Engine::Mathf::Rad2Deg;
    const float wanted = std::clamp(kHeadingGain * Engine::Mathf::DeltaAngle(heading, wantedHeading) -
                                        kYawRateDamping * yawRate,
                                    -kMaxSteer, kMaxSteer);
    // A finger's slide speeds up and slows down gradually.
    m_steer += std::clamp(wanted - m_steer, -kSteerChangePerFrame, kSteerChangePerFrame);
    return m_steer;
}

} // namespace Kestro
