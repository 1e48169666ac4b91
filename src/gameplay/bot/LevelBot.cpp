#include "gameplay/bot/LevelBot.h"

#include "core/ApplicationManager.h"
#include "data/GameDatas.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/TrackLayout.h"
#include "gameplay/Tutorial.h"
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
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

namespace Kestro {

using Engine::Vector2;
using Engine::Vector3;

namespace {
// The components of an active object and its active descendants, in the order of
// GetComponentsInChildren, without making a list: the bot looks at the level in a frame of play.
template <class T, class Visit>
void ForEachActiveInChildren(const Engine::GameObject& object, Visit&& visit) {
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components())
        if (auto* match = dynamic_cast<T*>(component.get()); match && !component->destroyRequested())
            visit(*match);
    for (const Engine::Transform* child : object.transform().children())
        ForEachActiveInChildren<T>(child->gameObject(), visit);
}

constexpr int kPullFrames = 18;
constexpr int kHoldFrames = 6;
// A release that launched shows within a few frames; one that did not leaves the car on the rope.
constexpr int kFramesToSeeTheLaunch = 10;
constexpr float kHumanHoldSeconds = 0.15f;
constexpr float kShortestHumanPullSeconds = 0.25f;
constexpr float kFullPullStartHeight = 0.95f; // of the screen height, for the straight full pull
constexpr float kPullStartHeight = 0.78f;     // of the screen height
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
constexpr float kBoxlessObstacleHalfWidth = 0.4f;

float ScreenWidth() {
    return static_cast<float>(Engine::Screen::width());
}
float ScreenHeight() {
    return static_cast<float>(Engine::Screen::height());
}
float FrameSeconds() {
    return std::max(1e-4f, Engine::Time::deltaTime());
}
} // namespace

float LevelBot::StrengthForDistance(float distance, float shootDistance, float mass, float gravity,
                                    float wheelRadius, float speedLossPerSecond) {
    // The inverse of the slingshot's own prediction: the run grows with the square of the launch speed,
    // which grows with the strength.
    const float speedPerStrength = Slingshot::LaunchSpeed(1, shootDistance, mass, gravity);
    const float runAtThatSpeed =
        Slingshot::RunOnClearTrack(speedPerStrength, wheelRadius, speedLossPerSecond);
    if (!(runAtThatSpeed > 0)) return 0;
    return std::sqrt(std::max(0.f, distance) / runAtThatSpeed);
}

float LevelBot::ObstacleHalfWidth(const Obstacle& obstacle) {
    // The trigger box is what the car meets, so its width across the track is the room to keep clear.
    if (const auto* box = obstacle.GetComponent<Engine::BoxCollider>()) return box->size().x * 0.5f;
    return kBoxlessObstacleHalfWidth;
}

void LevelBot::OnCreate() {
    m_onLevelEnd = GameManager::onLevelEnd.In(world()).Add([self = Engine::Ref<LevelBot>(this)](bool won) {
        if (!self || !self->playing()) return;
        self->m_results.push_back({self->m_levelIndex, won});
        self->Lift();
        self->m_phase = Phase::Idle;
    });
    m_onShot = Slingshot::onObjectShot.In(world()).Add([self = Engine::Ref<LevelBot>(this)](ObjectToShoot*) {
        if (self) self->m_sawLaunch = true;
    });
    m_onSlideShown = Tutorial::onSlideShown.In(world()).Add([self = Engine::Ref<LevelBot>(this)] {
        if (self) self->m_shownTheSlide = true;
    });
}

bool LevelBot::MaySlide() const {
    if (!m_style.learnsFromHints || m_shownTheSlide) return true;
    return ApplicationManager::isInitialized() && ApplicationManager::datas().haveCompleteTutorial();
}

bool LevelBot::DrawnOnScreen(const Vector3& world) const {
    const Vector3 drawn = m_camera->WorldToScreenPoint(world);
    return drawn.z > 0 && drawn.x >= 0 && drawn.y >= 0 && drawn.x <= ScreenWidth() &&
           drawn.y <= ScreenHeight();
}

