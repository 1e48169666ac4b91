/*
 * Plays whole levels in the headless game, with the same touches and button presses a player
 * makes, and checks the outcome in game state, cameras, currency and the save file. A typical test
 * waits for a ready level, presses start, pulls the slingshot, then steps frames until the game
 * reaches its end state. The shot does not work without that order: play must be started before
 * the pull. Events are heard through subscriptions that write into locals of the test. Cases that
 * compare several games build a run of their own for each instead of using the shared fixture.
 */
#include "data/SaveFile.h"
#include "data/TestContent.h"
#include "gameplay/TrackLayout.h"
#include "gameplay/slingshot/ObjectToShoot.h"
#include "gameplay/slingshot/Slingshot.h"
#include "gameplay/track/Collectible.h"
#include "gameplay/track/CollectibleKey.h"
#include "gameplay/track/CollectibleSoftCurrency.h"
#include "gameplay/track/Finisher.h"
#include "gameplay/track/IceGroundGenerator.h"
#include "gameplay/track/OutOfMap.h"
#include "gameplay/vehicle/CarController.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/AsideCopies.h"
#include "platform/storage/SaveStream.h"
#include "platform/ui/WorldText.h"
#include "scenario/GameplayRun.h"

#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace Kestro {
namespace {

using Engine::Vector2;

// Counted from the bottom left, so a pull down lowers the 720.
const Vector2 kFingerStart{270, 720};

// Googletest builds a new fixture object for each test, so every test here gets its own game and
// its own data directory, and no saved progress carries over.
class GameplayScenario : public testing::Test {
protected:
    Testing::GameplayRun run;

