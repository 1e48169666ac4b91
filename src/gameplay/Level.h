#pragma once

#include "platform/core/ClassEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class GameObject;
class VirtualCamera;
class WorldText;
} // namespace Engine

namespace Kestro {

class CarController;
class Finisher;
class TrackLookAhead;
class ObjectToShoot;

// The root of one playable level: its six cameras and which is current in each phase, the launched
// car and its progress to the goal, the coins and keys picked up, the upgrader button, and the sinking
// of a car that stops short.
class Level : public Engine::Component {
public:
    // What the upgrader button sells for one level.
    enum class E_UPGRADER { SHIELD = 0, SPEED = 1, POWER = 2 };
    // As the button and the level files write them, in the order of the values.
    static constexpr std::array<std::string_view, 3> kUpgradeNames{"SHIELD", "SPEED", "POWER"};
    static std::string_view UpgradeName(E_UPGRADER upgrade) { return kUpgradeNames[int(upgrade)]; }

    static constexpr std::uint64_t kUpgraderPrice = 100;
    static constexpr float kUpgraderPopSeconds = 0.2f;
    // How far inside the track's edge a revived car is put back.
    static constexpr float kReviveEdgeMargin = 1.5f;
    // How far ahead a car in the water is looked at to tell whether it drifts back or further out.
    static constexpr float kDriftLookAheadSeconds = 0.1f;

    static inline const Engine::ClassEvent<float> onDistanceUpdate;

    // Set by the level template.
    Engine::Ref<Engine::VirtualCamera> m_startVirtualCamera;
    Engine::Ref<Engine::VirtualCamera> m_levelVirtualCamera;
    Engine::Ref<Engine::VirtualCamera> m_shotVirtualCamera;
    Engine::Ref<Engine::VirtualCamera> m_finisherVirtualCamera;
    Engine::Ref<Engine::VirtualCamera> m_levelWonVirtualCamera;
    Engine::Ref<Engine::VirtualCamera> m_levelFailedVirtualCamera;
    Engine::Ref<Finisher> m_finisher;
    Engine::Ref<Engine::GameObject> m_fakeUpgrader;
    Engine::Ref<Engine::GameObject> m_fakeGround;
    Engine::Ref<Engine::Transform> m_goal;
    Engine::Ref<TrackLookAhead> m_shotLookAhead;    // what the shot camera looks at, ahead of the car
    std::optional<int> m_fixedTheme;                // a catalogue theme this level always shows
    std::optional<E_UPGRADER> m_designedUpgrade;    // none: one is drawn at random for each level
    Engine::Ref<Engine::WorldText> m_upgraderLabel; // what the button gives
    Engine::Ref<Engine::WorldText> m_upgraderPrice;

    Engine::VirtualCamera* m_inGameVirtualCamera() const { return m_levelVirtualCamera.get(); }
    Finisher* finisher() const { return m_finisher.get(); }
    CarController* car() const { return m_car.get(); }
    float initDist() const { return m_initDist; }
    bool carLaunched() const { return m_carLaunched; }
    bool carArrived() const { return m_carArrived; }
    // The share of the way from the launch to the goal the car has come, as the HUD shows it; 0 before the
    // shot.
    float progress() const;
    // The car has touched the arrival zone: it no longer sinks when it comes to rest.
    void NoteCarArrived();
    // The car has gone into the water off the track: the failure view takes over to keep it in sight.
    void NoteCarLeftTheMap();
    bool isUpgraderActive() const { return m_isUpgraderActive; }
    E_UPGRADER upgrade() const { return m_upgrade; }
    // The upgrade paid for in this level, if any.
    std::optional<E_UPGRADER> boughtUpgrade() const { return m_boughtUpgrade; }
    int softCurrencyCollected() const { return m_softCurrencyCollected; }
    // Coins picked up and obstacles hit this level, however much the coins paid; the coins the level
    // holds, counted at its first frame.
    int coinsPickedUp() const { return m_coinsPickedUp; }
    int coinsInLevel() const { return m_coinsInLevel; }
    int obstaclesHit() const { return m_obstaclesHit; }
    // Each coin picked up pays this many times its gain (the fever doubles it).
    void SetCoinMultiplier(int multiplier) { m_coinMultiplier = std::max(1, multiplier); }
    int coinMultiplier() const { return m_coinMultiplier; }
    int keyCollected() const { return m_keyCollected; }
    std::string displayedName() const;

    void SetGameVirtualCamera();
    void UpgraderButtonPush();
    // What the upgrader button sells in this level, shown on it.
    void OfferUpgrade(E_UPGRADER upgrade);
    void SetEndVirtualCamera(bool win);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

protected:
    virtual void OnSoftCurrencyCollected();
    virtual void OnKeyCollected();
    virtual void StartGame();
    virtual void OnRevive();
    virtual void StartFinisher();
    virtual void OnLevelEnd(bool isWin);

private:
    void GetCarController(ObjectToShoot* object);
    void FollowDiscShot(ObjectToShoot* object);
    void FollowObject();
    // The end of the drive is watched on the car itself, so the views after it blend from one that holds it.
    void LookAtTheCarAgain();
    void WithdrawUpgrader();
    E_UPGRADER UpgradeDrawnFor() const;
    void SinkCar();
    // A car in the water that drifts further out, or no longer moves, cannot come back to the ice.
    bool CarDriftsOut(const CarController& car) const;
    // How far a point of the level lies outside the track's outline; 0 over the track.
    float DistanceOutsideTrack(const Engine::Vector3& local) const;
    // A revived car gets a second attempt from where it stopped or left the track: back on the ice,
    // on ground that holds it, loaded in the slingshot again.
    void PutCarBackOnIce();
    void RememberPlaceOnTrack(const CarController& car);
    void ReportProgress(const CarController& car);
    float ProgressOf(const CarController& car) const;
    // The nearest place of the track to `world`, inside its edges, and the track's heading there.
    Engine::Vector3 PlaceOnTrack(const Engine::Vector3& world, float& heading) const;
    static void MakeCurrent(Engine::VirtualCamera* camera);

    float m_initDist = 0;
    bool m_carLaunched = false;
    bool m_carArrived = false;
    bool m_carLeftTheMap = false;          // until a revive puts it back on the ice
    float m_launchHeight = 0;              // the car's height over the level when it was launched
    Engine::Vector3 m_lastPlaceOnTrack{0}; // the car's last position over the track
    bool m_hasPlaceOnTrack = false;
    bool m_isUpgraderActive = true;
    E_UPGRADER m_upgrade = E_UPGRADER::SHIELD;
    std::optional<E_UPGRADER> m_boughtUpgrade;
    Engine::Ref<CarController> m_car;
    int m_softCurrencyCollected = 0;
    int m_keyCollected = 0;
    int m_coinsPickedUp = 0;
    int m_coinsInLevel = 0;
    int m_obstaclesHit = 0;
    int m_coinMultiplier = 1;

    Engine::Subscription m_onLevelStart, m_onLevelEnd, m_onRevive, m_onObjectSpawn, m_onObjectShot,
        m_onDragEnd, m_onSoftCurrency, m_onKey, m_onObstacleHit;
};

} // namespace Kestro
