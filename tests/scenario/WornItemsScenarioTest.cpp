/*
 * Plays scenarios through a GameplayRun to check what the car wears: an accessory model and a
 * particle trail. SetUp runs the game until the level is ready, for at most 5 seconds. A test then
 * puts an item on through the saved data, steps frames so the car's components can react, and
 * reads the result from those components. Loading a level makes a new car, so its components must
 * be fetched again afterwards.
 */
#include "content/look/CarAccessory.h"
#include "content/look/CarTrail.h"
#include "core/GameAssets.h"
#include "core/GameLayers.h"
#include "gameplay/vehicle/CarController.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MeshRenderer.h"
#include "scenario/GameplayRun.h"

#include <gtest/gtest.h>

namespace Kestro {
namespace {

const Engine::Vector2 kFingerStart{270, 720};

class WornItemsScenario : public testing::Test {
protected:
    Testing::GameplayRun run;

    void SetUp() override {
        ASSERT_TRUE(run.RunUntil([&] { return run.LevelReady(); }, 5));
    }
    Engine::GameObject& car() { return run.level()->car()->gameObject(); }
    // Owns and wears the item of that id.
    void Wear(int type, const std::string& id) {
        // Both calls below take a position in the type's array, so the id is first turned into its
        // index. The item is unlocked before it is made the current one.
        const auto& items = run.datas().GetUnlockableContentArray(type);
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if (items[static_cast<std::size_t>(i)].id == id) {
                run.datas().UnlockContent(type, i);
                run.datas().SetCurrentUnlockableContent(type, i);
                return;
            }
        // FAIL ends only this helper, not the test that called it; the test is marked as failed
        // but goes on.
        FAIL() << "no item " << id;
    }
    // Adds up the particles alive in every system under the effect, and gives 0 when the car has
    // no trail effect.
    int TrailParticles() {
        int count = 0;
        if (Engine::GameObject* effect = car().GetComponent<Content::CarTrail>()->effect())
            for (const Engine::ParticleSystem* system :
                 effect->GetComponentsInChildren<Engine::ParticleSystem>())
                count += system->particleCount();
        return count;
    }
};

TEST_F(WornItemsScenario, TheCarWearsEachAccessoryPutOnAndTheNextCarWearsTheLastOne) {
    auto* accessory = car().GetComponent<Content::CarAccessory>();
    ASSERT_NE(accessory, nullptr);
    ASSERT_NE(accessory->model(), nullptr); // the starting item, which is nothing
    EXPECT_TRUE(accessory->model()->GetComponentsInChildren<Engine::MeshRenderer>().empty());

    Wear(1, "accessory_spoiler");
    run.Frames(1);
    // Held as a Ref so that it can still be asked, after the next accessory goes on, whether the
    // spoiler exists.
    const Engine::Ref<Engine::GameObject> spoiler = accessory->model();
    ASSERT_NE(spoiler, nullptr);
    EXPECT_EQ(&spoiler->transform().parent()->gameObject(), &car());
    EXPECT_EQ(spoiler->layer(), Layers::Player);
    EXPECT_EQ(spoiler->GetComponentsInChildren<Engine::MeshRenderer>().size(), 1u);

    Wear(1, "accessory_roof_box");
    run.Frames(1);
    EXPECT_FALSE(spoiler) << "the spoiler stays on the car";
    ASSERT_NE(accessory->model(), nullptr);

    run.LoadLevel(0);
    Content::CarAccessory* next = car().GetComponent<Content::CarAccessory>();
    // The old pointer is only compared here, not followed, because the load has replaced the car
    // it belonged to.
    ASSERT_NE(next, accessory);
    ASSERT_NE(next->model(), nullptr);
    EXPECT_EQ(next->model()->GetComponentsInChildren<Engine::MeshRenderer>().size(), 1u);
}

TEST_F(WornItemsScenario, TheWornTrailStreamsOnlyWhileTheCarDrives) {
    Wear(2, "trail_stars");
    run.Frames(2);
    auto* trail = car().GetComponent<Content::CarTrail>();
    ASSERT_NE(trail->effect(), nullptr);
    EXPECT_FALSE(trail->streaming());
    EXPECT_EQ(TrailParticles(), 0) << "streaming on the rope";

    run.game().StartGame();
    run.Frames(1);
    run.PullDown(kFingerStart, 0.40f);
    run.Seconds(1);
    EXPECT_TRUE(trail->streaming());
    EXPECT_GT(TrailParticles(), 5);
    float behind = 0;
    // Taken once after the drive, with no frame run before the particles are read, so both
    // positions belong to the same moment.
    const float carZ = car().transform().position().z;
    for (const Engine::ParticleSystem* system :
         trail->effect()->GetComponentsInChildren<Engine::ParticleSystem>())
        for (const Engine::Particle& particle : system->particles())
            behind += carZ - particle.position.z;
    // The mean of carZ minus particle z: particles at z 7 and 9 behind a car at z 10 give (3 + 1)
    // / 2 = 2, which passes. Single particles may lie ahead as long as the average trails by more
    // than 1.
    EXPECT_GT(behind / static_cast<float>(TrailParticles()), 1.f);
}

TEST_F(WornItemsScenario, TheTrailStopsStreamingWhenTheCarComesToRest) {
    Wear(2, "trail_hearts");
    run.game().StartGame();
    run.Frames(1);
    run.PullDown(kFingerStart, run.PullFor(10));
    auto* trail = car().GetComponent<Content::CarTrail>();
    // Streaming has to be seen first, or the final check would also pass for a trail that never
    // started.
    ASSERT_TRUE(run.RunUntil([&] { return trail->streaming(); }, 2));
    ASSERT_TRUE(run.RunUntil([&] { return run.game().gameState() == GameState::InFinisher; }, 15));
    run.Frames(1);
    EXPECT_FALSE(trail->streaming());
}

} // namespace
} // namespace Kestro