    // Helpers below dereference the level and its car unchecked. A fatal failure here keeps the
    // test body from running, so they are not reached without a level.
    void SetUp() override {
        ASSERT_TRUE(run.RunUntil([&] { return run.LevelReady(); }, 5));
    }
    Engine::VirtualCamera* current() { return run.game().currentVirtualCamera(); }
    // Looked up again on each call, so it follows a level load; a reference kept from before a
    // load would still mean the old level's car.
    CarController& car() { return *run.level()->car(); }
    // True after a win and after a failure alike; a test that cares which one it was must listen
    // to onLevelEnd or read the counters.
    bool Ended() { return run.game().gameState() == GameState::EndGame; }
    // Starts play through the main panel's start button.
    void Start() { ASSERT_TRUE(run.StartLevel()); }
};

// Follows one first win from start to saved result. The camera checks double as checks of the
// phases: waiting, in play, shot and won each have their own camera.
TEST_F(GameplayScenario, AStraightPullOfFortyPercentWinsTheFirstLevelAndMovesTheSavedCounters) {
    EXPECT_EQ(run.game().currentLevelIndex(), 0);
    EXPECT_EQ(current(), run.level()->m_startVirtualCamera.get());
    Start();
    EXPECT_EQ(current(), run.level()->m_levelVirtualCamera.get());
    bool won = false;
    Engine::Subscription id = GameManager::onLevelEnd.In(run.world()).Add([&](bool w) { won = w; });
    run.PullDown(kFingerStart, 0.40f);
    // The pull runs one frame after its release, which is enough for the shot camera to have taken
    // over.
    EXPECT_EQ(current(), run.level()->m_shotVirtualCamera.get());
    EXPECT_TRUE(run.RunUntil([&] { return Ended(); }, 15));
    id.Reset();
    EXPECT_TRUE(won);
    EXPECT_EQ(current(), run.level()->m_levelWonVirtualCamera.get());
    EXPECT_EQ(run.datas().levelProgression(), 1);
    // A first win moves the progress and the total. This count moves only for replays, as the
    // replay test below shows.
    EXPECT_EQ(run.datas().postGameLevelDoneCount(), 0);
    EXPECT_EQ(run.datas().totalLevelDoneCount(), 1);

    // The next load brings the second level; winning the first again is a replay.
    run.game().SetTargetLevelAndLoadLevel();
    // RunUntil tests its condition before it steps, so without this frame the old level could
    // still answer as ready.
    run.Frames(1);
    ASSERT_TRUE(run.RunUntil([&] { return run.LevelReady(); }, 5));
    EXPECT_EQ(run.game().currentLevelIndex(), 1);
}

TEST(FirstLevelsCases, AQuickThumbFlickOfAFifthOfTheScreenWinsTheFirstTwoLevels) {
    // From near the car, a tenth of a second long, straight or a little to either side; a thumb speeds up
    // as it goes, so the last stretch comes with the release.
    const Vector2 from{270, 300};
    for (int index : {0, 1})
        for (float degrees : {0.f, -12.f, 12.f}) {
            SCOPED_TRACE(testing::Message() << "level " << index + 1 << ", " << degrees << " degrees");
            // Built inside the loop: each of the six combinations starts from fresh data, and a
            // win in one cannot move the progress of the next.
            Testing::GameplayRun run;
            run.LoadLevel(index);
            ASSERT_TRUE(run.StartLevel());
            bool won = false;
            // Declared after the flag and the run, so it is destroyed before both and never writes
            // to a flag that is gone.
            Engine::Subscription id = GameManager::onLevelEnd.In(run.world()).Add([&](bool w) { won = w; });
            const float length = 0.2f * static_cast<float>(run.world().screenHeight());
            const float angle = degrees * Engine::Mathf::Deg2Rad;
            // Points up the screen, and the finger travels by its negative. At 12 degrees the sine
            // is about 0.21 and the cosine 0.98, so the finger goes down and slightly to the left.
            const Vector2 flick = Vector2(std::sin(angle), std::cos(angle)) * length;
            run.Press(from);
            run.Frames(1);
            // The steps grow: 5, 10, 20 and 25 percent of the length, and the release adds the
            // last 40. With the press frame and the release frame that makes six frames, a tenth
            // of a second.
            for (float share : {0.05f, 0.15f, 0.35f, 0.6f}) {
                run.Move(from - flick * share);
                run.Frames(1);
            }
            run.Release(from - flick);
            run.Frames(1);
            ASSERT_TRUE(run.RunUntil([&] { return run.game().gameState() == GameState::EndGame; }, 15));
            EXPECT_TRUE(won);
        }
}

TEST_F(GameplayScenario, AWonCarStaysInTheArrivalZoneWhileTheResultsShow) {
    Start();
    run.PullDown(kFingerStart, 0.40f);
    ASSERT_TRUE(run.RunUntil([&] { return Ended(); }, 15));
    run.Seconds(1); // the turn to face back
    // Taken only after the turn, so that the turn's own movement does not count as drift.
    const Engine::Vector3 stopped = car().transform().position();
    run.Seconds(3);
    EXPECT_LT(glm::length(car().transform().position() - stopped), 0.2f);
    // The distance alone would pass a car that moved away and happened to be back at this moment.
    EXPECT_LT(glm::length(car().m_rb->velocity()), 0.1f);
}

TEST_F(GameplayScenario, WinningAReplayedLevelCountsItAsDoneAfterTheGame) {
    // LoadLevel overwrites this value with the index it loads, which is why it is set a second
    // time below.
    run.datas().setLevelProgression(5);
    run.datas().setPostGameLevelDoneCount(2);
    run.LoadLevel(0);
    run.datas().setLevelProgression(5); // LoadLevel points the progress at the level; put it back
    Start();
    run.PullDown(kFingerStart, 0.45f);
    ASSERT_TRUE(run.RunUntil([&] { return Ended(); }, 15));
    EXPECT_EQ(run.datas().levelProgression(), 5);
    // The level won, index 0, lies behind the saved progress of 5, so the win is a replay: this
    // count goes from 2 to 3 while the progress stays.
    EXPECT_EQ(run.datas().postGameLevelDoneCount(), 3);
    EXPECT_EQ(run.datas().totalLevelDoneCount(), 1);
}

TEST_F(GameplayScenario, AWinAtTheLargestCountsKeepsThemThereAndTheFileStillLoads) {
    // One more win would overflow a signed int, which is undefined in C++, so the counters have to
    // stop at this value.
    constexpr int kLargest = std::numeric_limits<int>::max();
    run.datas().setLevelProgression(5);
    run.LoadLevel(0);
    run.datas().setLevelProgression(5);
    // Both counters start at the limit, since a replayed win raises both.
    run.datas().setPostGameLevelDoneCount(kLargest);
    run.datas().setTotalLevelDoneCount(kLargest);
    Start();
    run.PullDown(kFingerStart, 0.45f);
    ASSERT_TRUE(run.RunUntil([&] { return Ended(); }, 15));
    EXPECT_EQ(run.datas().postGameLevelDoneCount(), kLargest);
    EXPECT_EQ(run.datas().totalLevelDoneCount(), kLargest);
    run.world().ApplicationPause(true);
    // Read back through a SaveFile of its own, so the check is on what reached the disk and not on
    // the values in memory.
    SavedDatas read;
    ASSERT_EQ(SaveFile(run.dataDir() / "product.sav").Load(read), SaveFile::LoadOutcome::Loaded);
    EXPECT_EQ(read.totalLevelDoneCount, kLargest);
    // An empty list means that no copy of the save was put aside under the corrupt label.
    EXPECT_TRUE(Engine::AsideCopies(run.dataDir() / "product.sav", SaveFile::kCorruptLabel).empty());
}

TEST_F(GameplayScenario, TheSavedFileHoldsTheCountersOfAWin) {
    Start();
    run.PullDown(kFingerStart, 0.45f);
    ASSERT_TRUE(run.RunUntil([&] { return Ended(); }, 15));
    run.world().ApplicationPause(true); // pausing writes the save at once
    std::string text;
    // The bytes on disk are an encoded string stream, so they are decoded before the JSON inside
    // can be parsed.
    ASSERT_TRUE(Engine::DecodeStringStream(Testing::ReadBytes(run.dataDir() / "product.sav"), text));
    const auto record = nlohmann::json::parse(text);
    // Reading with at() throws on a missing key, so a counter left out of the file fails the test
    // instead of passing as a default.
    EXPECT_EQ(record.at("levelProgression"), 1);
    EXPECT_EQ(record.at("postGameLevelDoneCount"), 0);
    EXPECT_EQ(record.at("totalLevelDoneCount"), 1);
}

TEST_F(GameplayScenario, ATapLaunchesNothingAndTheCarStaysKinematicOnTheRope) {
    Start();
    int shots = 0;
    Engine::Subscription id = Slingshot::onObjectShot.In(run.world()).Add([&](ObjectToShoot*) { ++shots; });
    run.Press(kFingerStart);
    run.Frames(1);
    run.Release(kFingerStart);
    // Half a second, so that a launch coming some frames after the release would be counted too.
    run.Frames(30);
    id.Reset();
    EXPECT_EQ(shots, 0);
    // While kinematic, the body is not moved by forces; the car must stay that way until a real
    // shot.
    EXPECT_TRUE(car().m_rb->isKinematic());
    EXPECT_FALSE(car().m_isDriving);
    EXPECT_EQ(run.game().gameState(), GameState::InGame);
}

TEST_F(GameplayScenario, AWeakPullStopsShortSinksAndFailsTwoSecondsLater) {
    Start();
    bool failed = false;
    Engine::Subscription id = GameManager::onLevelEnd.In(run.world()).Add([&](bool won) { failed = !won; });
    // Asks for a stop about 10 metres out, which the check on the arrival zone below confirms is
    // short of it.
    run.PullDown(kFingerStart, run.PullFor(10));
    ASSERT_TRUE(run.RunUntil([&] { return run.game().gameState() == GameState::InFinisher; }, 15));
    // Read right after the frame in which the state was first seen, hence the tolerance of two
    // frames on the delay measured from here.
    const double sunkAt = Engine::Time::time();
    EXPECT_EQ(current(), run.level()->m_finisherVirtualCamera.get());
    EXPECT_TRUE(car().sinkActivator->activeSelf());
    EXPECT_LT(car().transform().position().z, run.level()->GetComponent<TrackLayout>()->arrivalAlong);
    ASSERT_TRUE(run.RunUntil([&] { return Ended(); }, 5));
    id.Reset();
    EXPECT_NEAR(Engine::Time::time() - sunkAt, 2.0, 2.0 / 60);
    EXPECT_TRUE(failed);
    EXPECT_EQ(current(), run.level()->m_levelFailedVirtualCamera.get());
    // A failure moves neither the progress nor the total.
    EXPECT_EQ(run.datas().levelProgression(), 0);
    EXPECT_EQ(run.datas().totalLevelDoneCount(), 0);
    // The car has fallen through the ice.
    run.Seconds(1);
    EXPECT_LT(car().transform().position().y, 0);
}

TEST_F(GameplayScenario, ACarDriftingOutIntoTheWaterSinksAtOnceAndFailsTwoSecondsLaterOnlyOnce) {
    Start();
    int failures = 0;
    Engine::Subscription id =
        GameManager::onLevelEnd.In(run.world()).Add([&](bool won) { failures += won ? 0 : 1; });
    // Down and far to the left: the car leaves the track to the right.
    run.Pull(kFingerStart, kFingerStart + Vector2(-0.96f, -0.83f) * run.AimArea());
    // A car that never runs out of speed, so only the water can end the level.
    car().m_torquePowerDrecreaseBySec = 0;
    // The moment this factor reads 3 is taken as the car leaving the track; the sinking is timed
    // from it.
    ASSERT_TRUE(run.RunUntil([&] { return car().velocityFactor == 3; }, 5));
    const double leftAt = Engine::Time::time();
    ASSERT_TRUE(run.RunUntil([&] { return run.game().gameState() == GameState::InFinisher; }, 2))
        << "a car heading further out sinks instead of crawling on";
    const double sunkAt = Engine::Time::time();
    EXPECT_LT(sunkAt - leftAt, 1.0);
    EXPECT_GT(car().transform().position().x, 4) << "it sank over the water, past the edge";
    EXPECT_TRUE(car().sinkActivator->activeSelf());
    ASSERT_TRUE(run.RunUntil([&] { return Ended(); }, 10));
    // Measured against the finisher's delay: the sinking ends this level, not the water's own
    // wait.
    EXPECT_NEAR(Engine::Time::time() - sunkAt, Finisher::kFailDelay, 2.0 / 60);
    run.Seconds(OutOfMap::kFailDelay + 1); // the water's own count and the other strips report nothing more
    id.Reset();
    EXPECT_EQ(failures, 1);
}

TEST_F(GameplayScenario, ACarStillOnTheIceInsideTheMapsWaterFailsSevenSecondsLater) {
    Start();
    run.PullDown(kFingerStart, 0.3f);
    // Crawling on at a steady walk, it neither stops nor reaches the zone in the time.
    car().m_torquePowerDrecreaseBySec = 0;
    // With the loss of speed switched off above, this value holds, and the car keeps crawling for
    // the whole wait.
    car().setMaxAcceleration(300);
    // A volume a designer laid over the ice: the car crawls on over the track and could still win.
    OutOfMap& water = *run.level()->gameObject().GetComponentsInChildren<OutOfMap>().front();
    // The trigger is called by hand with the car's collider, so the test need not steer the car
    // into a volume.
    water.OnTriggerEnter(*car().GetComponent<Engine::BoxCollider>());
    const double enteredAt = Engine::Time::time();
    ASSERT_TRUE(run.RunUntil([&] { return Ended(); }, 10));
    EXPECT_NEAR(Engine::Time::time() - enteredAt, OutOfMap::kFailDelay, 2.0 / 60);
    // This tells the two ways to fail apart: a level ended by the finisher would have switched the
    // sink activator on.
    EXPECT_FALSE(car().sinkActivator->activeSelf()) << "it never sank";
}

TEST_F(GameplayScenario, CoinAndKeyEventsCome0Point15SecondsOfRealTimeAfterThePickupEvenInSlowedPlay) {
    run.LoadLevel(1); // coins and a key on the line of a straight pull
    Start();
    // At half speed, a wait of 0.15 s in game time would take 0.3 s of real time, far outside the
    // tolerance checked at the end.
    Engine::Time::setTimeScale(0.5f); // slowed play: the reports still come 0.15 s of real time later
    std::vector<double> keyEvents, coinEvents;
    Engine::Subscription key = CollectibleKey::onKeyCollected.In(run.world()).Add([&] {
        keyEvents.push_back(Engine::Time::realtimeSinceStartup());
    });
    Engine::Subscription coin = CollectibleSoftCurrency::onSoftCurrencyCollected.In(run.world()).Add([&] {
        coinEvents.push_back(Engine::Time::realtimeSinceStartup());
    });
    // Held as Refs and tested before each use, because a pickup may be gone before the run ends.
    std::vector<Engine::Ref<Collectible>> pickups;
    for (Collectible* c : run.level()->gameObject().GetComponentsInChildren<Collectible>())
        pickups.emplace_back(c);
    // A value of -1 marks a pickup not collected yet; it also keeps the first sighting from being
    // overwritten by later frames.
    std::vector<double> pickedAt(pickups.size(), -1);
    run.PullDown({270, 720}, 0.45f);
    run.RunUntil(
        [&] {
            // RunUntil calls its condition before every frame, so the condition serves here as a
            // sampler that notes when each pickup was first seen collected.
            for (std::size_t i = 0; i < pickups.size(); ++i)
                if (pickups[i] && pickups[i]->m_collected && pickedAt[i] < 0)
                    pickedAt[i] = Engine::Time::realtimeSinceStartup();
            return Ended();
        },
        30);
    // Gives the reports of the last pickups time to arrive after the level has ended.
    run.Seconds(0.5f);
    Engine::Time::setTimeScale(1);
    key.Reset();
    coin.Reset();
    ASSERT_EQ(keyEvents.size(), 1u);
    ASSERT_FALSE(coinEvents.empty());
    EXPECT_EQ(run.level()->keyCollected(), 1);
    EXPECT_EQ(run.level()->softCurrencyCollected(), static_cast<int>(coinEvents.size()));
    std::vector<double> picks;
    for (double t : pickedAt)
        if (t >= 0) picks.push_back(t);
    // Picks are in the order of the component list and events are grouped by kind. Sorted by time,
    // the two lists pair up index by index, since every report has the same delay.
    std::sort(picks.begin(), picks.end());
    std::vector<double> events = coinEvents;
    events.insert(events.end(), keyEvents.begin(), keyEvents.end());
    std::sort(events.begin(), events.end());
    // Fatal, because the loop below indexes both lists with one counter.
    ASSERT_EQ(picks.size(), events.size());
    // Pickups are seen at the end of the frame that collected them, reports in a later frame.
    for (std::size_t i = 0; i < picks.size(); ++i)
        EXPECT_NEAR(events[i] - picks[i], 0.15, 1.5 / 60) << i;
}

TEST_F(GameplayScenario, TheGroundPieceAheadSpawnsOnceEvenWhenTheCarComesBack) {
    Start();
    run.PullDown(kFingerStart, 0.45f);
    run.Frames(10);
    std::vector<IceGroundGenerator*> pieces =
        run.level()->gameObject().GetComponentsInChildren<IceGroundGenerator>();
    ASSERT_FALSE(pieces.empty());
    IceGroundGenerator* last = nullptr;
    // Keeps the last piece in the list whose trigger has not fired; earlier matches are
    // overwritten.
    for (IceGroundGenerator* p : pieces)
        if (!p->m_isTrigger) last = p;
    ASSERT_NE(last, nullptr) << "the last authored piece waits for the car";
    Engine::Collider& body = *car().GetComponent<Engine::BoxCollider>();
    const std::size_t before = pieces.size();
    // Enter, leave, enter again, as a car rolling back and forth would. A piece that forgot its
    // first trigger would spawn two and break the count below.
    last->OnTriggerEnter(body);
    last->OnTriggerExit(body);
    last->OnTriggerEnter(body);
    run.Frames(1);
    const auto after = run.level()->gameObject().GetComponentsInChildren<IceGroundGenerator>();
    EXPECT_EQ(after.size(), before + 1);
    // Relies on the new piece coming last in the list of components.
    const Engine::Vector3 spawned = after.back()->transform().position();
    EXPECT_NEAR(spawned.z - last->transform().position().z, 10, 0.5);
}

TEST_F(GameplayScenario, TheUpgraderCosts100RefusesAPressThePlayerCannotPayAndGoesWithPlay) {
    // Less than the price of 100, so the press must leave both the money and the offer as they
    // were.
    run.datas().setSoftCurrency(60);
    run.level()->UpgraderButtonPush();
    EXPECT_EQ(run.datas().softCurrency(), 60u);
    EXPECT_TRUE(run.level()->isUpgraderActive());
    run.datas().setSoftCurrency(250);
    run.level()->UpgraderButtonPush();
    // Paid once, 250 becomes 150; a second charge would leave 50.
    run.level()->UpgraderButtonPush(); // during the shrink
    EXPECT_EQ(run.datas().softCurrency(), 150u);
    EXPECT_FALSE(run.level()->isUpgraderActive());
    run.Seconds(0.5f);
    // The offer closes at the press, but its object stays visible until the shrink is over, so
    // this is checked half a second later.
    EXPECT_FALSE(run.level()->m_fakeUpgrader->activeSelf());
    Start();
    EXPECT_EQ(run.datas().softCurrency(), 150u);
}

// The same pull with and without an upgrade bought before play, each in a game of its own.
struct UpgradeResult {
    float biggestCut = 0;   // the largest share of its wheel speed lost in one frame of driving
    float launchSpeed = 0;  // just after the shot
    float stoppedAlong = 0; // how far the car came
    std::optional<Level::E_UPGRADER> showed; // the badge over the car as it drove
    bool shieldLeft = false;
    bool badgeLeft = false;
};

// Plays one level in a game of its own and measures the drive until the car stops. The checks
// inside are EXPECTs because googletest's fatal ones only work in functions that return void.
UpgradeResult PlayWithUpgrade(int levelIndex, std::optional<Level::E_UPGRADER> bought, float metres) {
    Testing::GameplayRun run;
    UpgradeResult result;
    EXPECT_TRUE(run.RunUntil([&] { return run.LevelReady(); }, 5));
    run.LoadLevel(levelIndex);
    Level& level = *run.level();
    // Worked out before the purchase, so runs with and without the upgrade get the same pull and
    // any difference comes from the upgrade.
    const float pull = run.PullFor(metres); // as without the upgrade
    if (bought) {
        level.OfferUpgrade(*bought);
        // Exactly the price, so the purchase can be paid once.
        run.datas().setSoftCurrency(Level::kUpgraderPrice);
        level.UpgraderButtonPush();
    }
    EXPECT_TRUE(run.StartLevel());
    run.PullDown(kFingerStart, pull);
    CarController& car = *level.car();
    run.Frames(2);
    result.launchSpeed = glm::length(car.m_rb->velocity());
    Engine::Transform* badge = car.transform().Find("UpgradeBadge");
    if (badge && badge->gameObject().activeSelf()) result.showed = bought;
    float before = car.MaxAcceleration();
    run.RunUntil(
        [&] {
            const float now = car.MaxAcceleration();
            // A drop from 10 to 4 in one frame is a cut of 0.6. Zero on either side is skipped: it
            // would divide by zero, or count the final stop as a loss of everything.
            if (before > 0 && now > 0) result.biggestCut = std::max(result.biggestCut, 1 - now / before);
            before = now;
            return car.m_isStopped;
        },
        15);
    // Measured from the level's own position, so the result does not depend on where the level
    // stands in the world.
    result.stoppedAlong = car.transform().position().z - level.transform().position().z;
    result.shieldLeft = car.hasShield();
    result.badgeLeft = badge && badge->gameObject().activeSelf();
    return result;
}

TEST(UpgradeCases, EachBoughtUpgradeHoldsForItsLevelAndNoneChangesNothing) {
    using U = Level::E_UPGRADER;
    const UpgradeResult plain = PlayWithUpgrade(0, std::nullopt, 10);
    const UpgradeResult speed = PlayWithUpgrade(0, U::SPEED, 10);
    const UpgradeResult power = PlayWithUpgrade(0, U::POWER, 10);
    EXPECT_FALSE(plain.showed);
    EXPECT_NEAR(speed.launchSpeed / plain.launchSpeed, CarController::kSpeedUpgradeLaunchFactor, 0.03);
    // If the plain car stops at 10 metres, this one has to pass 13.
    EXPECT_GT(speed.stoppedAlong, plain.stoppedAlong * 1.3f) << "a launch a fifth faster goes further";
    // An empty optional equals no value, so this also fails when no badge was shown.
    EXPECT_TRUE(speed.showed == U::SPEED);
    EXPECT_NEAR(power.launchSpeed, plain.launchSpeed, 0.2) << "power leaves the launch as it was";
    EXPECT_GT(power.stoppedAlong, plain.stoppedAlong * 1.3f) << "its speed falls slower";
    EXPECT_TRUE(power.showed == U::POWER);

    // The third level's igloo stands on the line of a straight pull.
    const UpgradeResult hit = PlayWithUpgrade(2, std::nullopt, 60);
    const UpgradeResult shielded = PlayWithUpgrade(2, U::SHIELD, 60);
    EXPECT_GT(hit.biggestCut, 0.5f) << "the igloo takes most of the speed";
    // The limit also has to leave room for the ordinary loss of speed from one frame to the next.
    EXPECT_LT(shielded.biggestCut, 0.05f) << "the shield takes the hit instead";
    EXPECT_GT(shielded.stoppedAlong, hit.stoppedAlong + 10);
    EXPECT_TRUE(shielded.showed == U::SHIELD);
    EXPECT_FALSE(shielded.shieldLeft) << "used up by the first hit";
    EXPECT_FALSE(shielded.badgeLeft);
}

TEST_F(GameplayScenario, TheUpgraderSaysWhatItSellsAndSellsNothingOnceTheCarIsLaunched) {
    Level& level = *run.level();
    level.OfferUpgrade(Level::E_UPGRADER::SPEED);
    EXPECT_EQ(level.m_upgraderLabel->text(), "SPEED");
    EXPECT_EQ(level.m_upgraderPrice->text(), "100");
    Start();
    // More than enough to pay, so only the start of play can be the reason for the refusal.
    run.datas().setSoftCurrency(500);
    run.PullDown(kFingerStart, 0.3f);
    level.UpgraderButtonPush(); // too late: play took it away
    EXPECT_EQ(run.datas().softCurrency(), 500u);
    EXPECT_FALSE(level.boughtUpgrade());
}

TEST_F(GameplayScenario, TheStopRingTurnsItsZoneColourOnlyWhileTheAimedStopIsInTheArrivalZone) {
    Start();
    const auto* layout = run.level()->GetComponent<TrackLayout>();
    Slingshot& slingshot = *run.level()->gameObject().GetComponentInChildren<Slingshot>();
    const float screen = static_cast<float>(Engine::Screen::height());
    // Each aim is set from the fixed start point and not from the last position, so the distances
    // do not add up. The finger stays down, and nothing is launched between cases.
    const auto aimFor = [&](float metres) {
        run.Move(kFingerStart - Vector2(0, run.PullFor(metres) * screen));
        run.Frames(2);
    };
    run.Press(kFingerStart);
    run.Frames(1);
    // With a zone from 40 to 50 metres these would be 20, 45 and 37. The last case comes after the
    // one inside the zone, so it also checks that the colour changes back.
    for (const auto& [metres, inZone] : {std::pair{layout->arrivalAlong * 0.5f, false},
                                         std::pair{layout->arrivalAlong + layout->arrivalLength * 0.5f, true},
                                         std::pair{layout->arrivalAlong - 3, false}}) {
        SCOPED_TRACE(metres);
        aimFor(metres);
        EXPECT_EQ(slingshot.predictedStopInZone(), inZone);
        const Engine::Color expected = inZone ? slingshot.m_stopInZoneColor : slingshot.m_stopColor;
        // Green stands for the whole colour here, so the two colours have to differ in that
        // channel for the check to tell them apart.
        EXPECT_EQ(slingshot.m_stopMarkerRenderer->material->color.g, expected.g);
    }
    // Back at the start point the pull has no length, so the release ends the aim like a tap,
    // without a shot.
    run.Move(kFingerStart);
    run.Frames(1);
    run.Release(kFingerStart);
    run.Frames(1);
}

TEST_F(GameplayScenario, AWinIsNeverFollowedByAFailureReport) {
    Start();
    // Keeps every report in order instead of a single flag, so a second report would show up even
    // if it were another win.
    std::vector<bool> ends;
    Engine::Subscription id =
        GameManager::onLevelEnd.In(run.world()).Add([&](bool won) { ends.push_back(won); });
    run.PullDown(kFingerStart, 0.45f);
    ASSERT_TRUE(run.RunUntil([&] { return Ended(); }, 15));
    run.game().LevelFailed(); // as a late out-of-map or finisher wait would
    // Longer than the finisher's wait of two seconds, so a failure report delayed by that much
    // would still be caught.
    run.Seconds(3);
    id.Reset();
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_EQ(run.datas().totalLevelDoneCount(), 1);
}

} // namespace
} // namespace Kestro
