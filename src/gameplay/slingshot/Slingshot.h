#pragma once

#include "platform/core/ClassEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"

namespace Engine {
class MeshRenderer;
}

namespace Kestro {

class ObjectToShoot;

// Holds the car on its rope. During play the first touch of the screen pulls the rope back; a release
// with enough pull, below where the finger started, launches the car once.
class Slingshot : public Engine::Component {
public:
    static inline const Engine::ClassEvent<ObjectToShoot*> onObjectSpawn;
    static inline const Engine::ClassEvent<> onDragStart;
    static inline const Engine::ClassEvent<float> onDrag;
    static inline const Engine::ClassEvent<ObjectToShoot*> onObjectShot;
    static inline const Engine::ClassEvent<> onDragEnd;

    static constexpr float kLaunchFriction = 0.2f;
    static constexpr float kDegreesToRadians = 0.017453292f;

    // Set by the level template.
    Engine::Prefab m_objectToShootTemplate;
    float m_templateLength = 0; // the `length` the template's ObjectToShoot holds before creation
    Engine::Ref<ObjectToShoot> m_objectToShoot; // the loaded instance after the spawn
    float m_percentOfScreenWidthUseToAim = 50;
    float m_percentOfScreenHeightUseToAim = 50;
    Engine::Vector2 m_minMaxMagnitude{0.1f, 1};
    float m_maxDragDistance = 1;
    float m_maxShootDistance = 100;
    bool m_displayRope = true;
    Engine::Ref<Engine::Transform> m_ropeMiddle;
    Engine::Ref<Engine::GameObject> m_aimVisual;
    Engine::Ref<Engine::MeshRenderer> m_arrow;   // flat meshes stand for the arrow and path sprites
    Engine::Ref<Engine::MeshRenderer> m_path;    // stretched from the car to where it would stop
    Engine::Ref<Engine::Transform> m_stopMarker; // inside the aiming visual, where the car would stop
    Engine::Ref<Engine::MeshRenderer> m_stopMarkerRenderer; // its colour says whether that is in the zone
    Engine::Color m_stopColor{1.f, 0.7f, 0.12f, 1};
    Engine::Color m_stopInZoneColor{0.2f, 0.85f, 0.3f, 1};
    Engine::Vector2 m_arrowMinMaxSize{1, 4};

    // Run-time state.
    Engine::Vector3 m_dragStartPosition{0};
    Engine::Vector3 m_dragVector{0};
    float m_dragVectorMagnitude = 0;
    bool m_canShoot = true;
    bool m_pulling = false;       // a touch that began in play is held
    bool m_aimFromObject = false; // the car is aimed where it stands, away from the rope
    float m_aimYaw = 0;           // degrees the pull is turned by; the authored slingshot aims along +z

    void DragStart();
    void Dragging();
    bool DragEnd();
    void ShootObject(const Engine::Vector3& force);
    // A revive's second attempt: the car is launched again from where it waits, aimed along the track's
    // heading there (degrees); the rope stays behind at the start.
    void LoadAgainInPlace(float aimYawDegrees);

    static float SimulateForceFromDistance(float fromDistance, float friction, float mass, float gravity);
    static float SimulateSpeedFromForce(float fromForce, float mass);
    // The launch speed of a pull of `strength`, as the launch gives it.
    static float LaunchSpeed(float strength, float shootDistance, float mass, float gravity);
    // How far a car launched at `speed` runs on a clear track, its wheel speed falling at a constant rate.
    static float RunOnClearTrack(float speed, float wheelRadius, float speedLossPerSecond);
    // Where the loaded car would stop on a clear track if the pull were released now, in metres ahead.
    float PredictedStop() const;
    // The stop of the pull being aimed lies in the level's arrival zone.
    bool predictedStopInZone() const { return m_predictedStopInZone; }

    void OnStart() override;
    void OnUpdate() override;

private:
    void SpawnObject();
    void ReadPlayerInput();
    // Sets the pull vector and its clamped strength for the finger at `touch`; returns the strength
    // before the clamp.
    float ReadPull(const Engine::Vector3& touch);
    static bool InPlay();
    // Puts the rope back when play stops under a held finger.
    void CancelPull();
    void DragRope();
    void DisplayShootDirection();
    void ShowArrow();
    void PreviewEndDrag();
    // Where the car sits relative to the level for a rope middle at `ropeWorld`.
    Engine::Vector3 CarPlaceBehind(const Engine::Vector3& ropeWorld) const;
    bool CarFollowsRope() const { return m_displayRope && !m_aimFromObject; }
    Engine::Vector3 TurnedByAim(const Engine::Vector3& direction, float sign) const;
    Engine::Transform* LevelTransform() const;
    bool InArrivalZone(const Engine::Vector3& world) const;

    bool m_predictedStopInZone = false;
};

} // namespace Kestro
