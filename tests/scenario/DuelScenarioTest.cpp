/*
 * Plays levels against a recorded ghost and checks its route, its playback, the scores, the winner
 * and the bonus paid. Loading a level prepares the ghost's run; the player's pull then launches
 * both sides, and from there the ghost's pose and points depend on the seconds since launch. The
 * tests therefore note the launch time and compare the live state with what the run gives for the
 * same second. Where the winner must be certain, a hand-made run replaces the rehearsed one before
 * the level is loaded again.
 */
#include "data/TestContent.h"
#include "gameplay/TrackLayout.h"
#include "gameplay/duel/Duel.h"
#include "gameplay/duel/GhostRecorder.h"
#include "gameplay/duel/GhostWheels.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/storage/SaveStream.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenario/GameplayRun.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/level/GamePanel.h"
#include "ui/level/LosePopup.h"
#include "ui/level/VsPlayerGauge.h"
#include "ui/level/WinPanel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Kestro {
namespace {

namespace Screens = Scene::MainScene::UI;

const Engine::Vector2 kFingerStart{270, 720};

// Dereferences the shared instance without a check, so a GameplayRun must be alive and booted when
// this is called.
Duel& DuelOf() {
    return *Duel::Instance();
}

std::string TextOf(Testing::GameplayRun& run, std::string_view name) {
    Engine::GameObject* object = run.world().Find(name);
    Engine::Text* text = object ? object->GetComponent<Engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
}

Screens::GamePanel& Hud(Testing::GameplayRun& run) {
    return *run.world().FindObjectOfType<Kestro::UI::MainSceneUIManager>()->GetPanel<Screens::GamePanel>();
}

// The poses of a recorded run as plain numbers, to compare two runs exactly.
std::vector<float> Route(const GhostRun& run) {
    // Four numbers per pose: the time and the three coordinates. Wheel roll and steer are left
    // out, so two routes count as equal even if those differ.
    std::vector<float> route;
    for (const GhostRun::Pose& pose : run.poses)
        route.insert(route.end(), {pose.seconds, pose.position.x, pose.position.y, pose.position.z});
    return route;
}

// The ghost's first level after a boot with `seed`, before the player has launched.
std::vector<float> GhostRouteOfABoot(std::uint64_t seed) {
    // Each call boots a game of its own and returns a copy of the numbers, so nothing refers to
    // the run once it is gone.
    Testing::GameplayRun run(seed);
    EXPECT_TRUE(run.RunUntil([&] { return run.LevelReady(); }, 5));
    // A finished rehearsal either has an arrival time or ended short of full progress; a run with
    // neither would be incomplete.
    EXPECT_TRUE(DuelOf().ghostRun().arrivalSeconds || DuelOf().ghostRun().finalProgress < 1);
    EXPECT_EQ(run.datas().totalLevelDoneCount(), 0) << "the rehearsal's run is not the player's";
    EXPECT_EQ(run.game().gameState(), GameState::InMenu);
    return Route(DuelOf().ghostRun());
}

TEST(DuelScenario, TheGhostDrivesTheSameRouteForOneSeedAndAnotherForAnother) {
    const std::vector<float> first = GhostRouteOfABoot(3);
    // With four floats per pose this asks for more than 60 poses, which is 240 numbers.
    ASSERT_GT(first.size(), 4u * 60) << "a run of more than a second was recorded";
    // The floats are compared exactly, so any source of chance not drawn from the seed shows up
    // here as a difference.
    EXPECT_EQ(GhostRouteOfABoot(3), first);
    EXPECT_NE(GhostRouteOfABoot(4), first);
}

TEST(DuelScenario, TheGhostSetsOffWithThePlayersLaunchTouchesNothingAndEndsWhereItsRunEnds) {
    Testing::GameplayRun run;
    ASSERT_TRUE(run.RunUntil([&] { return run.LevelReady(); }, 5));
    Duel& duel = DuelOf();
    const GhostRun& ghost = duel.ghostRun();
    // The checks below read the first and the last pose, which an empty run does not have.
    ASSERT_FALSE(ghost.empty());
    Engine::GameObject* car = duel.ghostCar();
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->GetComponentsInChildren<Engine::Collider>(true).empty()) << "it meets nothing";
    EXPECT_TRUE(car->GetComponentsInChildren<Engine::RigidBody>(true).empty());

