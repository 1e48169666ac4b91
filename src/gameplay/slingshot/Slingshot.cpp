/*
 * Turns the first touch into a pull on the rope, previews where that pull would send the car, and
 * launches the car on release. Each update reads the touch and passes it to DragStart, Dragging or
 * DragEnd. ReadPull stores the pull vector and its clamped strength, which both the preview and
 * the launch use, so they must be read afresh before either. A shot locks the slingshot until
 * LoadAgainInPlace opens it again.
 */
#include "gameplay/slingshot/Slingshot.h"

#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/TrackLayout.h"
#include "gameplay/input/InputManager.h"
#include "gameplay/slingshot/ObjectToShoot.h"
#include "gameplay/vehicle/CarController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Haptics.h"
#include "platform/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>

namespace Kestro {

using Engine::Vector3;
using InputControllers::InputManager;

namespace {
// The short time brings the rope back when a preview ends; the longer one is for the elastic swing
// after a shot.
constexpr float kRopeReturnSeconds = 0.2f;
constexpr float kRopeReleaseSeconds = 1.f;
constexpr float kArrowStartScale = 0.15f;
constexpr float kPathAlpha = 0.3f;
constexpr float kPathFadeSeconds = 0.8f;
constexpr float kArrowGrowSeconds = 0.4f;
constexpr float kArrowOvershoot = 3.f;
constexpr float kRopeTravelDivisor = 1.5f;

// The path strip fades through the alpha of its own copy of the material.
Engine::Tween FadePath(Engine::MeshRenderer& path, float alpha, float duration) {
    // The lambdas keep a bare pointer to this material, so it must live as long as the tween does.
    Engine::Material* material = &path.UniqueMaterial();
    return Engine::Tweens::To([material] { return material->color.a; },
                              [material](float a) { material->color.a = a; }, alpha, duration)
        .SetTarget(path);
}
} // namespace

// The result is used as an impulse, which is why dividing it by the mass gives a speed. Gravity
// may have either sign. With distance 10, friction 0.5, mass 2 and gravity -10 the root is of 800,
// about 28.3, and the speed about 14.1.
float Slingshot::SimulateForceFromDistance(float fromDistance, float friction, float mass, float gravity) {
    return std::sqrt(2.f * mass * mass * mass * friction * std::abs(gravity) * fromDistance);
}

float Slingshot::SimulateSpeedFromForce(float fromForce, float mass) {
    return fromForce / mass;
}

// Must stay in step with DragEnd, which works out the same force with the same friction; otherwise
// the marker and the real launch would disagree. Strength scales the speed in direct proportion.
float Slingshot::LaunchSpeed(float strength, float shootDistance, float mass, float gravity) {
    const float force = SimulateForceFromDistance(shootDistance, kLaunchFriction, mass, gravity) * strength;
    return SimulateSpeedFromForce(force, mass);
}

// Turns the wheels' loss of spin, in degrees per second each second, into a deceleration along the
// ground, then uses v * v / (2 * a). A speed of 10 with a deceleration of 5 runs 10 units. With no
// deceleration there is no finite answer, and 0 is returned.
float Slingshot::RunOnClearTrack(float speed, float wheelRadius, float speedLossPerSecond) {
    const float deceleration = speedLossPerSecond * wheelRadius * kDegreesToRadians;
    return deceleration > 0 ? speed * speed / (2.f * deceleration) : 0.f;
}

float Slingshot::PredictedStop() const {
    const ObjectToShoot* object = m_objectToShoot.get();
    if (!object || !object->rb) return 0;
    const CarController* car = object->GetComponent<CarController>();
    if (!car) return 0;
    const float speed = LaunchSpeed(m_dragVectorMagnitude, m_maxShootDistance, object->rb->mass(),
                                    Engine::Physics::gravity().y);
    return RunOnClearTrack(speed, car->GetWheelRadius(), car->m_torquePowerDrecreaseBySec);
}

// Without a level the parent stands in, and that may be null, so callers check the result.
Engine::Transform* Slingshot::LevelTransform() const {
    GameManager* manager = GameManager::Instance();
    Level* level = manager ? manager->level() : nullptr;
    return level ? &level->transform() : transform().parent();
}

void Slingshot::OnStart() {
    SpawnObject();
}

void Slingshot::SpawnObject() {
    if (!m_objectToShootTemplate || !m_ropeMiddle) return;
    // The new object's own length is not known yet, so the template length gives a first place;
    // the exact one is set below.
    const Vector3 position = m_ropeMiddle->position() + Vector3(0, 0, 1) * (m_templateLength / 2.f);
    Engine::GameObject& object =
        Engine::Instantiate(m_objectToShootTemplate, position, transform().rotation(), LevelTransform());
    m_objectToShoot = object.GetComponent<ObjectToShoot>();
    // Its back against the rope, by the length it has now that its colliders count, which is where
    // a pull holds it: the first touch does not move it.
    if (m_objectToShoot) object.transform().setPosition(CarPlaceBehind(m_ropeMiddle->position()));
    // Raised once the object is in its final place. The pointer is null if the template carries no
    // ObjectToShoot.
    onObjectSpawn.In(world()).Invoke(m_objectToShoot.get());
}

void Slingshot::OnUpdate() {
    ReadPlayerInput();
}

void Slingshot::ReadPlayerInput() {
    if (!m_canShoot) return;
    // The menus' touches are theirs: only a pull that begins in play counts.
    if (!InPlay()) {
        // Leaving play in the middle of a pull drops it without a shot, and the finger must go
        // down again to start another.
        if (m_pulling) CancelPull();
        return;
    }
    if (InputManager::touchDown()) {
        m_pulling = true;
        DragStart();
    }
    // A finger that went down outside play never set this flag, so its later moves and release are
    // ignored.
    if (!m_pulling) return;
    if (InputManager::isTouching()) Dragging();
    if (InputManager::touchUp()) {
        m_pulling = false;
        DragEnd();
    }
}

bool Slingshot::InPlay() {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->gameState() == GameState::InGame;
}

// Clears the stored pull before the preview ends, so no strength is left over from the dropped
// pull.
void Slingshot::CancelPull() {
    m_pulling = false;
    m_dragVector = Vector3(0);
    m_dragVectorMagnitude = 0;
    PreviewEndDrag();
}

void Slingshot::DragStart() {
    const Vector3 touch = InputManager::touchPosition();
    m_dragStartPosition = {touch.x, touch.y, 0};
    onDragStart.In(world()).Invoke();
    // A kinematic body is not moved by forces or gravity, so the pull alone places it; ShootObject
    // turns this off again.
    if (ObjectToShoot* object = m_objectToShoot.get())
        if (object->rb) object->rb->setIsKinematic(true);
    Engine::Haptics::Play(Engine::HapticType::Selection);
}

// Measures from the finger back to the start, so pulling down gives a positive y. Each axis is
// divided by a share of the screen: at 50 percent of a 1000 pixel width, 250 pixels count as 0.5.
// Returns the raw length, while the stored strength is clamped to the limits.
float Slingshot::ReadPull(const Vector3& t) {
    Vector3 v = m_dragStartPosition - Vector3(t.x, t.y, 0);
    v.x /= m_percentOfScreenWidthUseToAim / 100.f * static_cast<float>(Engine::Screen::width());
    v.y /= m_percentOfScreenHeightUseToAim / 100.f * static_cast<float>(Engine::Screen::height());
    const float maxLength = m_minMaxMagnitude.y;
    if (glm::length(v) > maxLength) v = glm::normalize(v) * maxLength;
    // The strength grows with the square of the pull.
    v *= glm::length(v) * 100.f * m_maxDragDistance / 100.f;
    m_dragVector = v;
    const float m = glm::length(v);
    m_dragVectorMagnitude = Engine::Mathf::Clamp(m, m_minMaxMagnitude.x, m_minMaxMagnitude.y);
    return m;
}

void Slingshot::Dragging() {
    const Vector3 t = InputManager::touchPosition();
    const float m = ReadPull(t);
    // Uses the raw length: with limits of 0.2 and 1, a length of 0.6 reports 0.5.
    onDrag.In(world()).Invoke(Engine::Mathf::InverseLerp(m_minMaxMagnitude.x, m_minMaxMagnitude.y, m));
    // A weak pull is clamped up to exactly the minimum, so the strict comparison rejects it. The
    // finger must also be below where it started.
    if (m_dragVectorMagnitude > m_minMaxMagnitude.x && t.y < m_dragStartPosition.y) {
        if (CarFollowsRope()) DragRope();
        DisplayShootDirection();
        // Runs while the aim is still hidden, after it has been placed and turned, so the growing
        // arrow is not restarted on each frame of a pull.
        if (m_aimVisual && !m_aimVisual->activeSelf()) ShowArrow();
    } else {
        PreviewEndDrag();
    }
}

// Works in the level's own axes, so a turned level needs no special case. The car takes the rope's
// x, keeps its own height and sits half its length ahead: a rope at z -2 and a length of 4 give z
// 0. The caller must make sure that there is an object.
Vector3 Slingshot::CarPlaceBehind(const Vector3& ropeWorld) const {
    ObjectToShoot* object = m_objectToShoot.get();
    Engine::Transform* level = LevelTransform();
    const Vector3 carLocal =
        level ? level->InverseTransformPoint(object->transform().position()) : object->transform().position();
    const Vector3 ropeLocal = level ? level->InverseTransformPoint(ropeWorld) : ropeWorld;
    const Vector3 local(ropeLocal.x, carLocal.y, ropeLocal.z + object->length * 0.5f);
    return level ? level->TransformPoint(local) : local;
}

void Slingshot::DragRope() {
    ObjectToShoot* object = m_objectToShoot.get();
    if (!m_ropeMiddle || !object) return;
    // A return still running from PreviewEndDrag would otherwise go on moving the rope and the car
    // against the finger.
    Engine::Tweens::Kill(*m_ropeMiddle);
    Engine::Tweens::Kill(object->transform());
    // The pull vector points the way of the launch, so the rope goes the other way: a pull of
    // (0.3, 0.9) puts it at (-0.2, 0, -0.6).
    m_ropeMiddle->setLocalPosition(
        {m_dragVector.x / -kRopeTravelDivisor, 0, -std::abs(m_dragVector.y / kRopeTravelDivisor)});
    object->transform().setPosition(CarPlaceBehind(m_ropeMiddle->position()));
}

void Slingshot::DisplayShootDirection() {
    ObjectToShoot* object = m_objectToShoot.get();
    if (!m_aimVisual || !object) return;
    Engine::Transform& aim = m_aimVisual->transform();
    const Vector3 car = object->transform().position();
    aim.setPosition({car.x, aim.position().y, car.z});
    // Dragging calls this with the finger below its start, so y is above zero. Equal x and y give
    // 45 degrees, to which the loaded aim's yaw is added.
    const float yaw = std::atan(m_dragVector.x / m_dragVector.y) * Engine::Mathf::Rad2Deg + m_aimYaw;
    aim.setEulerAngles({0, yaw, 0});
    const float length = Engine::Mathf::Lerp(m_arrowMinMaxSize.x, m_arrowMinMaxSize.y, m_dragVectorMagnitude);
    aim.setLocalScale({1, 1, length});
    // The path and its marker reach where this pull would stop the car, whatever the arrow's length.
    const float stretch = std::max(length, 1e-3f);
    const float stop = PredictedStop();
    // Dividing by the stretch cancels the aim's own z scale for what hangs under it: with length 2
    // and a stop at 30, the local value is 15. The small floor on the stretch avoids a division by
    // zero.
    if (Engine::MeshRenderer* path = m_path.get()) path->transform().setLocalScale({1, 1, stop / stretch});
    if (Engine::Transform* marker = m_stopMarker.get()) {
        marker->setLocalPosition({0, 0, stop / stretch});
        marker->setLocalScale({1, 1, 1 / stretch});
    }
    // The stop is taken in a straight line ahead of the aim, even where the track bends.
    m_predictedStopInZone = InArrivalZone(aim.position() + aim.forward() * stop);
    if (Engine::MeshRenderer* marker = m_stopMarkerRenderer.get())
        marker->UniqueMaterial().color = m_predictedStopInZone ? m_stopInZoneColor : m_stopColor;
}

bool Slingshot::InArrivalZone(const Vector3& world) const {
    GameManager* manager = GameManager::Instance();
    const Level* level = manager ? manager->level() : nullptr;
    const TrackLayout* layout = level ? level->GetComponent<TrackLayout>() : nullptr;
    if (!layout) return false;
    // Projected, x runs along the track and y across it. An arrival at 100 with length 20 on a
    // track 6 wide accepts x from 100 to 120 and y from -3 to 3, ends included.
    const Engine::Vector2 place = layout->path.Project(level->transform().InverseTransformPoint(world));
    return place.x >= layout->arrivalAlong && place.x <= layout->arrivalAlong + layout->arrivalLength &&
           std::abs(place.y) <= layout->path.width() * 0.5f;
}

void Slingshot::ShowArrow() {
    if (Engine::MeshRenderer* path = m_path.get()) {
        // The fade of zero length makes the path transparent before the aim appears, so it does
        // not flash at its old alpha. The callback checks its own reference, since the aim may be
        // gone by then.
        FadePath(*path, 0, 0).OnComplete([aim = m_aimVisual] {
            if (aim) aim->SetActive(true);
        });
    } else if (m_aimVisual) {
        m_aimVisual->SetActive(true);
    }
    if (Engine::MeshRenderer* arrow = m_arrow.get()) {
        Engine::Transform& arrowTransform = arrow->transform();
        arrowTransform.setLocalScale(Vector3(kArrowStartScale));
        // Reads back the height the arrow should reach, 0.15, before the next line flattens it to
        // 0 for the tween to grow.
        const float targetY = arrowTransform.localScale().y;
        arrowTransform.setLocalScale({kArrowStartScale, 0, kArrowStartScale});
        Engine::Tweens::ScaleY(arrowTransform, targetY, kArrowGrowSeconds)
            .SetEase(Engine::Ease::OutBack, kArrowOvershoot);
    }
    if (Engine::MeshRenderer* path = m_path.get())
        FadePath(*path, kPathAlpha, kPathFadeSeconds).SetEase(Engine::Ease::OutSine);
}

// Puts the gauge back to 0, eases the rope home and hides the aim. It leaves m_pulling alone, so a
// finger that moves back down in the same touch brings the preview up again.
void Slingshot::PreviewEndDrag() {
    onDrag.In(world()).Invoke(0);
    ObjectToShoot* object = m_objectToShoot.get();
    // Each frame starts the return afresh from where the rope is; the previous frame's goes.
    if (m_ropeMiddle) Engine::Tweens::Kill(*m_ropeMiddle);
    // A car that does not follow the rope is left where it stands, here and in the move below.
    if (CarFollowsRope() && object) Engine::Tweens::Kill(object->transform());
    if (m_ropeMiddle)
        Engine::Tweens::LocalMove(*m_ropeMiddle, Vector3(0), kRopeReturnSeconds)
            .SetEase(Engine::Ease::OutCubic);
    if (CarFollowsRope() && object && m_ropeMiddle)
        Engine::Tweens::Move(object->transform(), CarPlaceBehind(m_ropeMiddle->position()),
                             kRopeReturnSeconds)
            .SetEase(Engine::Ease::OutCubic);
    if (m_aimVisual) m_aimVisual->SetActive(false);
}

// Sign 1 turns a direction by the aim's yaw and -1 turns it back, so a round trip changes nothing.
Vector3 Slingshot::TurnedByAim(const Vector3& direction, float sign) const {
    if (m_aimYaw == 0) return direction;
    return Engine::EulerToQuaternion({0, m_aimYaw * sign, 0}) * direction;
}

// Opens the slingshot for another launch and sets the yaw that both the preview and the launch are
// turned by.
void Slingshot::LoadAgainInPlace(float aimYawDegrees) {
    m_canShoot = true;
    m_aimFromObject = true;
    m_aimYaw = aimYawDegrees;
    // Only a touch that begins from now on pulls.
    m_pulling = false;
    m_dragVector = Vector3(0);
    m_dragVectorMagnitude = 0;
    if (m_aimVisual) m_aimVisual->SetActive(false);
}

// Returns true only when a launch was made. A pull that is too weak, a finger not below its start,
// or a missing object or body returns false, and onDragEnd is not raised.
bool Slingshot::DragEnd() {
    if (m_aimVisual) m_aimVisual->SetActive(false);
    const Vector3 t = InputManager::touchPosition();
    // A quick flick covers much of its way in its last frame: the pull is where the finger let go.
    ReadPull(t);
    // A zero vector has no direction, and normalizing it would divide by zero.
    const Vector3 n = glm::length(m_dragVector) > 0 ? glm::normalize(m_dragVector) : Vector3(0);
    if (!(m_dragVectorMagnitude > m_minMaxMagnitude.x) || !(t.y < m_dragStartPosition.y)) return false;
    ObjectToShoot* object = m_objectToShoot.get();
    if (!object || !object->rb) return false;
    const float f = SimulateForceFromDistance(m_maxShootDistance, kLaunchFriction, object->rb->mass(),
                                              Engine::Physics::gravity().y);
    // The screen's upward part becomes the forward part: (0.6, 0.8) on the screen gives (0.6, 0,
    // 0.8) in the aim's axes.
    const Vector3 direction(n.x * (n.y < 0 ? -1.f : 1.f), 0, n.y);
    // Listeners of onObjectShot run inside this call, and so before those of onDragEnd.
    ShootObject(TurnedByAim(direction, 1) * (f * m_dragVectorMagnitude));
    if (m_ropeMiddle)
        Engine::Tweens::LocalMove(*m_ropeMiddle, Vector3(0), kRopeReleaseSeconds)
            .SetEase(Engine::Ease::OutElastic);
    onDragEnd.In(world()).Invoke();
    return true;
}

void Slingshot::ShootObject(const Vector3& force) {
    ObjectToShoot* object = m_objectToShoot.get();
    if (!object || !object->rb) return;
    Engine::RigidBody& body = *object->rb;
    // Must come before the impulse, which a kinematic body would ignore.
    body.setIsKinematic(false);
    // The launch never points backwards along the aim.
    Vector3 aimed = TurnedByAim(force, -1);
    aimed.z = std::abs(aimed.z);
    body.AddForce(TurnedByAim(aimed, 1), Engine::ForceMode::Impulse);
    if (CarController* car = object->GetComponent<CarController>()) {
        const float radius = car->GetWheelRadius();
        // Impulse over mass is the speed, over the radius it is radians per second, and the last
        // division makes degrees: impulse 20, mass 2 and radius 0.5 give 20 radians, about 1146
        // degrees, per second. A zero radius skips this.
        if (radius > 0)
            car->StartCarAndSetSpeed(glm::length(force) / body.mass() / radius / kDegreesToRadians);
    }
    Engine::Haptics::Play(Engine::HapticType::MediumImpact);
    onObjectShot.In(world()).Invoke(object);
    // The lock comes after the event, so a reload has to happen later than the onObjectShot
    // listeners, not inside one.
    m_canShoot = false;
}

} // namespace Kestro