bool LevelBot::AimedStopInZone() const {
    GameManager* manager = GameManager::Instance();
    Level* level = manager ? manager->level() : nullptr;
    const Slingshot* slingshot = level ? level->gameObject().GetComponentInChildren<Slingshot>() : nullptr;
    return slingshot && slingshot->predictedStopInZone();
}

void LevelBot::GuessPull(const Vector3& carDrawn, float aimError) {
    const float share = Engine::Random::Range(m_style.pullShareMin, m_style.pullShareMax);
    const float length = share * std::max(1.f, carDrawn.y);
    m_pullStart = {carDrawn.x, carDrawn.y};
    m_pullEnd = m_pullStart - Vector2(std::sin(aimError), std::cos(aimError)) * length;
}

float LevelBot::Gaussian(float deviation) {
    if (deviation <= 0) return 0;
    const float u = std::max(1e-6f, Engine::Random::Range(0.f, 1.f));
    const float v = Engine::Random::Range(0.f, 1.f);
    return deviation * std::sqrt(-2.f * std::log(u)) * std::cos(2.f * Engine::Mathf::PI * v);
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
    m_observed.clear();
    m_reaction = std::max(0.f, m_style.reactionSeconds * (1.f + Gaussian(0.2f)));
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
    if (!m_camera) m_camera = Engine::Camera::main();
    // A person grabs the car where it is drawn: while the view still swings in from the menu's, they wait.
    if (m_style.grabsTheCar && m_camera && !DrawnOnScreen(car->transform().position())) return;
    LookAtLevel(*layout);
    LookThroughTheCamera();
    // Aim at the lane it wants a little way down the first stretch of track.
    const float aimAlong = std::clamp(layout->path.segments().front().length * 0.8f, 8.f, 22.f);
    const Vector3 from = car->transform().position();
    const Vector3 to = layout->path.PointAt(aimAlong, ChooseLane(*layout, 0));
    float angle =
        std::atan2(to.x - from.x, to.z - from.z) + Gaussian(m_style.aimErrorDegrees) * Engine::Mathf::Deg2Rad;

    // Enough strength to reach the middle of the arrival zone, with a margin for what it may hit.
    const float distance = (layout->arrivalAlong + layout->arrivalLength * 0.5f) * 1.12f + 4.f;
    float strength = StrengthForDistance(distance, slingshot->m_maxShootDistance, car->rb->mass(),
                                         Engine::Physics::gravity().y, controller->GetWheelRadius(),
                                         controller->m_torquePowerDrecreaseBySec);
    strength *= 1.f + Engine::Random::Range(-kStrengthJitter, kStrengthJitter);
    const Vector2 range = slingshot->m_minMaxMagnitude;
    strength = std::clamp(strength, range.x * 1.2f, range.y);
    float pull = std::min(range.y, std::sqrt(strength / slingshot->m_maxDragDistance));
    pull = std::max(0.f, pull * (1.f + Gaussian(m_style.pullError)));

    const Vector2 v(std::sin(angle) * pull, std::cos(angle) * pull);
    const Vector2 pixels(v.x * slingshot->m_percentOfScreenWidthUseToAim / 100.f * ScreenWidth(),
                         v.y * slingshot->m_percentOfScreenHeightUseToAim / 100.f * ScreenHeight());
    m_pullStart = {ScreenWidth() * 0.5f, ScreenHeight() * kPullStartHeight};
    if (!m_camera) m_camera = Engine::Camera::main();
    if (m_style.grabsTheCar && m_camera) {
        const Vector3 drawn = m_camera->WorldToScreenPoint(car->transform().position());
        if (drawn.z > 0) m_pullStart = {drawn.x, drawn.y};
    }
    m_pullEnd = m_pullStart - pixels;
    if (m_style.pullShareMax > 0 && m_camera) {
        const Vector3 drawn = m_camera->WorldToScreenPoint(car->transform().position());
        if (drawn.z > 0) GuessPull(drawn, Gaussian(m_style.aimErrorDegrees) * Engine::Mathf::Deg2Rad);
    }
    if (m_style.fullStraightPull) {
        m_pullStart.y = ScreenHeight() * kFullPullStartHeight;
        m_pullEnd = {m_pullStart.x, 0};
    }
    m_pullEnd.y = std::max(m_pullEnd.y, 1.f);
    m_pullFrames = kPullFrames;
    if (m_style.fingerScreensPerSecond > 0) {
        const float seconds =
            std::max(kShortestHumanPullSeconds, glm::length(m_pullEnd - m_pullStart) /
                                                    (m_style.fingerScreensPerSecond * ScreenHeight()));
        m_pullFrames = std::max(1, static_cast<int>(seconds / FrameSeconds()));
    }
    m_frame = 0;
    m_sawLaunch = false;
    ++m_pullsBegun;
    Press(m_pullStart);
    m_phase = Phase::Pull;
}

