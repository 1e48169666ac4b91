/*
 * Plays complete shots in a simulated game: a finger is pressed, moved and released in screen
 * coordinates, frames are stepped in between, and the state of the car, slingshot, cameras, time
 * scale, sounds and particles is read back. Tests on the fixture begin with a level already
 * started; the others build their own run because they need several runs, another level or a
 * change made before the start. Gestures are made either with PullDown, which has pulled and let
 * go by the time it returns, or by hand with Press, Move, Release and stepped frames when the
 * moments in between matter.
 */
#include "gameplay/TrackLayout.h"
#include "gameplay/TrackLookAhead.h"
#include "gameplay/audio/GameClips.h"
#include "gameplay/slingshot/ObjectToShoot.h"
#include "gameplay/slingshot/Slingshot.h"
#include "gameplay/slingshot/SlingshotFeel.h"
#include "gameplay/track/Arrival.h"
#include "gameplay/vehicle/CarController.h"
#include "platform/audio/AudioMixer.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "scenario/GameplayRun.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Kestro {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// Screen y grows upwards, so a pull down subtracts from this y and a pull up adds to it.
const Vector2 kFingerStart{270, 720};

class ShotScenario : public testing::Test {
protected:
    // googletest builds a new fixture object for each test, so no test sees the game another one
    // has played.
    Testing::GameplayRun run;

    // A failed ASSERT here makes googletest skip the test body, so the accessors below can
    // dereference the level without checking it.
    void SetUp() override {
        ASSERT_TRUE(run.RunUntil([&] { return run.LevelReady(); }, 5));
        ASSERT_TRUE(run.StartLevel());
    }
    // Looked up through the run at each call instead of being stored, since the level is not there
    // yet when the fixture is constructed.
    CarController& car() { return *run.level()->car(); }
    Slingshot& slingshot() { return *run.level()->gameObject().GetComponentInChildren<Slingshot>(); }
    // True after a sinking as well as after a win, so a test that needs a win has to check for
    // that separately.
    bool Ended() { return run.game().gameState() == GameState::EndGame; }
};

// Zero is along +z and positive angles turn towards +x. The result lies between -180 and 180, so a
// car facing back may read close to either end; compare its absolute value.
float HeadingDegrees(const Engine::Transform& transform) {
    const Vector3 forward = transform.forward();
    return std::atan2(forward.x, forward.z) * Engine::Mathf::Rad2Deg;
}

TEST_F(ShotScenario, TheCarWaitsWithItsBackOnTheRopeAndAFingerHeldStillMovesNothing) {
    Engine::Transform& rope = *slingshot().m_ropeMiddle;
    const Vector3 waiting = car().transform().position();
    // The position is the middle of the car, so its back touches the rope when the middle is half
    // a length ahead: 2 for a car 4 long.
    EXPECT_NEAR(waiting.z - rope.position().z, slingshot().m_objectToShoot->length * 0.5f, 1e-3);
    // The first touch of the level, held where it went down: no pull, so nothing may move.
    run.Press(kFingerStart);
    // Keeps the largest distance over the 60 frames, so a twitch that returns to the start still
    // fails the test.
    float farthest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        run.Frames(1);
        farthest = std::max(farthest, glm::length(car().transform().position() - waiting));
        run.Move(kFingerStart);
    }
    EXPECT_LT(farthest, 1e-3f) << "the car moved on the first touch";
    // The return to rest is one tween on the rope and one on the car, not a pile of them.
    EXPECT_LE(Engine::Tweens::Kill(rope), 1);
    // Kill gives back the number of tweens it ended, which is how a pile of them would show up.
    EXPECT_LE(Engine::Tweens::Kill(car().transform()), 1);
    run.Release(kFingerStart);
    run.Frames(1);
}

