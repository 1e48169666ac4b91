/*
 * Checks that a camera shake is written to a noise component on the live virtual camera, and that
 * a destroy event fires once. The fixture puts a camera, a camera brain and the helper on one rig.
 * Tests raise virtual cameras by priority, ask for a shake by preset or by numbers, advance the
 * world and read the gains back. Each shake test raises a camera first, because the noise is
 * looked up on the live one.
 */
#include "gameplay/effects/ScreenShakeHelper.h"

#include "gameplay/effects/OnDestroyEvent.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "support/AdvanceSeconds.h"

#include <gtest/gtest.h>

namespace Kestro::Helpers {
namespace {

constexpr double kFrame = 1.0 / 60;

class ScreenShakeHelperTest : public testing::Test {
protected:
    Engine::World world;
    ScreenShakeHelper* helper = nullptr;

    void SetUp() override {
        Engine::GameObject& rig = world.CreateGameObject("Rig");
        rig.AddComponent<Engine::Camera>();
        rig.AddComponent<Engine::CameraBrain>();
        helper = &rig.AddComponent<ScreenShakeHelper>();
    }
    // Makes a virtual camera and steps one frame, so that the choice of live camera is brought up
    // to date before the caller looks at the noise. A camera becomes live only if its priority is
    // above the others, which is why tests pass 1 and then 2.
    Engine::VirtualCamera& Raise(const char* name, int priority) {
        auto& camera = world.CreateGameObject(name).AddComponent<Engine::VirtualCamera>();
        camera.setPriority(priority);
        world.Frame(kFrame);
        return camera;
    }
    // Dereferences without a check, so a camera has to be live already. It asks the helper afresh
    // on each call and therefore follows a change of live camera.
    Engine::CameraNoise& noise() { return *helper->CurrentCameraNoise(); }
};

TEST_F(ScreenShakeHelperTest, TheLiveCameraGetsAStillNoiseOnceAndLosesItsEntryWhenDestroyed) {
    Engine::VirtualCamera& first = Raise("First", 1);
    ASSERT_NE(helper->CurrentCameraNoise(), nullptr);
    EXPECT_EQ(&noise().gameObject(), &first.gameObject());
    EXPECT_EQ(noise().amplitudeGain, 0) << "no shake before one is asked for";
    EXPECT_FALSE(noise().profile.empty());

    Engine::VirtualCamera& second = Raise("Second", 2);
    EXPECT_EQ(&noise().gameObject(), &second.gameObject());
    // Priority 0 falls below the first camera's 1, so the first goes live a second time. It must
    // reuse its noise: one component on the object and two list entries, not three.
    second.setPriority(0);
    world.Frame(kFrame);
    EXPECT_EQ(&noise().gameObject(), &first.gameObject());
    EXPECT_EQ(first.gameObject().GetComponents<Engine::CameraNoise>().size(), 1u);
    EXPECT_EQ(helper->cameraSetupList().size(), 2u);

    // The following frame carries out the destruction. The remaining entry is compared by object,
    // so removing the wrong one of the two would be noticed.
    Engine::Destroy(&second.gameObject());
    world.Frame(kFrame);
    ASSERT_EQ(helper->cameraSetupList().size(), 1u);
    EXPECT_EQ(helper->cameraSetupList()[0].virtualCameraObject.get(), &first.gameObject());
}

TEST_F(ScreenShakeHelperTest, PresetsReadAsTheirTable) {
    struct Case {
        ShakePreset preset;
        float gain, duration, frequency;
        std::optional<Engine::Ease> ease;
    };
    // The last row uses a value outside the presets above it and expects the fallback: 1 for all
    // three numbers and no ease.
    const Case cases[] = {
        {ShakePreset::Light, 0.5f, 0.5f, 1, Engine::Ease::InSine},
        {ShakePreset::Subtle, 1, 0.2f, 3, std::nullopt},
        {ShakePreset::Hard, 3, 0.5f, 3, Engine::Ease::InOutSine},
        {ShakePreset::Explosion, 5, 2, 0.05f, Engine::Ease::OutSine},
        {static_cast<ShakePreset>(9), 1, 1, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        float gain = 0, duration = 0, frequency = 0;
        // An ease that appears in no row, so a preset without one must actively clear it; a value
        // left untouched would fail the comparison.
        std::optional<Engine::Ease> ease = Engine::Ease::OutBounce;
        ScreenShakeHelper::ReadPreset(c.preset, gain, duration, ease, frequency);
        EXPECT_EQ(gain, c.gain);
        EXPECT_EQ(duration, c.duration);
        EXPECT_EQ(frequency, c.frequency);
        EXPECT_EQ(ease, c.ease) << static_cast<int>(c.preset);
    }
}

TEST_F(ScreenShakeHelperTest, ATimedShakeHoldsItsGainThenStops) {
    Raise("Camera", 1);
    // The master gain scales the amplitude only: Subtle has gain 1 and frequency 3, so the noise
    // shows 1 * 2 = 2 and an unchanged 3.
    helper->m_masterGain = 2;
    helper->Shake(ShakePreset::Subtle);
    EXPECT_EQ(noise().amplitudeGain, 2);
    EXPECT_EQ(noise().frequencyGain, 3);
    // Subtle lasts 0.2 s and has no ease, so the gain is still the full 2 at 0.15 s. At 0.25 s it
    // is over, with the amplitude back at 0 and the frequency at its resting value of 1.
    TestSupport::AdvanceSeconds(world, 0.15);
    EXPECT_EQ(noise().amplitudeGain, 2);
    TestSupport::AdvanceSeconds(world, 0.1);
    EXPECT_EQ(noise().amplitudeGain, 0);
    EXPECT_EQ(noise().frequencyGain, 1);
}

TEST_F(ScreenShakeHelperTest, AnEasedShakeFallsToZeroAndAWeakerOneNeverCutsItShort) {
    Raise("Camera", 1);
    helper->Shake(ShakePreset::Explosion);
    // Explosion falls from 5 to 0 in 2 s along a sine ease-out. After 0.1 s, a twentieth of the
    // way, about 8 percent is gone, which leaves roughly 4.6.
    TestSupport::AdvanceSeconds(world, 0.1);
    const float early = noise().amplitudeGain;
    EXPECT_GT(early, 4);
    EXPECT_LT(early, 5);
    EXPECT_EQ(noise().frequencyGain, 0.05f);
    // Light has a gain of 0.5, far below the 4.6 still running, so the request is ignored instead
    // of restarting the shake at the lower gain.
    helper->Shake(ShakePreset::Light);
    TestSupport::AdvanceSeconds(world, kFrame);
    EXPECT_GT(noise().amplitudeGain, 4) << "the light shake is dropped";
    TestSupport::AdvanceSeconds(world, 2.0);
    EXPECT_EQ(noise().amplitudeGain, 0);
    EXPECT_EQ(noise().frequencyGain, 1);

    // With the explosion finished nothing stronger is left, so the same light request is now
    // accepted.
    helper->Shake(ShakePreset::Light);
    TestSupport::AdvanceSeconds(world, 0.2);
    EXPECT_LT(noise().amplitudeGain, 0.5f);
    helper->Shake(ShakePreset::Explosion);
    TestSupport::AdvanceSeconds(world, kFrame);
    EXPECT_GT(noise().amplitudeGain, 4.5f) << "a stronger shake replaces the light one";
    // The explosion has almost 2 s left, so a gain of 0 after 0.2 s can only come from the cancel.
    helper->CancelShake();
    TestSupport::AdvanceSeconds(world, 0.2);
    EXPECT_EQ(noise().amplitudeGain, 0);
    EXPECT_EQ(noise().frequencyGain, 1);
}

TEST_F(ScreenShakeHelperTest, AShakeEndsOnTheCameraItStartedOnWhenTheLiveCameraChanges) {
    Engine::VirtualCamera& first = Raise("First", 1);
    helper->Shake(2, 0.3f, 2);
    Raise("Second", 2);
    TestSupport::AdvanceSeconds(world, 0.4);
    // The noise is fetched from the first camera directly because noise() now points at the
    // second. Resetting only the live camera would leave the first one shaking.
    EXPECT_EQ(first.gameObject().GetComponent<Engine::CameraNoise>()->amplitudeGain, 0);
    EXPECT_EQ(first.gameObject().GetComponent<Engine::CameraNoise>()->frequencyGain, 1);
}

TEST(OnDestroyEvent, IsRaisedOnceWithItsObject) {
    Engine::World world;
    Engine::GameObject& object = world.CreateGameObject("Watched");
    int raised = 0;
    Engine::GameObject* seen = nullptr;
    object.AddComponent<OnDestroyEvent>().onDestroy.AddUnowned([&](Engine::GameObject& gone) {
        ++raised;
        seen = &gone;
    });
    // Saved before the object goes away. Afterwards it is only compared with the address the
    // handler saw and not dereferenced.
    Engine::GameObject* address = &object;
    Engine::Destroy(&object);
    // The second request arrives before the frame that carries out the first, and must not raise
    // the event again.
    Engine::Destroy(&object);
    world.Frame(kFrame);
    world.Frame(kFrame);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(seen, address);
}

} // namespace
} // namespace Kestro::Helpers
