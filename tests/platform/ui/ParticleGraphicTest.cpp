/*
 * Checks that a particle system on a UI element comes out as one quad per live particle, centred
 * on the element and faded by the opacity passed in, and that the graphic does not catch touches.
 * The helper makes a one-off burst of motionless particles, and the test runs it in local and in
 * world space, where the squares must land on the same spot.
 */
#include "platform/ui/ParticleGraphic.h"

#include "UiTestScene.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

using namespace Engine;
using UiTest::Scene;

namespace {

// A burst that stays put, so each particle's square can be found on the screen.
ParticleSystem& StillBurst(GameObject& object, int count, SimulationSpace space) {
    auto& system = object.AddComponent<ParticleSystem>();
    system.main.looping = false;
    system.main.playOnAwake = false;
    system.main.startSpeed = ParticleRange::Constant(0);
    system.main.startSize = ParticleRange::Constant(20);
    system.main.startLifetime = ParticleRange::Constant(5);
    system.main.simulationSpace = space;
    system.shape.shapeType = ParticleShapeType::Point;
    system.emission.rateOverTime = 0;
    system.emission.bursts = {{0, count}};
    return system;
}

} // namespace

TEST(ParticleGraphicTest, DrawsOneSquarePerLiveParticleWhereItIsAndTakesNoTouches) {
    for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
        Scene scene;
        RectTransform& rect = scene.Element("burst", nullptr, {0, 0}, {0, 0}, {300, 400}, {0, 0});
        ParticleSystem& system = StillBurst(rect.gameObject(), 3, space);
        auto& graphic = rect.gameObject().AddComponent<ParticleGraphic>();
        std::vector<UIQuad> quads;
        graphic.PopulateQuads(quads, 1);
        EXPECT_TRUE(quads.empty()) << "nothing before it plays";

        // The quads are read one 1/60 s step after the start, well inside the 5 s lifetime, so all
        // three particles are still alive.
        system.Play();
        scene.Frame();
        graphic.PopulateQuads(quads, 0.5f);
        ASSERT_EQ(quads.size(), 3u);
        for (const UIQuad& quad : quads) {
            // Born at the element's centre, 20 units wide, on a canvas of scale 1.
            EXPECT_NEAR(quad.vertices[0].position.x, 290, 1e-3);
            // Half of the size 20 is 10, so the left edge is 300 - 10 = 290 and the top edge 400 +
            // 10 = 410.
            EXPECT_NEAR(quad.vertices[2].position.y, 410, 1e-3);
            EXPECT_NEAR(quad.vertices[0].color.a, 0.5f, 1e-4);
        }
        // This point is the middle of the squares, so a graphic that took touches would be hit
        // here.
        EXPECT_EQ(EventSystem::Of(scene.world).Raycast({300, 400}), nullptr);
    }
}
