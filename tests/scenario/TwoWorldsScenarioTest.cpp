/*
 * Runs a level in one world beside a second, empty world and counts the level start and key events
 * separately in each. The level is started and a key touched in the first world, and the second
 * must stay silent. Then a key is announced in the second, and the level's own count must not
 * move.
 */
#include "gameplay/track/Collectible.h"
#include "gameplay/track/CollectibleKey.h"
#include "platform/physics/BoxCollider.h"
#include "scenario/GameplayRun.h"

#include <gtest/gtest.h>

namespace Kestro {
namespace {

// Tools and tests run several worlds in one process: what the game announces in one is not heard in
// another, in either direction.
TEST(TwoWorldsScenario, AStartedLevelAndACollectedKeyAreHeardOnlyInTheirOwnWorld) {
    Testing::GameplayRun run;
    run.LoadLevel(1);
    Engine::World other;
    int startsHere = 0, startsElsewhere = 0, keysHere = 0, keysElsewhere = 0;
    // The array keeps all four subscriptions alive to the end of the test, so a late event in
    // either world would still be counted.
    const Engine::Subscription subscriptions[] = {
        GameManager::onLevelStart.In(run.world()).Add([&] { ++startsHere; }),
        GameManager::onLevelStart.In(other).Add([&] { ++startsElsewhere; }),
        CollectibleKey::onKeyCollected.In(run.world()).Add([&] { ++keysHere; }),
        CollectibleKey::onKeyCollected.In(other).Add([&] { ++keysElsewhere; }),
    };
    ASSERT_TRUE(run.StartLevel());
    ASSERT_TRUE(run.RunUntil([&] { return startsHere > 0; }, 5));
    auto keys = run.level()->gameObject().GetComponentsInChildren<CollectibleKey>();
    ASSERT_FALSE(keys.empty());
    keys.front()->OnTriggerEnter(*run.level()->car()->GetComponent<Engine::BoxCollider>());
    // Waiting for the event here first gives the zero counts below their meaning: the
    // announcements have been made by then.
    ASSERT_TRUE(run.RunUntil([&] { return keysHere > 0; }, 2));
    EXPECT_EQ(startsElsewhere, 0);
    EXPECT_EQ(keysElsewhere, 0);

    CollectibleKey::onKeyCollected.In(other).Invoke();
    run.Frames(2);
    // The 1 is the key touched above; hearing the other world's event would make it 2.
    EXPECT_EQ(run.level()->keyCollected(), 1) << "the level does not count a key of another world";
}

} // namespace
} // namespace Kestro