TEST_F(ShotScenario, ALaunchIsReportedThenItsDragEndFreesTheAimingCamerasAndASecondPullLaunchesNothing) {
    std::vector<std::string> events;
    Engine::Subscription shot =
        Slingshot::onObjectShot.In(run.world()).Add([&](ObjectToShoot*) { events.push_back("shot"); });
    Engine::Subscription end = Slingshot::onDragEnd.In(run.world()).Add([&] { events.push_back("end"); });
    Engine::VirtualCamera& aiming = *run.level()->m_levelVirtualCamera;
    // Checked before the shot, because finding no target afterwards proves nothing unless there
    // was one to let go of.
    EXPECT_TRUE(aiming.follow) << "the aiming camera follows the rope before the shot";
    run.PullDown(kFingerStart, 0.45f);
    // Comparing the whole list checks the order as well: the shot is reported before the end of
    // the drag.
    EXPECT_EQ(events, (std::vector<std::string>{"shot", "end"}));
    EXPECT_FALSE(aiming.follow);
    EXPECT_FALSE(run.level()->m_startVirtualCamera->follow);
    run.Seconds(0.3f);
    // Read while the car is already running. The value has to be lower after the second pull,
    // which shows that this pull gave the car no fresh drive.
    const float wheelSpeed = car().m_maxAcceration;
    run.PullDown(kFingerStart, 0.45f);
    shot.Reset();
    end.Reset();
    // Still two entries means that the second pull raised neither event, not even a drag end.
    EXPECT_EQ(events.size(), 2u) << "a second pull launched again";
    EXPECT_LT(car().m_maxAcceration, wheelSpeed);
}

// A pull that is not one launches nothing, and leaves the slingshot ready for a real pull.
TEST_F(ShotScenario, APullUpwardsOrUnderTheMinimumLaunchesNothing) {
    struct Case {
        const char* name;
        float fraction; // of the screen height pulled down; below zero pulls up
    };
    // The first fraction is the usual launching pull with its sign turned round. The second is
    // tiny: on a screen 1000 high it moves the finger by 4.
    const Case cases[] = {{"upwards, as far as a full pull", -0.45f}, {"down, under the minimum", 0.004f}};
    int shots = 0;
    Engine::Subscription shot = Slingshot::onObjectShot.In(run.world()).Add([&](ObjectToShoot*) { ++shots; });
    const Vector3 waiting = car().transform().position();
    // Both cases run in the same level, one after the other, so anything the first leaves behind
    // would disturb the second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run.PullDown(kFingerStart, c.fraction);
        run.Seconds(0.5f);
        EXPECT_EQ(shots, 0);
        EXPECT_LT(glm::length(car().transform().position() - waiting), 0.05f);
        EXPECT_EQ(run.game().gameState(), GameState::InGame);
    }
    // Without this last pull, a slingshot that had stopped responding altogether would pass the
    // loop above.
    run.PullDown(kFingerStart, 0.45f);
    EXPECT_EQ(shots, 1) << "a real pull still launches";
}