void LevelBot::Pull() {
    ++m_frame;
    const int holdFrames = m_style.fingerScreensPerSecond > 0
                               ? std::max(1, static_cast<int>(kHumanHoldSeconds / FrameSeconds()))
                               : kHoldFrames;
    if (m_frame <= m_pullFrames) {
        const float t = static_cast<float>(m_frame) / static_cast<float>(m_pullFrames);
        MoveTo(m_pullStart + (m_pullEnd - m_pullStart) * t);
        // A guessing newcomer stops where the ring says the stop is in the zone.
        if (m_style.pullShareMax > 0 && AimedStopInZone()) {
            m_pullEnd = m_finger;
            m_pullFrames = m_frame;
        }
        return;
    }
    if (m_frame <= m_pullFrames + holdFrames) {
        MoveTo(m_pullEnd);
        return;
    }
    if (m_phase == Phase::Pull) {
        Lift();
        m_phase = Phase::Release;
        m_releasedAtFrame = m_frame;
        return;
    }
    // It goes on once it has seen the car leave; a release that launched nothing is tried again.
    if (m_sawLaunch) {
        m_phase = Phase::Steer;
        m_nextDecision = 0;
        m_fingerPace = 0;
        return;
    }
    if (m_frame - m_releasedAtFrame >= kFramesToSeeTheLaunch) m_phase = Phase::Aim;
}

void LevelBot::LookAtLevel(const TrackLayout& layout) {
    if (m_seenLayout.get() == &layout) return;
    m_seenLayout = const_cast<TrackLayout*>(&layout);
    m_obstacles.clear();
    m_coins.clear();
    ForEachActiveInChildren<Obstacle>(layout.gameObject(), [&](Obstacle& o) {
        const Vector2 place = layout.path.Project(o.transform().position());
        m_obstacles.push_back({&o, place.x, place.y, ObstacleHalfWidth(o)});
    });
    ForEachActiveInChildren<Collectible>(layout.gameObject(), [&](Collectible& c) {
        const Vector2 place = layout.path.Project(c.transform().position());
        m_coins.push_back({&c, place.x, place.y, 0.5f});
    });
}

void LevelBot::LookThroughTheCamera() {
    if (!m_style.seesOnlyTheCamera) return;
    if (!m_camera) m_camera = Engine::Camera::main();
    const Engine::Camera* camera = m_camera.get();
    if (!camera) return;
    for (std::vector<Seen>* things : {&m_obstacles, &m_coins})
        for (Seen& thing : *things) {
            if (thing.onScreenOnce || !thing.object) continue;
            const Vector3 p = camera->WorldToScreenPoint(thing.object->transform().position());
            thing.onScreenOnce =
                p.z > 0 && p.x >= 0 && p.x <= ScreenWidth() && p.y >= 0 && p.y <= ScreenHeight();
        }
}

