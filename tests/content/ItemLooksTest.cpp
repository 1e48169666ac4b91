/*
 * Builds the object of every item in the shipped catalogue and checks it by its category's kind: a
 * paint by the colour of the car's body, an accessory by the bounds of its mesh, a trail by where
 * its particles lie after a second of driving. The fixture loads the catalogue and resolves its
 * content first, as the tests instantiate each item's contentTemplate. Items that stand for
 * wearing nothing must build an object that draws or emits nothing.
 */
#include "content/look/ItemLooks.h"

#include "content/CatalogueLoader.h"
#include "content/models/LowPolyModels.h"
#include "core/GameAssets.h"
#include "core/GameLayers.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/AssetDirectory.h"

#include <gtest/gtest.h>

namespace Kestro::Content {
namespace {

using Engine::Vector3;
using Models::CarDimensions;
using enum UnlockableContentInstantiationType;

class ItemLooksTest : public testing::Test {
protected:
    std::filesystem::path file = Engine::AssetDirectory::path() / "catalogue.json";
    // Declared after the path it is loaded from, since members are initialised in the order of
    // declaration.
    std::unique_ptr<GameAssets> assets = LoadGameAssets(file);
    Engine::World world;
    void SetUp() override { ResolveItemContent(*assets, file); }

    // The kind belongs to the category, so all the items of a matching category are taken. The
    // pointers lead into the loaded catalogue and hold only while its lists are left unchanged.
    std::vector<const UnlockableContent*> ItemsOfKind(UnlockableContentInstantiationType kind) const {
        std::vector<const UnlockableContent*> items;
        for (const UnlockableContentInfo& category : assets->unlockableContentInfoArray)
            if (category.unlockableContentInstantiationType == kind)
                for (const UnlockableContent& item : category.unlockableContentArray)
                    items.push_back(&item);
        return items;
    }
};

TEST_F(ItemLooksTest, APaintBuildsTheCarInTheItemsColour) {
    for (const UnlockableContent* item : ItemsOfKind(ON_CHARACTER)) {
        SCOPED_TRACE(item->id);
        ASSERT_TRUE(item->contentTemplate);
        Engine::GameObject& car = Engine::Instantiate(item->contentTemplate);
        const Engine::MeshRenderer* body = nullptr;
        // The body is found by the name of its object, so renaming that part of the car breaks
        // this test.
        for (const Engine::MeshRenderer* renderer : car.GetComponentsInChildren<Engine::MeshRenderer>())
            if (renderer->gameObject().name() == "Body") body = renderer;
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->material->color, item->color);
    }
}

TEST_F(ItemLooksTest, AnAccessorySitsOnTheCarAndWearingNothingDrawsNothing) {
    for (const UnlockableContent* item : ItemsOfKind(FREE_ITEM)) {
        SCOPED_TRACE(item->id);
        ASSERT_TRUE(item->contentTemplate);
        Engine::GameObject& model = Engine::Instantiate(item->contentTemplate);
        const auto renderers = model.GetComponentsInChildren<Engine::MeshRenderer>();
        if (FindItemLook(item->contentToLoad)->accessory == AccessoryModel::None) {
            EXPECT_TRUE(renderers.empty());
            continue;
        }
        // An accessory is expected as one mesh, which lets a single set of bounds stand for all of
        // it.
        ASSERT_EQ(renderers.size(), 1u);
        // These are the mesh's own bounds, so the limits below are measured from the model's
        // origin and not from a place in the world.
        const Engine::Bounds bounds = renderers[0]->mesh->bounds();
        // Over the car's footprint, above the bottom of its wheels, and not towering over it.
        EXPECT_LT(std::abs(bounds.min().x), CarDimensions::width);
        EXPECT_LT(bounds.max().x, CarDimensions::width);
        // Half a car's length would end at 0.5, so 0.7 lets an accessory reach a fifth of the
        // length further at either end.
        EXPECT_GT(bounds.min().z, -CarDimensions::length * 0.7f);
        EXPECT_LT(bounds.max().z, CarDimensions::length * 0.7f);
        EXPECT_GT(bounds.min().y, -0.6f);
        EXPECT_LT(bounds.max().y, 2.2f);
        // A volume near zero would mean a flat or empty mesh, which the limits above would let
        // through.
        EXPECT_GT(bounds.size().x * bounds.size().y * bounds.size().z, 0.001f);
    }
}

TEST_F(ItemLooksTest, ATrailStreamsBehindAnObjectThatDrivesAheadAndWearingNothingEmitsNothing) {
    for (const UnlockableContent* item : ItemsOfKind(FX)) {
        SCOPED_TRACE(item->id);
        ASSERT_TRUE(item->contentTemplate);
        Engine::GameObject& trail = Engine::Instantiate(item->contentTemplate);
        EXPECT_EQ(trail.layer(), Layers::Effects);
        const auto systems = trail.GetComponentsInChildren<Engine::ParticleSystem>();
        if (FindItemLook(item->contentToLoad)->trail == TrailEffect::None) {
            EXPECT_TRUE(systems.empty());
            continue;
        }
        ASSERT_FALSE(systems.empty());
        // At 12 units a second each of the 60 frames moves the trail 0.2 units, so it ends 12
        // units from its start.
        constexpr float speed = 12;
        float z = 0;
        for (int frame = 0; frame < 60; ++frame) {
            z += speed / 60;
            // Moved before the frame is run, so the particles of that frame come from the new
            // place.
            trail.transform().setPosition({0, 0, z});
            world.Frame(1.0 / 60);
        }
        int ahead = 0, count = 0;
        float along = 0;
        for (const Engine::ParticleSystem* system : systems) {
            EXPECT_EQ(system->gameObject().layer(), Layers::Effects);
            for (const Engine::Particle& particle : system->particles()) {
                ++count;
                // The small margin keeps a particle born right at the emitter from counting as
                // ahead of it.
                ahead += particle.position.z > z + 0.01f ? 1 : 0;
                // Negative for a particle behind the object. The positions are compared with the
                // object's place in the world, so particles that moved along with it would average
                // near zero and fail.
                along += particle.position.z - z;
            }
        }
        // Also keeps the average below from dividing by zero.
        ASSERT_GT(count, 5);
        EXPECT_EQ(ahead, 0);
        // Left along the way, not gathered at the emitter.
        EXPECT_LT(along / static_cast<float>(count), -1.5f);
        // The frame after it lets the removal take effect before the next item's trail is run in
        // the same world.
        Engine::Destroy(&trail);
        world.Frame(1.0 / 60);
    }
}

} // namespace
} // namespace Kestro::Content