TEST(ShotCases, TheLaunchTakesThePullWhereTheFingerLetsGoEvenIfItMovedInThatFrame) {
    struct Case {
        const char* name;
        float held, released; // shares of a full pull down
    };
    const Case cases[] = {{"a flick's last stretch", 0.4f, 0.9f}, {"eased back as it lets go", 0.9f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::GameplayRun run;
        ASSERT_TRUE(run.StartLevel());
        const Slingshot& slingshot = run.LoadedSlingshot();
        // The height of the aim area is the length of a full pull, so the shares in the table are
        // multiplied by it to get finger travel.
        const float full = run.AimArea().y;
        run.Press(kFingerStart);
        run.Frames(1);
        run.Move(kFingerStart - Vector2(0, full * c.held));
        run.Frames(1);
        // Lets go at a different point from the last Move, with no frame in between, so the launch
        // can only match if it reads the position of the release itself.
        run.Release(kFingerStart - Vector2(0, full * c.released));
        run.Frames(1);
        const Engine::RigidBody& body = *run.level()->car()->m_rb;
        // The share of the pull is squared before it goes in. For the flick, 0.9 gives 0.81, while
        // the held 0.4 would give 0.16; for the eased pull, 0.5 gives 0.25 instead of 0.81. Those
        // are far enough apart for the 5% tolerance to tell them from each other.
        const float expected = Slingshot::LaunchSpeed(c.released * c.released, slingshot.m_maxShootDistance,
                                                      body.mass(), Engine::Physics::gravity().y);
        EXPECT_NEAR(glm::length(body.velocity()), expected, expected * 0.05f);
    }
}

TEST(ShotPrediction, WhilePullingThePathEndsWhereTheCarWillStopOnAClearTrack) {
    // Pulls that stop short of the arrival zone, so the car comes to rest on the ice.
    for (float metres : {3.f, 12.f}) {
        SCOPED_TRACE(metres);
        Testing::GameplayRun fresh;
        fresh.RunUntil([&] { return fresh.LevelReady(); }, 5);
        fresh.StartLevel();
        // PullFor answers with a share of the screen height, which is why it is multiplied by that
        // height below.
        const float pull = fresh.PullFor(metres);
        const float h = static_cast<float>(fresh.world().screenHeight());
        fresh.Press(kFingerStart);
        fresh.Frames(1);
        // Draws the finger down in 12 equal steps, a quarter of the pull at i = 3, and leaves it
        // pressed: the prediction has to be read while aiming, before the release.
        for (int i = 1; i <= 12; ++i) {
            fresh.Move(kFingerStart - Vector2(0, h * pull * static_cast<float>(i) / 12.f));
            fresh.Frames(1);
        }
        Slingshot& sling = *fresh.level()->gameObject().GetComponentInChildren<Slingshot>();
        ASSERT_TRUE(sling.m_aimVisual->activeSelf());
        const Vector3 marker = sling.m_stopMarker->position();
        const Vector3 from = fresh.level()->car()->transform().position();
        const Vector3 ahead = marker - from;
        // The height difference is dropped, so that a marker lying lower or higher than the car's
        // origin does not lengthen the measured distance.
        EXPECT_NEAR(glm::length(Vector3(ahead.x, 0, ahead.z)), sling.PredictedStop(), 0.05f);
        // The path is one unit long in its own space, so local z = 1 taken through its transform
        // is the far end of the dashes.
        const Vector3 pathEnd = sling.m_path->transform().TransformPoint({0, 0, 1});
        EXPECT_NEAR(glm::length(pathEnd - marker), 0, 0.05f) << "the dashes end at the marker";
        fresh.Release(kFingerStart - Vector2(0, h * pull));
        // A car that stops short of the arrival goes into this state, so reaching it means the run
        // is over and the position is final.
        ASSERT_TRUE(fresh.RunUntil([&] { return fresh.game().gameState() == GameState::InFinisher; }, 15));
        const Vector3 stop = fresh.level()->car()->transform().position();
        // The tolerance grows with the predicted run: 0.6 for a marker 12 ahead, 0.15 for one 3
        // ahead.
        EXPECT_NEAR(stop.z, marker.z, 0.05f * (marker.z - from.z)) << "it stopped where the path said";
    }
}

// Launches straight on the first level at 60 frames per second for a 60 m run, then slides a finger 300 px to
// the right over half a second at `fps`; the car's heading half a second after the slide.
float HeadingAfterASlideAt(int fps) {
    Testing::GameplayRun run;
    run.RunUntil([&] { return run.LevelReady(); }, 5);
    // The arrival zone out of the way, so that its turn to face back does not mix with the slide's.
    for (Arrival* arrival : run.level()->gameObject().GetComponentsInChildren<Arrival>())
        for (Engine::Collider* collider : arrival->gameObject().GetComponents<Engine::Collider>())
            collider->setEnabled(false);
    run.StartLevel();
    // The launch comes before the frame rate is changed, so calls with different rates begin their
    // slide from the same state.
    run.PullDown(kFingerStart, run.PullFor(60));
    run.Seconds(0.2f);
    // The physics step stays where the game set it; only the frames come faster or slower.
    run.world().setTargetFrameRate(fps);
    const Vector2 from{120, 300};
    run.Press(from);
    run.Frames(1);
    // Half a second of frames at any rate: 15 steps of 20 px at 30 frames per second, 60 steps of
    // 5 px at 120. The finger covers the same distance in the same time, and only the number of
    // steps differs.
    const int slideFrames = fps / 2;
    for (int i = 1; i <= slideFrames; ++i) {
        run.Move(from + Vector2(300.f * static_cast<float>(i) / static_cast<float>(slideFrames), 0));
        run.Frames(1);
    }
    run.Release(from + Vector2(300, 0));
    // Another half second, counted in frames of the chosen rate, so headings are compared at the
    // same moment.
    run.Frames(fps / 2);
    return HeadingDegrees(run.level()->car()->transform());
}

TEST(ShotSteering, ASlideTurnsTheCarItsWayByTheSameAngleAtAnyFrameRate) {
    const float atSixty = HeadingAfterASlideAt(60);
    // The two bounds give the comparison below its meaning: a car that ignored the slide would
    // have equal headings at all rates too.
    EXPECT_GT(atSixty, 5) << "a slide to the right turns the car to the right";
    EXPECT_LT(atSixty, 60) << "an even slide does not spin the car out";
    for (int fps : {30, 120}) {
        SCOPED_TRACE(fps);
        EXPECT_NEAR(HeadingAfterASlideAt(fps), atSixty, 1.5f);
    }
}

TEST_F(ShotScenario, ACarThatComesToRestInTheArrivalZoneWinsAndNeverSinks) {
    // Keeps each report instead of the last one, so a level that ended twice would show up.
    std::vector<bool> ends;
    Engine::Subscription id =
        GameManager::onLevelEnd.In(run.world()).Add([&](bool won) { ends.push_back(won); });
    run.PullDown(kFingerStart, 0.45f);
    // It runs out of speed the moment it touches the zone, well inside its turn.
    ASSERT_TRUE(run.RunUntil([&] { return run.level()->carArrived(); }, 15));
    // Takes the drive away on first contact, so the car has to win from inside the zone without
    // the speed to finish its turn normally.
    car().m_maxAcceration = 0;
    bool sank = false;
    // The condition also records: it looks for signs of sinking each time it is evaluated, so a
    // state that is entered and left again before the end is still caught.
    run.RunUntil(
        [&] {
            sank |= run.game().gameState() == GameState::InFinisher || car().sinkActivator->activeSelf();
            return Ended();
        },
        5);
    // Leaves time for a late sinking or a second end report; the height check at the end covers
    // the sinking.
    run.Seconds(3);
    id.Reset();
    EXPECT_FALSE(sank);
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_GT(car().transform().position().y, 0) << "it stayed on the ice";
}

TEST_F(ShotScenario, TheArrivalTurnsTheCarBackAndBrakesIt) {
    run.PullDown(kFingerStart, 0.45f);
    ASSERT_TRUE(run.RunUntil([&] { return Ended(); }, 15));
    // A half turn reads as either 180 or -180, so the absolute value is compared, with 10 degrees
    // to spare.
    EXPECT_GT(std::abs(HeadingDegrees(car().transform())), 170) << "it faces back along the track";
    EXPECT_FALSE(car().m_isDriving);
    EXPECT_LT(glm::length(car().m_rb->velocity()), 1e-3f);
    for (const CarController::Wheel& wheel : car().m_wheels)
        EXPECT_EQ(wheel.collider->brakeTorque(), std::numeric_limits<float>::max());
}

TEST(ShotCamera, LooksAlongTheTrackAheadOfTheCarIntoTheBendAndBackAtTheCarAtTheEnd) {
    Testing::GameplayRun run;
    ASSERT_TRUE(run.RunUntil([&] { return run.LevelReady(); }, 5));
    run.LoadLevel(3); // a gentle bend
    ASSERT_TRUE(run.StartLevel());
    run.PullDown(kFingerStart, run.PullFor(60));
    // Taken after LoadLevel, so that it refers to the level with the bend and not to the one
    // loaded first.
    const Level& level = *run.level();
    const TrackPath& path = level.GetComponent<TrackLayout>()->path;
    // Distance along the track's centre line. The path is laid out in the level's own space, so
    // world positions are converted before they are projected.
    const auto along = [&](const Engine::Transform& t) {
        return path.Project(level.transform().InverseTransformPoint(t.position())).x;
    };
    for (int i = 0; i < 4; ++i) {
        run.Seconds(0.4f);
        const Engine::Transform* aim = level.m_shotVirtualCamera->lookAt.get();
        ASSERT_EQ(aim, &level.m_shotLookAhead->transform());
        // Near the end of the track the lead shrinks to what is left of it. With a look-ahead of
        // 10 on a path 100 long, a car at 95 has its aim point 5 ahead.
        const float ahead = along(*aim) - along(level.car()->transform());
        EXPECT_NEAR(ahead,
                    std::min(TrackLookAhead::kDistance, path.length() - along(level.car()->transform())),
                    0.6f);
        // A point straight ahead of the car could have the right distance and still leave the
        // track in a bend, so this is checked as well.
        EXPECT_TRUE(path.Contains(level.transform().InverseTransformPoint(aim->position())))
            << "on the track";
    }
    ASSERT_TRUE(run.RunUntil([&] { return run.game().gameState() != GameState::InGame; }, 15));
    // Once play is over the camera has to drop the point on the track and look at the car's own
    // target.
    EXPECT_EQ(level.m_shotVirtualCamera->lookAt.get(),
              level.car()->GetComponent<ObjectToShoot>()->cameraTarget.get());
}

TEST_F(ShotScenario, TheWinCameraKeepsTheCarInViewAllTheWayRound) {
    run.PullDown(kFingerStart, 0.45f);
    ASSERT_TRUE(run.RunUntil([&] { return Ended(); }, 15));
    const float w = static_cast<float>(run.world().screenWidth()),
                h = static_cast<float>(run.world().screenHeight());
    int outOfView = 0;
    for (int frame = 0; frame < 3 * 60; ++frame) {
        run.Frames(1);
        const Vector3 p = Engine::Camera::main()->WorldToScreenPoint(car().transform().position());
        // A point behind the camera can still project inside the screen rectangle, so a positive
        // depth is required along with x and y.
        outOfView += p.z > 0 && p.x > 0 && p.x < w && p.y > 0 && p.y < h ? 0 : 1;
    }
    EXPECT_EQ(outOfView, 0) << "frames of the swing round the car without the car";
}

TEST_F(ShotScenario, ASinkingCarIsWatchedFromAboveTheIce) {
    // A pull for 10 m stops short of the arrival zone, which is what makes the car sink.
    run.PullDown(kFingerStart, run.PullFor(10));
    ASSERT_TRUE(run.RunUntil([&] { return run.game().gameState() == GameState::InFinisher; }, 15));
    // Starts above any real height, so the first frame sets it. The lowest point is kept because a
    // brief dip under the limit would be missed by a check at the end.
    float lowest = 1e9f;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        run.Frames(1);
        lowest = std::min(lowest, Engine::Camera::main()->transform().position().y);
    }
    EXPECT_TRUE(Ended());
    EXPECT_LT(car().transform().position().y, -5) << "the car went down";
    EXPECT_GT(lowest, 2) << "the camera stayed over the ice";
}

