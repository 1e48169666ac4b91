/*
 * Checks that the table of track object kinds agrees with the code that reads, builds and avoids
 * them. For each row a small level holding one such object is parsed and instantiated, and the
 * resulting object is compared with the row. A second test checks the table itself for duplicates
 * and unknown sounds. Both loop over the table, so a new row is covered without a new test.
 */
#include "content/TrackObjects.h"

#include "content/LevelBuilder.h"
#include "content/LevelLoader.h"
#include "core/GameLayers.h"
#include "gameplay/audio/GameClips.h"
#include "gameplay/audio/HitSound.h"
#include "gameplay/bot/LevelBot.h"
#include "gameplay/track/Obstacle.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace Kestro::Content {
namespace {

// The kind's key serves as the name of the list in the JSON, so a row with the key "igloos" yields
// one igloo at 20. That is short of the arrival at 40, and every kind gets the same 35 percent to
// check later.
std::shared_ptr<const LevelDefinition> LevelWithOne(const TrackObjectKind& kind) {
    const std::string json = R"({"track": {"segments": [{"length": 60}]}, "arrival": {"along": 40}, ")" +
                             std::string(kind.key) + R"(": [{"along": 20, "side": 1, "speedPercent": 35}]})";
    return std::make_shared<const LevelDefinition>(LevelLoader::Parse(json, "level.json"));
}

// A kind missing from the reader, the builder or the bot shows here: each is read from its own list,
// built whole, and kept clear of by the bot by the width of its trigger.
TEST(TrackObjects, EveryKindIsReadBuiltWholeAndKnownToTheBot) {
    for (const TrackObjectKind& kind : TrackObjectKinds()) {
        SCOPED_TRACE(kind.key);
        const auto level = LevelWithOne(kind);
        ASSERT_EQ(level->obstacles.size(), 1u);
        EXPECT_EQ(level->obstacles[0].kind, kind.kind);

        Engine::World world;
        Engine::GameObject& root = Engine::Instantiate(LevelBuilder::Prefab(level));
        const std::vector<Obstacle*> obstacles = root.GetComponentsInChildren<Obstacle>();
        ASSERT_EQ(obstacles.size(), 1u);
        const Obstacle& obstacle = *obstacles[0];
        const Engine::GameObject& object = obstacle.gameObject();
        EXPECT_EQ(object.name(), kind.name);
        EXPECT_EQ(object.layer(), Layers::Obstacle);
        EXPECT_FLOAT_EQ(obstacle.m_percentageOfSpeedToRemoveFromCar, 35);
        EXPECT_NE(object.GetComponent<Engine::MeshRenderer>(), nullptr);
        const auto* trigger = object.GetComponent<Engine::BoxCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger());
        EXPECT_TRUE(trigger->center() == kind.triggerCenter);
        EXPECT_TRUE(trigger->size() == kind.triggerSize);
        const auto* sound = object.GetComponent<HitSound>();
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->m_clip, kind.hitSound);
        // Checked in both directions: a kind without a shadow in its row must not be given one.
        EXPECT_EQ(object.GetComponent<Engine::BlobShadow>() != nullptr, kind.shadow.has_value());
        // The bot works from the centre of the obstacle, so a trigger 3 wide must give 1.5.
        EXPECT_FLOAT_EQ(LevelBot::ObstacleHalfWidth(obstacle), kind.triggerSize.x * 0.5f);
    }
}

TEST(TrackObjects, EachRowHasItsOwnKeyAndNameAndASoundTheGameMakes) {
    std::set<std::string_view> keys, names;
    for (const TrackObjectKind& kind : TrackObjectKinds()) {
        // Inserting into a set reports false for a value already present, which exposes a repeated
        // key or name.
        EXPECT_TRUE(keys.insert(kind.key).second) << kind.key;
        EXPECT_TRUE(names.insert(kind.name).second) << kind.name;
        // Addresses are compared, not contents: the lookup must return this very row, so two rows
        // sharing a kind would fail.
        EXPECT_EQ(&TrackObjectKindOf(kind.kind), &kind) << kind.key;
        EXPECT_NE(std::ranges::find(GameClipNames(), kind.hitSound), GameClipNames().end()) << kind.hitSound;
    }
}

} // namespace
} // namespace Kestro::Content
