/*
 * Follows one number, the level's speed loss, from the JSON text to the car. The text is parsed,
 * the level's prefab is built and instantiated, and the car is made from the template its
 * slingshot holds, so a break anywhere along that way shows.
 */
#include "content/LevelBuilder.h"

#include "content/LevelLoader.h"
#include "gameplay/slingshot/Slingshot.h"
#include "gameplay/vehicle/CarController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace Kestro::Content {
namespace {

// Returns -1 when the slingshot, its template or the car's controller is missing, a value that
// neither expectation takes. Each call has a world of its own.
float CarSpeedLossOf(const char* json) {
    Engine::World world;
    auto level = std::make_shared<const LevelDefinition>(LevelLoader::Parse(json, "level.json"));
    Engine::GameObject& root = Engine::Instantiate(LevelBuilder::Prefab(level));
    Slingshot* slingshot = root.GetComponentInChildren<Slingshot>(true);
    if (!slingshot || !slingshot->m_objectToShootTemplate) return -1;
    Engine::GameObject& car = Engine::Instantiate(slingshot->m_objectToShootTemplate);
    CarController* controller = car.GetComponent<CarController>();
    return controller ? controller->m_torquePowerDrecreaseBySec : -1;
}

// Without "speedLoss" the default of 1000 must arrive; the second value differs from it, so a car
// that ignored the level would fail.
TEST(LevelBuilder, TheLevelsSpeedLossGoesToTheCarItLaunches) {
    EXPECT_FLOAT_EQ(CarSpeedLossOf(R"({"track": {"segments": [{"length": 60}]}, "arrival": {"along": 30}})"),
                    1000);
    EXPECT_FLOAT_EQ(CarSpeedLossOf(R"({"track": {"segments": [{"length": 60}]}, "arrival": {"along": 30},
                                      "speedLoss": 600})"),
                    600);
}

} // namespace
} // namespace Kestro::Content