TEST_F(ShotScenario, AWinIsMarkedWithConfettiAndAMomentOfSlowedTimeAsTheCarArrives) {
    run.PullDown(kFingerStart, 0.45f);
    ASSERT_TRUE(run.RunUntil([&] { return run.level()->carArrived(); }, 15));
    // Gives the game one frame to react to the arrival before the slowed time is read.
    run.Frames(1);
    EXPECT_LT(Engine::Time::timeScale(), 1) << "the moment of the win";
    Engine::Transform& camera = Engine::Camera::main()->transform();
    bool confetti = false;
    // Looks through the direct children of the main camera, since the confetti is attached there.
    for (std::size_t i = 0; i < camera.childCount(); ++i)
        confetti |= camera.GetChild(i)->gameObject().name() == "Confetti";
    EXPECT_TRUE(confetti);
    run.Seconds(1);
    EXPECT_EQ(Engine::Time::timeScale(), 1) << "then time runs on";
}

// Records the names of the clips the game asks to play.
class ClipRecorder : public Engine::AudioMixer {
public:
    // Keeps a pointer to the caller's list, which must therefore outlive this mixer.
    explicit ClipRecorder(std::vector<std::string>& played) : m_played(&played) {}
    bool SetFloat(std::string_view, float) override { return true; }
    // Reports 0 decibels, which is unchanged volume, for whatever parameter is asked.
    bool GetFloat(std::string_view, float& decibels) const override {
        decibels = 0;
        return true;
    }
    // Plays nothing. The name is copied into a string because a string_view does not own its
    // characters, and a new handle is returned so that the caller can carry on as usual.
    Engine::SoundHandle Play(std::string_view clip, Engine::MixerGroup, float, bool) override {
        m_played->emplace_back(clip);
        return NextHandle();
    }

private:
    std::vector<std::string>* m_played;
};

