/*
 * Loads shipped levels and feeds the car's collider to obstacles, coins and keys by calling their
 * OnTriggerEnter directly, then checks how the car, the object and the level respond. The obstacle
 * tests share one path: FirstObstacle picks a level index and an authored placement, a fresh
 * GameplayRun loads that level, and ObstacleAt finds the live object built from the placement.
 * Expected speed losses thus come from the authored data. The index has to be checked before
 * LoadLevel, and the object before it is touched.
 */
#include "content/LevelLoader.h"
#include "content/TrackObjects.h"
#include "core/GameConfig.h"
#include "gameplay/TrackLayout.h"
#include "gameplay/track/Collectible.h"
#include "gameplay/track/CollectibleKey.h"
#include "gameplay/track/CollectibleSoftCurrency.h"
#include "gameplay/track/Finisher.h"
#include "gameplay/track/Obstacle.h"
#include "gameplay/track/OutOfMap.h"
#include "gameplay/vehicle/CarController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "scenario/GameplayRun.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace Kestro {
namespace {

using Content::LevelDefinition;
using Content::ObstacleKind;
using Content::ObstaclePlacement;

// Loaded on the first call and kept until the process ends, so references into the list stay valid
// from test to test. The path is relative, so the working directory must hold assets/levels.
const std::vector<LevelDefinition>& ShippedLevels() {
    static const std::vector<LevelDefinition> levels = Content::LevelLoader::LoadDirectory("assets/levels");
    return levels;
}

// The first shipped level with an obstacle of that kind, and that obstacle as authored.
std::pair<int, ObstaclePlacement> FirstObstacle(ObstacleKind kind) {
    const auto& levels = ShippedLevels();
    for (std::size_t i = 0; i < levels.size(); ++i)
        for (const ObstaclePlacement& o : levels[i].obstacles)
            if (o.kind == kind) return {static_cast<int>(i), o};
    // The -1 says that no level has the kind, and the placement beside it is then a blank one.
    // Callers check the index before they pass it to LoadLevel.
    return {-1, {}};
}

// Turns the authored place along and across the track into a point, then looks for an obstacle
// with the kind's name at that point. Returns null when none matches.
Obstacle* ObstacleAt(Level& level, const ObstaclePlacement& placement) {
    const Engine::Vector3 at =
        level.GetComponent<TrackLayout>()->path.PointAt(placement.along, placement.side);
    const std::string_view name = Content::TrackObjectKindOf(placement.kind).name;
    for (Obstacle* o : level.gameObject().GetComponentsInChildren<Obstacle>()) {
        if (o->gameObject().name() != name) continue;
        Engine::Vector3 offset = o->transform().position() - at;
        // Height is dropped, so an obstacle resting above or below the path's point still matches;
        // the ground distance left must be under 0.1.
        offset.y = 0;
        if (glm::length(offset) < 0.1f) return o;
    }
    return nullptr;
}

Engine::Collider& CarBody(CarController& car) {
    return *car.GetComponent<Engine::BoxCollider>();
}

// Both bounds are inclusive: 4 and 7 accept a total turn of 720 to 1260 degrees, while 0 and 0
// demand that the car does not turn.
struct HitCase {
    ObstacleKind kind;
    int fewestHalfTurns, mostHalfTurns; // -1: it spins for as long as the car lives
};

// How each kind turns the car it meets; a kind without its line here fails the test below.
constexpr std::array kHitCases = {
    HitCase{ObstacleKind::Igloo, -1, -1},   HitCase{ObstacleKind::Snowman, 4, 7},
    HitCase{ObstacleKind::Penguin, 0, 0},   HitCase{ObstacleKind::WaddlingPenguin, 0, 0},
    HitCase{ObstacleKind::Snowdrift, 0, 0}, HitCase{ObstacleKind::OpenWater, 0, 0}};

// The car waits on the rope; the first obstacle of each kind in the shipped levels is touched by its body.
TEST(TrackObjectsScenario, EachObstacleTakesItsAuthoredShareOfTheSpeedAndSpinsTheCarItsOwnWay) {
    for (const Content::TrackObjectKind& kind : Content::TrackObjectKinds()) {
        SCOPED_TRACE(kind.key);
        const auto found = std::ranges::find(kHitCases, kind.kind, &HitCase::kind);
        ASSERT_NE(found, kHitCases.end()) << "how this kind turns the car is not checked";
        const HitCase& c = *found;
        const auto [index, placement] = FirstObstacle(c.kind);
        ASSERT_GE(index, 0) << "no shipped level has one";
        Testing::GameplayRun run;
        run.LoadLevel(index);
        Obstacle* obstacle = ObstacleAt(*run.level(), placement);
        ASSERT_NE(obstacle, nullptr);
        CarController& car = *run.level()->car();
        // A round value set just before the hit makes the loss easy to read: a placement with
        // speedPercent 30 must leave 1000 * (1 - 0.3) = 700.
        car.m_maxAcceration = 1000;
        obstacle->OnTriggerEnter(CarBody(car));
        EXPECT_NEAR(car.m_maxAcceration, 1000 * (1 - placement.speedPercent / 100), 1e-2);

        // Turning counted frame by frame: a half turn takes 0.3 s, so a frame turns 10 degrees at most.
        float turned = 0, turnedLastSecond = 0;
        float yaw = car.transform().eulerAngles().y;
        for (int frame = 0; frame < 4 * 60; ++frame) {
            run.Frames(1);
            const float now = car.transform().eulerAngles().y;
            // DeltaAngle takes the short way round, so going from 355 to 5 degrees counts as 10
            // and not 350.
            const float step = std::abs(Engine::Mathf::DeltaAngle(yaw, now));
            yaw = now;
            turned += step;
            // The 240 frames are four seconds at 60 a second, and frames 180 to 239 are the last
            // of them. Seven half turns take 2.1 s, so a car that is meant to stop has stopped
            // before this sum begins.
            if (frame >= 3 * 60) turnedLastSecond += step;
        }
        // At 0.3 s a half turn, one second of spinning is about 600 degrees, so the bound of 530
        // leaves some slack.
        if (c.fewestHalfTurns < 0) {
            EXPECT_GT(turnedLastSecond, 3 * 180 - 10) << "an igloo spins the car on and on";
        } else {
            EXPECT_GE(turned, c.fewestHalfTurns * 180 - 1);
            EXPECT_LE(turned, c.mostHalfTurns * 180 + 1);
            // The added 1 keeps a sum just short of a multiple from wrapping: 719.9 gives a
            // remainder of 0.9, where without it the remainder would be 179.9.
            EXPECT_NEAR(std::fmod(turned + 1, 180.f), 1, 1.5) << "whole half turns";
            EXPECT_EQ(turnedLastSecond, 0);
        }
    }
}

TEST(TrackObjectsScenario, AHitPenguinBecomesALooseSolidBody) {
    const auto [index, placement] = FirstObstacle(ObstacleKind::Penguin);
    ASSERT_GE(index, 0);
    Testing::GameplayRun run;
    run.LoadLevel(index);
    auto* penguin = dynamic_cast<Penguin*>(ObstacleAt(*run.level(), placement));
    ASSERT_NE(penguin, nullptr);
    EXPECT_TRUE(penguin->m_collider->isTrigger());
    penguin->OnTriggerEnter(CarBody(*run.level()->car()));
    EXPECT_FALSE(penguin->m_collider->isTrigger()) << "the car strikes it as a body";
    EXPECT_FALSE(penguin->m_rb->isKinematic());
    EXPECT_TRUE(penguin->m_rb->useGravity());
}

TEST(TrackObjectsScenario, ACarThatDrivesIntoOpenWaterGoesUnderAtOnceAndTheLevelIsLost) {
    const auto [index, placement] = FirstObstacle(ObstacleKind::OpenWater);
    ASSERT_GE(index, 0);
    Testing::GameplayRun run;
    run.LoadLevel(index);
    Obstacle* water = ObstacleAt(*run.level(), placement);
    ASSERT_NE(water, nullptr);
    auto* sea = water->GetComponent<OutOfMap>();
    ASSERT_NE(sea, nullptr) << "the water takes the car under as the sea off the track does";
    // Empty until the level reports its end, which keeps "not over yet" apart from "over and
    // lost".
    std::optional<bool> won;
    Engine::Subscription ended = GameManager::onLevelEnd.In(run.world()).Add([&](bool w) { won = w; });
    ASSERT_TRUE(run.StartLevel());
    run.PullDown({270, 720}, 0.3f);
    CarController& car = *run.level()->car();
    // The car's body meets the water's trigger: the obstacle and the volume on it both hear it.
    water->OnTriggerEnter(CarBody(car));
    sea->OnTriggerEnter(CarBody(car));
    EXPECT_EQ(car.m_maxAcceration, 0);
    ASSERT_TRUE(run.RunUntil([&] { return run.game().gameState() == GameState::InFinisher; }, 1))
        << "it goes under where it stops, without the water's long wait";
    EXPECT_TRUE(car.sinkActivator->activeSelf());
    ASSERT_TRUE(run.RunUntil([&] { return won.has_value(); }, Finisher::kFailDelay + 0.5f));
    EXPECT_FALSE(*won);
}

TEST(TrackObjectsScenario, ACoinOrAKeyTouchedTwiceCountsOnce) {
    const auto& levels = ShippedLevels();
    int index = 0;
    // Stops at the first level with both a key and a coin, so the front() calls below have
    // something to take. With no such level the index ends at the list's size and the assertion
    // stops the test.
    while (index < static_cast<int>(levels.size()) && (levels[static_cast<std::size_t>(index)].keys.empty() ||
                                                       levels[static_cast<std::size_t>(index)].coins.empty()))
        ++index;
    ASSERT_LT(index, static_cast<int>(levels.size()));
    Testing::GameplayRun run;
    run.LoadLevel(index);
    int coinReports = 0, keyReports = 0;
    Engine::Subscription coin =
        CollectibleSoftCurrency::onSoftCurrencyCollected.In(run.world()).Add([&] { ++coinReports; });
    Engine::Subscription key = CollectibleKey::onKeyCollected.In(run.world()).Add([&] { ++keyReports; });
    Engine::Collider& body = CarBody(*run.level()->car());
    Engine::GameObject& root = run.level()->gameObject();
    CollectibleSoftCurrency* aCoin = root.GetComponentsInChildren<CollectibleSoftCurrency>().front();
    CollectibleKey* aKey = root.GetComponentsInChildren<CollectibleKey>().front();
    for (Collectible* pickup : {static_cast<Collectible*>(aCoin), static_cast<Collectible*>(aKey)}) {
        pickup->OnTriggerEnter(body);
        run.Frames(3);
        pickup->OnTriggerEnter(body); // while it shrinks
    }
    run.Seconds(1);
    coin.Reset();
    key.Reset();
    EXPECT_EQ(coinReports, 1);
    EXPECT_EQ(keyReports, 1);
    // The level adds up currency and not coins, so one coin is worth the configured gain and a
    // second count would show twice that.
    EXPECT_EQ(run.level()->softCurrencyCollected(), ApplicationManager::config().meta.softGainPerCollectible);
    EXPECT_EQ(run.level()->keyCollected(), 1);
}

} // namespace
} // namespace Kestro