    ASSERT_TRUE(run.StartLevel());
    run.Seconds(1);
    EXPECT_FALSE(car->activeSelf()) << "it waits for the player's launch";
    EXPECT_FALSE(duel.ghostLaunched());
    // -1 means not launched yet; the handler keeps the time of the first shot and ignores later
    // ones.
    double launchedAt = -1;
    Engine::Subscription shot = Slingshot::onObjectShot.In(run.world()).Add([&](ObjectToShoot*) {
        if (launchedAt < 0) launchedAt = Engine::Time::time();
    });
    run.PullDown(kFingerStart, run.PullFor(20));
    ASSERT_TRUE(duel.ghostLaunched());
    EXPECT_TRUE(car->activeSelf());
    run.Seconds(1);
    // The subtraction is done in double and the small difference is narrowed afterwards, which
    // keeps the precision that two large float times would lose.
    const float since = static_cast<float>(Engine::Time::time() - launchedAt);
    const GhostRun::Pose expected = ghost.PoseAt(since);
    EXPECT_LT(glm::distance(car->transform().position(), expected.position), 1e-3f)
        << "it follows its run from the player's launch";
    EXPECT_GT(glm::distance(car->transform().position(), ghost.poses.front().position), 1.f) << "and moves";
    // More than 360 degrees can only come out if the recorded spin goes on counting past a full
    // turn.
    EXPECT_GT(expected.wheelSpinDegrees - ghost.poses.front().wheelSpinDegrees, 360) << "its wheels rolled";
    const Engine::Quaternion roll = Engine::AngleAxis(expected.wheelSpinDegrees, {1, 0, 0});
    for (const GhostWheels::Wheel& wheel : car->GetComponent<GhostWheels>()->m_wheels) {
        // The right-hand factor acts first: the wheel rolls about its own axle and the steer then
        // turns the result about the vertical. The other order would roll a steered wheel about
        // the wrong axis.
        const Engine::Quaternion turn =
            wheel.steers ? Engine::AngleAxis(expected.steerDegrees, {0, 1, 0}) * roll : roll;
        // q and -q are the same turn.
        EXPECT_NEAR(std::abs(glm::dot(wheel.model->transform().localRotation(), turn)), 1, 1e-5f)
            << "each wheel shows the recorded roll, the front ones the recorded steer too";
    }
    const Engine::Camera& camera = *Engine::Camera::main();
    // The two conditions are compared with each other, so the check holds whether the car is near
    // the camera or far from it at this moment.
    EXPECT_EQ(car->activeSelf(), glm::distance(camera.transform().position(), car->transform().position()) >
                                     Duel::kHiddenNearTheLens)
        << "drawn unless it is close to the lens";

    // Half a second past the end shows that the car rests on the last pose. That pose is then
    // compared exactly, with no tolerance for interpolation.
    ASSERT_TRUE(
        run.RunUntil([&] { return Engine::Time::time() - launchedAt > ghost.endSeconds() + 0.5; }, 60));
    EXPECT_EQ(car->transform().position(), ghost.poses.back().position);
}

TEST(DuelScenario, TheRecordingKeepsHowTheCarsWheelsSteeredAndRolledFrameByFrame) {
    Testing::GameplayRun run;
    ASSERT_TRUE(run.StartLevel());
    // This recorder belongs to the test and is added before the launch, so it records the player's
    // car.
    const GhostRecorder& recorder = run.world().CreateGameObject("Recorder").AddComponent<GhostRecorder>();
    run.PullDown(kFingerStart, run.PullFor(60));
    const CarController& car = *run.level()->car();
    // Steer is compared on a front wheel, since those are the ones that steer, but spin on the
    // first wheel of the list, whichever axle it is on.
    const auto front = std::find_if(car.m_wheels.begin(), car.m_wheels.end(), [](const auto& wheel) {
        return wheel.position == CarController::Position::Front;
    });
    ASSERT_NE(front, car.m_wheels.end());
    const Engine::WheelCollider& steered = *front->collider;
    const Engine::WheelCollider& first = *car.m_wheels.front().collider;
    const Engine::Vector2 from{120, 300};
    float widestSteer = 0, metresRolled = 0, metresDriven = 0;
    run.Press(from);
    for (int frame = 1; frame <= 90 && !recorder.finished(); ++frame) {
        // A slide to the right and back, to steer one way and then the other.
        run.Move(from + Engine::Vector2(frame <= 45 ? 6.f * frame : 6.f * (90 - frame), 0));
        // A copy, because the next frame may add a pose and move the vector's storage, which would
        // leave a reference dangling.
        const GhostRun::Pose before = recorder.run().poses.back();
        run.Frames(1);
        const GhostRun::Pose& pose = recorder.run().poses.back();
        ASSERT_FLOAT_EQ(pose.steerDegrees, steered.steerAngle()) << frame;
        // Compares the angles modulo a full turn: 725 degrees recorded and 5 on the collider count
        // as equal.
        ASSERT_NEAR(Engine::Mathf::DeltaAngle(pose.wheelSpinDegrees, first.spinDegrees()), 0, 0.1f) << frame;
        widestSteer = std::max(widestSteer, std::abs(pose.steerDegrees));
        // On the ice the wheel rolls with the car, which it does not in the air.
        if (!first.isGrounded()) continue;
        // Arc length is angle in radians times radius, so a full turn of a wheel of radius 0.3
        // adds about 1.88. The sum is signed: rolling backwards takes distance off.
        metresRolled +=
            (pose.wheelSpinDegrees - before.wheelSpinDegrees) * Engine::Mathf::Deg2Rad * first.radius();
        metresDriven += glm::distance(pose.position, before.position);
    }
    run.Release(from);
    EXPECT_GT(widestSteer, 5) << "the slide steered the front wheels";
    // Unwrapped, the roll over a frame is the way the wheel went, however many turns that takes.
    EXPECT_GT(metresDriven, 10);
    EXPECT_NEAR(metresRolled, metresDriven, metresDriven * 0.1f);
}