TEST_F(ShotScenario, ThePullTightensTheRopeStepByStepAndTheLaunchThrowsUpSnow) {
    std::vector<std::string> played;
    // The mixer takes over before the finger goes down, so the first creak is recorded too.
    Engine::AudioMixer::SetMain(std::make_unique<ClipRecorder>(played));
    SlingshotFeel& feel = *run.level()->gameObject().GetComponentInChildren<SlingshotFeel>();
    const float restWidth = feel.m_leftStrand->startWidth;
    const float fullPull = run.AimArea().y;
    run.Press(kFingerStart);
    run.Frames(1);
    std::vector<int> steps;
    for (int i = 1; i <= 30; ++i) {
        // Pulls a fifth beyond the full length. The full pull is reached at i = 25, since 1.2 * 25
        // / 30 = 1, and the last five moves check that step and strand width stay at their limits.
        run.Move(kFingerStart - Vector2(0, fullPull * 1.2f * static_cast<float>(i) / 30.f));
        run.Frames(1);
        // Notes a step only when it changes, so a skipped step leaves a gap in the list and a step
        // backwards appears as an extra entry.
        if (steps.empty() || steps.back() != feel.tensionStep()) steps.push_back(feel.tensionStep());
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 4, 5, 6})) << "one step at a time, up to the full pull";
    EXPECT_NEAR(feel.m_leftStrand->startWidth, restWidth * SlingshotFeel::kThinnestStrand, 1e-4f);
    std::vector<std::string> creaks;
    // Other clips may be played during the pull, so only names that begin with the prefix are
    // kept. Their order stays, which lets the comparison show that each creak came once and in
    // turn.
    for (const std::string& clip : played)
        if (clip.rfind("pull_tension_", 0) == 0) creaks.push_back(clip);
    EXPECT_EQ(creaks,
              (std::vector<std::string>(ClipNames::kPullTension.begin(), ClipNames::kPullTension.end())));
    // The pointer is kept to compare after the launch: the same address means the object made
    // ahead was reused.
    const Engine::GameObject* burst = run.world().Find("LaunchBurst");
    ASSERT_TRUE(burst) << "made with the level";
    const Engine::ParticleSystem& snow = *burst->GetComponentInChildren<Engine::ParticleSystem>();
    EXPECT_EQ(snow.particleCount(), 0) << "silent until the launch";
    run.Release(kFingerStart - Vector2(0, fullPull * 1.2f));
    run.Frames(2);
    EXPECT_EQ(run.world().Find("LaunchBurst"), burst) << "the burst made ahead, played again";
    EXPECT_GT(snow.particleCount(), 0) << "snow where the rope let go";
    EXPECT_EQ(feel.m_leftStrand->startWidth, restWidth);
    // Removes the recorder before the list it writes to goes out of scope.
    Engine::AudioMixer::SetMain(nullptr);
}

} // namespace
} // namespace Kestro