float LevelBot::ChooseLane(const TrackLayout& layout, float along) {
    LookAtLevel(layout);
    const float limit = layout.path.width() * 0.5f - kCarHalfWidth - 0.6f;
    std::vector<Near>& obstacles = m_nearObstacles;
    std::vector<Near>& coins = m_nearCoins;
    obstacles.clear();
    coins.clear();
    for (Seen& o : m_obstacles) {
        if (const auto* obstacle = static_cast<const Obstacle*>(o.object.get());
            obstacle && obstacle->moving()) {
            const Vector2 place = layout.path.Project(obstacle->transform().position());
            o.along = place.x;
            o.side = place.y;
        }
        if (Sees(o) && o.along > along - 2 && o.along < along + kLookAround)
            obstacles.push_back({o.along, o.side, o.halfWidth});
    }
    for (const Seen& c : m_coins)
        if (c.object && Sees(c) && c.along > along && c.along < along + kLookAround * 0.6f)
            coins.push_back({c.along, c.side, 0.5f});
    float best = 0, bestCost = 1e9f;
    for (float lane = -limit; lane <= limit + 1e-3f; lane += 0.25f) {
        float cost = 0.04f * std::abs(lane);
        for (const Near& o : obstacles) {
            const float clearance = o.halfWidth + kCarHalfWidth + kObstacleMargin;
            const float gap = std::abs(lane - o.side);
            if (gap < clearance)
                cost +=
                    (clearance - gap) * 10.f / (1.f + std::max(0.f, o.along - along) * kNearObstacleWeight);
        }
        for (const Near& c : coins)
            if (std::abs(lane - c.side) < 0.8f) cost -= 0.02f;
        if (cost < bestCost) {
            bestCost = cost;
            best = lane;
        }
    }
    return best;
}

float LevelBot::PixelsPerUnitOfSlide() const {
    const Engine::Camera* camera = m_camera.get();
    return ScreenHeight() / (2.f * (camera ? camera->orthographicSize : 5.f));
}

void LevelBot::Observe(const CarController& car) {
    Observation now;
    now.time = Engine::Time::time();
    now.position = car.transform().position();
    now.forward = car.transform().forward();
    now.velocity = car.m_rb->velocity();
    now.yawRate = car.m_rb->angularVelocity().y * Engine::Mathf::Rad2Deg;
    constexpr std::size_t kRoomForObservations = 512; // a reaction's worth at a high frame rate
    if (m_observed.capacity() < kRoomForObservations) m_observed.reserve(kRoomForObservations);
    m_observed.push_back(now);
    std::size_t seenTooLongAgo = 0;
    while (m_observed.size() - seenTooLongAgo > 2 &&
           m_observed[seenTooLongAgo + 1].time <= now.time - m_reaction)
        ++seenTooLongAgo;
    m_observed.erase(m_observed.begin(), m_observed.begin() + static_cast<std::ptrdiff_t>(seenTooLongAgo));
}

LevelBot::Observation LevelBot::Delayed() const {
    // What it saw a reaction ago, carried forward to now by the motion it saw then: a person steers
    // where the car will be, not where it was.
    Observation seen = m_observed.front();
    const float lag = static_cast<float>(m_observed.back().time - seen.time);
    if (lag <= 0) return seen;
    seen.position += seen.velocity * lag;
    const Engine::Quaternion turn = Engine::EulerToQuaternion({0, seen.yawRate * lag, 0});
    seen.forward = turn * seen.forward;
    seen.time = m_observed.back().time;
    return seen;
}

