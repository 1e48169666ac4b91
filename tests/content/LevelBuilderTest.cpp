#include "content/LevelBuilder.h"

#include "content/LevelLoader.h"
#include "data/TestContent.h"
#include "gameplay/Level.h"
#include "gameplay/slingshot/Slingshot.h"
#include "gameplay/track/CollectibleSoftCurrency.h"
#include "gameplay/track/IceGroundGenerator.h"
#include "gameplay/track/Obstacle.h"
#include "gameplay/track/TrackStretches.h"
#include "gameplay/vehicle/CarController.h"
#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <fstream>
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

template <class T> std::size_t Count(const Engine::GameObject& root, bool asleepToo = false) {
    return root.GetComponentsInChildren<T>(asleepToo).size();
}

// A long level is built with what lies out of sight of the slingshot asleep, and wakes stretch by
// stretch as the car comes near: a frame then costs what is near the car, not the level's length.
TEST(LevelBuilder, TheTrackOutOfSightSleepsUntilTheCarComesNear) {
    Engine::World world;
    auto level = std::make_shared<const LevelDefinition>(LevelLoader::Parse(
        R"({"track": {"segments": [{"length": 500}, {"length": 500}]}, "arrival": {"along": 950},
            "coins": [{"along": 100}, {"along": 600}, {"along": 900}],
            "igloos": [{"along": 620, "speedPercent": 10}]})",
        "long.json"));
    Engine::GameObject& root = Engine::Instantiate(LevelBuilder::Prefab(level));
    world.Frame(1.0 / 60);
    EXPECT_EQ(Count<CollectibleSoftCurrency>(root), 1u);
    EXPECT_EQ(Count<CollectibleSoftCurrency>(root, true), 3u);
    EXPECT_EQ(Count<Obstacle>(root), 0u);
    const std::size_t piecesNearTheStart = Count<IceGroundGenerator>(root);
    EXPECT_LT(piecesNearTheStart, Count<IceGroundGenerator>(root, true));

    TrackStretches* stretches = root.GetComponent<TrackStretches>();
    ASSERT_NE(stretches, nullptr);
    stretches->WakeUpTo(400);
    world.Frame(1.0 / 60);
    EXPECT_EQ(Count<CollectibleSoftCurrency>(root), 2u);
    EXPECT_EQ(Count<Obstacle>(root), 1u);
    EXPECT_GT(Count<IceGroundGenerator>(root), piecesNearTheStart);
    stretches->WakeUpTo(100); // a car that slides back leaves what it woke awake
    EXPECT_EQ(Count<CollectibleSoftCurrency>(root), 2u);
    stretches->WakeUpTo(1000);
    EXPECT_EQ(Count<IceGroundGenerator>(root), Count<IceGroundGenerator>(root, true));
}

// Level files are checked when the templates are made and read again when one is played: the one read
// last is kept, so a level played again is not read again, and a file broken since the check is
// reported with its name and field when its level is played.
TEST(LevelBuilder, LevelFilesAreReadWhenPlayedAndTheLastOneIsKept) {
    Testing::TempDirectory directory;
    auto write = [&](const char* name, const std::string& along) {
        std::ofstream(directory.path() / name)
            << R"({"name": ")" << name
            << R"(", "track": {"segments": [{"length": 60}]}, "arrival": {"along": )" << along << "}}";
    };
    write("01-a.json", "30");
    write("02-b.json", "30");
    const std::vector<Engine::Prefab> prefabs = LevelBuilder::LoadPrefabs(directory.path(), 1);
    ASSERT_EQ(prefabs.size(), 2u);
    EXPECT_EQ(prefabs[1].name, "02-b.json");

    Engine::World world;
    EXPECT_NE(Engine::Instantiate(prefabs[0]).GetComponent<Level>(), nullptr);
    write("01-a.json", "90");
    EXPECT_NE(Engine::Instantiate(prefabs[0]).GetComponent<Level>(), nullptr)
        << "played again: not read again";
    write("02-b.json", "90");
    try {
        Engine::Instantiate(prefabs[1]);
        FAIL() << "a level broken since the start was built";
    } catch (const Engine::DataError& error) {
        EXPECT_NE(std::string(error.what()).find("02-b.json: field \"arrival.along\""), std::string::npos)
            << error.what();
    }
    write("02-b.json", "30");
    EXPECT_NE(Engine::Instantiate(prefabs[1]).GetComponent<Level>(), nullptr);
    EXPECT_THROW(Engine::Instantiate(prefabs[0]), Engine::DataError) << "read again once another was read";
}

} // namespace
} // namespace Kestro::Content
