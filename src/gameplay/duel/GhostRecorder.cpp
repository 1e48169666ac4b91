/*
 * Builds a GhostRun from two sources: world events stamp the launch, coins, arrival and level end,
 * while OnLateUpdate samples the car's pose once a frame. Nothing is timed or sampled until the
 * first shot sets the launch time, the zero of all stored seconds. Recording then goes on until
 * the car is gone, the settling time after the level's end has passed, or the pose list is full.
 */
#include "gameplay/duel/GhostRecorder.h"

#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/slingshot/Slingshot.h"
#include "gameplay/track/Arrival.h"
#include "gameplay/track/CollectibleSoftCurrency.h"
#include "gameplay/track/Obstacle.h"
#include "gameplay/vehicle/CarController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

namespace Kestro {

void GhostRecorder::OnCreate() {
    // The handlers test this Ref before touching the recorder, as an event may come once it is
    // gone.
    const Engine::Ref<GhostRecorder> self(this);
    m_run.poses.reserve(GhostRun::kMaxPoses);
    m_onShot = Slingshot::onObjectShot.In(world()).Add([self](ObjectToShoot*) {
        // Later shots are ignored, so the zero of the run's times never moves.
        if (!self || self->m_launched) return;
        self->m_launched = true;
        self->m_launchTime = Engine::Time::time();
    });
    m_onCoin = CollectibleSoftCurrency::onSoftCurrencyCollected.In(world()).Add([self] {
        if (self && self->m_launched) self->m_run.coinSeconds.push_back(self->SecondsSinceLaunch());
    });
    m_onArrived = Arrival::onCarArrived.In(world()).Add([self] {
        // The first arrival stands; a repeated event does not overwrite its time.
        if (self && self->m_launched && !self->m_run.arrivalSeconds)
            self->m_run.arrivalSeconds = self->SecondsSinceLaunch();
    });
    m_onHit = Obstacle::onCarHit.In(world()).Add([self] {
        if (self) self->m_run.obstaclesHit += 1;
    });
    m_onLevelEnd = GameManager::onLevelEnd.In(world()).Add([self](bool) {
        if (!self) return;
        // Progress is taken at the event itself. Setting the end time then starts the settling
        // countdown in OnLateUpdate and stops it from noting progress again.
        self->NoteProgress();
        self->m_endTime = Engine::Time::time();
    });
}

float GhostRecorder::SecondsSinceLaunch() const {
    return static_cast<float>(Engine::Time::time() - m_launchTime);
}

void GhostRecorder::NoteProgress() {
    const GameManager* manager = GameManager::Instance();
    const Level* level = manager ? manager->level() : nullptr;
    if (!level) return;
    const float progress = level->carArrived() ? 1.f : level->progress();
    // std::clamp would let a NaN through, so a value that is not finite counts as no progress.
    m_run.finalProgress = std::isfinite(progress) ? std::clamp(progress, 0.f, 1.f) : 0.f;
}

void GhostRecorder::RecordPose(const CarController& car) {
    GhostRun::Pose pose{SecondsSinceLaunch(), car.transform().position(), car.transform().rotation()};
    // The front wheels steer alike and all wheels roll alike: the first of each speaks for the others.
    const auto steered = std::find_if(car.m_wheels.begin(), car.m_wheels.end(), [](const auto& wheel) {
        return wheel.position == CarController::Position::Front && wheel.collider;
    });
    if (steered != car.m_wheels.end()) pose.steerDegrees = steered->collider->steerAngle();
    if (!car.m_wheels.empty() && car.m_wheels.front().collider)
        pose.wheelSpinDegrees = WheelSpin(*car.m_wheels.front().collider);
    m_run.poses.push_back(pose);
}

float GhostRecorder::WheelSpin(const Engine::WheelCollider& wheel) {
    const float wrapped = wheel.spinDegrees();
    if (!m_spinSeen) {
        m_spinSeen = true;
        m_spin = m_lastWrappedSpin = wrapped;
        return wrapped;
    }
    // The nearest way round: on the ice a wheel turns far less than half a turn in a frame.
    m_spin += Engine::Mathf::DeltaAngle(m_lastWrappedSpin, wrapped);
    m_lastWrappedSpin = wrapped;
    return static_cast<float>(m_spin);
}

void GhostRecorder::OnLateUpdate() {
    if (!m_launched || m_finished) return;
    const GameManager* manager = GameManager::Instance();
    const Level* level = manager ? manager->level() : nullptr;
    const CarController* car = level ? level->car() : nullptr;
    if (car) RecordPose(*car);
    // A negative end time means the level has not ended, so the countdown has not begun.
    const bool settled = m_endTime >= 0 && Engine::Time::time() - m_endTime >= kSecondsAfterTheEnd;
    // Tested after the pose is added, so the list stops exactly at kMaxPoses and stays within the
    // capacity reserved in OnCreate.
    m_finished = !car || settled || m_run.poses.size() >= GhostRun::kMaxPoses;
    // A run cut off before the level's end still gets its progress here.
    if (m_finished && m_endTime < 0) NoteProgress();
}

} // namespace Kestro