// A pull that reaches the arrival zone, from the level loaded now.
void PullToTheArrival(Testing::GameplayRun& run) {
    // Aims 4 beyond the point where the arrival begins, so that the car does not stop right on the
    // edge.
    run.PullDown(kFingerStart, run.PullFor(run.level()->GetComponent<TrackLayout>()->arrivalAlong + 4));
}

TEST(DuelScenario, TheScoresAreTheCoinsEachSidePickedUpAndTheZoneBonus) {
    Testing::GameplayRun run;
    ASSERT_TRUE(run.StartLevel());
    Duel& duel = DuelOf();
    std::vector<Duel::Scores> heard;
    const Engine::Subscription listening =
        Duel::onScoresChanged.In(run.world()).Add([&](Duel::Scores scores) { heard.push_back(scores); });
    PullToTheArrival(run);
    const double launchedAt = Engine::Time::time();
    const int bonus = ApplicationManager::config().meta.duelZoneBonus;
    const GhostRun& ghost = duel.ghostRun();
    ASSERT_TRUE(run.RunUntil(
        [&] {
            const float since = static_cast<float>(Engine::Time::time() - launchedAt);
            // The comparisons sit inside the condition, so they are made again each time it is
            // evaluated and cover the whole run, not just its end. The zone bonus joins a side's
            // coins once that side has arrived.
            EXPECT_EQ(duel.scores().player,
                      run.level()->coinsPickedUp() + (run.level()->carArrived() ? bonus : 0));
            EXPECT_EQ(duel.scores().opponent, ghost.CoinsBy(since) + (ghost.ArrivedBy(since) ? bonus : 0));
            return run.game().gameState() == GameState::EndGame;
        },
        30));
    ASSERT_TRUE(run.level()->carArrived());
    EXPECT_GT(run.level()->coinsPickedUp(), 0);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), duel.scores());
    ASSERT_TRUE(duel.playerWon().has_value());
    EXPECT_EQ(*duel.playerWon(), DuelRules::PlayerWins(duel.PlayerSide(), duel.OpponentSide(), bonus));

    // The banner says the same, and its gauge gives the player their share of the points.
    EXPECT_EQ(TextOf(run, "VsPlayerScore"), std::to_string(duel.scores().player));
    EXPECT_EQ(TextOf(run, "VsOpponentScore"), std::to_string(duel.scores().opponent));
    EXPECT_EQ(TextOf(run, "VsOpponentName"), duel.opponent().name);
    // Gives the gauge time to reach its final width before it is measured.
    run.Seconds(1.2f);
    // The casts avoid an integer division, which would give 0 here. With 12 points against 4 the
    // share is 0.75, so the bar takes three quarters of its full width.
    const float share = static_cast<float>(duel.scores().player) /
                        static_cast<float>(duel.scores().player + duel.scores().opponent);
    EXPECT_NEAR(Hud(run).m_vsPlayerGaugeInfo->m_playerGaugeRctTfm->sizeDelta().x,
                share * Screens::VsPlayerGauge::kFullWidth, 0.01f);
}

// Opponents of a set run: one that rolls a few metres and sinks with nothing, one that arrives with
// more coins than any level holds.
GhostRun WeakGhost(int, const PlayerStyle&, std::uint64_t) {
    // The arguments are ignored and serve to match the rehearsal's signature. The two poses move 5
    // along z in two seconds; coins and arrival stay unset, so this ghost scores 0.
    GhostRun run;
    run.poses = {{0, {0, 0.6f, 0}, {1, 0, 0, 0}}, {2, {0, 0.6f, 5}, {1, 0, 0, 0}}};
    run.finalProgress = 0.01f;
    return run;
}
GhostRun StrongGhost(int level, const PlayerStyle& style, std::uint64_t seed) {
    GhostRun run = WeakGhost(level, style, seed);
    // All 200 coins count from second 1 and the zone bonus from second 2, so the player's score
    // has to be read against the full total once two seconds have passed.
    run.coinSeconds.assign(200, 1.f);
    run.arrivalSeconds = 2;
    run.finalProgress = 1;
    return run;
}