void LevelBot::PressToSlide(float direction) {
    const float x = direction > 0 ? kFingerRestart : direction < 0 ? 1.f - kFingerRestart : 0.5f;
    Press({ScreenWidth() * x, ScreenHeight() * kSteerFingerHeight});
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
    if (!m_style.steers || !MaySlide()) return;
    if (!m_camera) m_camera = Engine::Camera::main();
    const float pixelsPerUnit = PixelsPerUnitOfSlide();
    Observe(*car);
    if (m_style.correctionSeconds > 0) {
        SteerAsAPerson(*car, *layout, pixelsPerUnit);
        return;
    }
    const float steer = SteerAngleFor(m_observed.back(), *layout);
    // A finger's slide speeds up and slows down gradually.
    m_steer += std::clamp(steer - m_steer, -kSteerChangePerFrame, kSteerChangePerFrame);

    // The slide that asks for that steering this frame, in pixels.
    const float units = m_steer / (car->m_maxSteerAngle * car->m_turnSensitivity *
                                   std::max(0.01f, InputControllers::InputManager::sensitivity()));
    const float pixels = units * pixelsPerUnit;
    if (!m_fingerDown) {
        PressToSlide(pixels);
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

void LevelBot::SteerAsAPerson(const CarController& car, const TrackLayout& layout, float pixelsPerUnit) {
    const double now = Engine::Time::time();
    if (now >= m_nextDecision) {
        LookThroughTheCamera();
        const float steer = SteerAngleFor(Delayed(), layout);
        const float units = steer / (car.m_maxSteerAngle * car.m_turnSensitivity *
                                     std::max(0.01f, InputControllers::InputManager::sensitivity()));
        // The slide per sixtieth of a second that asks for that steering, as a pace per second.
        const float fastest = m_style.fingerScreensPerSecond * ScreenHeight();
        m_fingerPace = units * pixelsPerUnit / CarController::kSteerReferenceStep;
        if (fastest > 0) m_fingerPace = std::clamp(m_fingerPace, -fastest, fastest);
        m_nextDecision = now + m_style.correctionSeconds * (1.f + Engine::Random::Range(-0.3f, 0.3f));
    }
    if (!m_fingerDown) {
        if (now < m_fingerBackAt || std::abs(m_fingerPace) < 1) return;
        PressToSlide(m_fingerPace);
        return;
    }
    const float x = m_finger.x + m_fingerPace * FrameSeconds();
    if (x < kScreenEdge || x > ScreenWidth() - kScreenEdge) {
        Lift();
        m_fingerBackAt = now + m_style.refingerSeconds;
        return;
    }
    MoveTo({x, m_finger.y});
}

float LevelBot::SteerAngleFor(const Observation& car, const TrackLayout& layout) {
    const Vector3 position = car.position;
    const Vector3 velocity = car.velocity;
    const float speed = glm::length(Vector3(velocity.x, 0, velocity.z));
    const Vector2 place = layout.path.Project(position);
    const float lane = ChooseLane(layout, place.x);
    // The track's heading a little way ahead, turned towards the lane by how far off it the car is.
    const float trackHeading = layout.path.HeadingAt(place.x + speed * kTurnLeadSeconds);
    const float towardsLane = std::atan2(kLateralGain * (lane - place.y), std::max(speed, 5.f));
    const float desired =
        trackHeading + std::clamp(towardsLane * Engine::Mathf::Rad2Deg, -kMaxLaneAngle, kMaxLaneAngle);
    const Vector3 forward = car.forward;
    const float heading = std::atan2(forward.x, forward.z) * Engine::Mathf::Rad2Deg;
    const float travel = speed > 1.f ? std::atan2(velocity.x, velocity.z) * Engine::Mathf::Rad2Deg : heading;
    // Head for the target a little past it while the travel lags behind, and damp the body's turning
    // so a tail sliding out on the ice is caught before the travel shows it.
    const float wantedHeading = desired + kTravelLead * Engine::Mathf::DeltaAngle(travel, desired);
    return std::clamp(m_style.steerGain * (kHeadingGain * Engine::Mathf::DeltaAngle(heading, wantedHeading) -
                                           kYawRateDamping * car.yawRate),
                      -kMaxSteer, kMaxSteer);
}

} // namespace Kestro