// The level played against an opponent of a set run, to its end: to the arrival or a short way.
void PlayAgainst(Testing::GameplayRun& run, Duel::Rehearsal opponent, bool arrive) {
    ASSERT_TRUE(run.RunUntil([&] { return run.LevelReady(); }, 5));
    // The level loaded at boot already has its ghost, so the replacement takes effect through the
    // load that follows. A failed assert in this helper leaves the helper alone; the calling test
    // goes on.
    DuelOf().m_rehearse = std::move(opponent);
    run.LoadLevel(0);
    ASSERT_TRUE(run.StartLevel());
    if (arrive)
        PullToTheArrival(run);
    else
        run.PullDown(kFingerStart, run.PullFor(6));
    ASSERT_TRUE(run.RunUntil([&] { return run.game().gameState() == GameState::EndGame; }, 30));
    // Makes sure the pull led to the ending the case is about, before anything is concluded from
    // the duel.
    ASSERT_EQ(run.level()->carArrived(), arrive);
}

TEST(DuelScenario, TheWinPanelAndTheLosePopupNameTheWinnerOfTheDuel) {
    // arrive decides whether the level is won and so which panel opens; playerWins is about the
    // duel. The two are independent: a player who fails the level can still win the duel by
    // getting further.
    struct Case {
        const char* name;
        Duel::Rehearsal opponent;
        bool arrive;
        bool playerWins;
    };
    const Case cases[] = {
        {"a win against a weak ghost", WeakGhost, true, true},
        {"a win against a stronger ghost", StrongGhost, true, false},
        {"a failure that came further than the ghost", WeakGhost, false, true},
        {"a failure against a ghost that arrived", StrongGhost, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::GameplayRun run;
        PlayAgainst(run, c.opponent, c.arrive);
        auto& ui = *run.world().FindObjectOfType<Kestro::UI::MainSceneUIManager>();
        // Bound to the panel's own member, not a copy, so the wait below sees the text even if it
        // is assigned later.
        const Engine::Ref<Engine::Text>& line = c.arrive
                                                    ? ui.GetPanel<Screens::WinPanel>()->m_duelResultText
                                                    : ui.GetPopup<Screens::LosePopup>()->m_duelResultText;
        ASSERT_TRUE(run.RunUntil([&] { return line && line->gameObject().activeInHierarchy(); }, 3));
        const std::string winner = c.playerWins ? "YOU WIN THE DUEL!" : DuelOf().opponent().name + " WINS";
        EXPECT_EQ(line->text(), winner);
        EXPECT_FALSE(DuelOf().opponent().name.empty());
        if (c.arrive) {
            // A level won with the duel lost must show an empty bonus line.
            const std::string bonus =
                c.playerWins ? "+" + std::to_string(DuelOf().bonusPaid()) + " DUEL BONUS" : "";
            EXPECT_EQ(ui.GetPanel<Screens::WinPanel>()->m_duelBonusText->text(), bonus);
        }
    }
}

TEST(DuelScenario, ADuelWonPaysItsBonusWhichIsSavedWithinASecond) {
    Testing::GameplayRun run;
    const std::uint64_t before = run.datas().softCurrency();
    PlayAgainst(run, WeakGhost, true);
    // Comparing with an optional that holds true rejects both a lost duel and one not decided yet.
    ASSERT_EQ(DuelOf().playerWon(), std::optional<bool>(true));
    const int bonus = ApplicationManager::config().meta.duelWinBonus;
    EXPECT_EQ(DuelOf().bonusPaid(), bonus);
    // Two payments arrive at the same ending, so the balance has to grow by their sum.
    const std::uint64_t paid = static_cast<std::uint64_t>(bonus) + GameManager::WinReward(*run.level());
    EXPECT_EQ(run.datas().softCurrency(), before + paid) << "the duel's bonus beside the win's reward";
    const auto saved = [&] {
        std::string text;
        // Until the save can be decoded this returns 0 and the wait tries again. The literal is
        // unsigned long long to match the other return, as a lambda without a declared return type
        // needs both to agree.
        if (!Engine::DecodeStringStream(Testing::ReadBytes(run.dataDir() / "product.sav"), text)) return 0ull;
        return nlohmann::json::parse(text).at("softCurrency").get<unsigned long long>();
    };
    EXPECT_TRUE(run.RunUntil([&] { return saved() == run.datas().softCurrency(); }, 1.1f))
        << "saved within a second";
}

} // namespace
} // namespace Kestro
