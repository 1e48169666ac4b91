/*
 * Exercises a group of small visual components, each test in a scene of its own: image effects, a
 * looping mover, colour and scroll animation, text sizing, facing and driving, a light bar and an
 * event relay. Some tests set public fields, advance the world and then read transforms or
 * widgets. Others call the component directly, with no frame in between, and read back a material,
 * a font size or a call count. The fixture supplies the world and a canvas under which the UI
 * widgets are created.
 */
#include "gameplay/visuals/AnimationEventRelay.h"
#include "gameplay/visuals/AutoAnimateColor.h"
#include "gameplay/visuals/AutoAnimateRawImgColor.h"
#include "gameplay/visuals/AutoMoveObject.h"
#include "gameplay/visuals/Camera_ContrastDebug.h"
#include "gameplay/visuals/Camera_GrayscaleDebug.h"
#include "gameplay/visuals/CubeMove.h"
#include "gameplay/visuals/LightbarDemo.h"
#include "gameplay/visuals/LookAt.h"
#include "gameplay/visuals/OutlineEffect.h"
#include "gameplay/visuals/RawImgScroll.h"
#include "gameplay/visuals/TextResizer.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "support/AdvanceSeconds.h"

#include <gtest/gtest.h>

namespace Kestro {
namespace {

constexpr double kFrame = 1.0 / 60;

class VisualHelpersTest : public testing::Test {
protected:
    Engine::World world;
    Engine::GameObject* canvas = nullptr;

    void SetUp() override {
        canvas = &world.CreateGameObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
    }
    // Creates the widget's object as a child of the canvas and returns the component, so a test
    // reaches the object through gameObject() to add more components to it.
    template <class T> T& Widget(const char* name) {
        return world.CreateGameObject(name, &canvas->transform()).AddComponent<T>();
    }
};

TEST_F(VisualHelpersTest, ImageEffectsHandTheirParametersToTheirShaders) {
    world.SetScreenSize(300, 600);
    Engine::GameObject& cameraObject = world.CreateGameObject("Camera");
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    auto& outline = cameraObject.AddComponent<OutlineEffect>();
    auto& contrast = cameraObject.AddComponent<Camera_ContrastDebug>();
    auto& grey = cameraObject.AddComponent<Camera_GrayscaleDebug>();
    // The materials must exist as soon as the components are added, as no frame has run. A missing
    // one ends the test before it is dereferenced.
    ASSERT_TRUE(outline.material && contrast.material && grey.material);
    EXPECT_EQ(outline.material->shader, "Hidden/OutlineDepth");
    EXPECT_EQ(contrast.material->shader, "Hidden/ContrastDebugger");
    EXPECT_EQ(grey.material->shader, "Hidden/GrayscaleDebugger");

    outline.m_camera = &camera;
    // The effect was enabled when it was added, before it had a camera. Switching it off and on
    // repeats the enabling step now that the camera is set, and that step asks the camera for
    // depth and normals.
    outline.setEnabled(false);
    outline.setEnabled(true);
    EXPECT_NE(camera.depthTextureMode & Engine::Camera::DepthNormals, 0u);
    outline.m_width = 3;
    outline.m_color = {1, 0, 0, 1};
    contrast.m_threshold = 0.25f;
    contrast.m_width = 2;
    grey.m_threshold = 0.7f;
    grey.m_debug = 1;
    // No frame is rendered here, so the render step is called by hand through the common base
    // class. The fields have to be set before this, because the values are read back from the
    // materials afterwards.
    for (Engine::ImageEffect* effect : cameraObject.GetComponents<Engine::ImageEffect>())
        effect->OnRenderImage(camera);

    EXPECT_EQ(outline.material->GetFloat("_Width"), 3);
    // This value and the next are not set by the test, so they come from the effect itself.
    EXPECT_EQ(outline.material->GetFloat("_DepthThreshold"), 1);
    EXPECT_EQ(outline.material->GetFloat("_ThresholdScale"), 4);
    EXPECT_EQ(outline.material->GetColor("_Color"), Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(outline.material->GetVector("_ScreenRes"), Engine::Vector4(300, 600, 0, 0));
    // The matrix must undo the camera's projection, so the product is the identity. Two diagonal
    // entries are sampled, the second of them in the depth row.
    const Engine::Matrix4 roundTrip = outline.material->GetMatrix("_ClipToView") * camera.projectionMatrix();
    EXPECT_NEAR(roundTrip[0][0], 1, 1e-4);
    EXPECT_NEAR(roundTrip[2][2], 1, 1e-4);
    EXPECT_EQ(contrast.material->GetFloat("_Threshold"), 0.25f);
    EXPECT_EQ(contrast.material->GetFloat("_Width"), 2);
    EXPECT_EQ(contrast.material->GetVector("_ScreenRes"), Engine::Vector4(300, 600, 0, 0));
    EXPECT_EQ(grey.material->GetFloat("_Treshold"), 0.7f);
    EXPECT_EQ(grey.material->GetFloat("_Debug"), 1);
}

TEST_F(VisualHelpersTest, AutoMoveJumpsBackAndMovesAgainAfterItsDelayThenItsPause) {
    Engine::GameObject& target = world.CreateGameObject("Target");
    Engine::GameObject& mover = world.CreateGameObject("Mover");
    // Kept inactive while it is set up, so that the mover does not begin before it has its target,
    // poses and times.
    mover.SetActive(false);
    auto& move = mover.AddComponent<AutoMoveObject>();
    move.m_target = &target;
    move.m_localPoses = {{0, 0, 0}, {10, 0, 0}};
    move.m_delay = 0.5f;
    move.m_pause = 0.25f;
    move.m_duration = 0.5f;
    mover.SetActive(true);
    auto x = [&] { return target.transform().localPosition().x; };
    TestSupport::AdvanceSeconds(world, 0.4);
    EXPECT_EQ(x(), 0) << "waiting the first delay";
    // At 0.75 s the first move, which runs from 0.5 s to 1.0 s, is half way. The wide bounds check
    // only that it is between the two poses.
    TestSupport::AdvanceSeconds(world, 0.35);
    EXPECT_GT(x(), 2);
    EXPECT_LT(x(), 8);
    TestSupport::AdvanceSeconds(world, 0.3); // at 1.05 s: arrived at 1.0, jumped back, now in the pause
    EXPECT_EQ(x(), 0);
    // The half-second delay counts once: after the arrival at 1.0 s only the pause of 0.25 s
    // follows, so the second move runs from 1.25 s to 1.75 s and is at about 5 here.
    TestSupport::AdvanceSeconds(world, 0.45); // at 1.5 s: 0.25 s into the second move
    EXPECT_NEAR(x(), 5, 0.5);
    // Stopped in the middle of a move. Left running, the target would have arrived and jumped back
    // within the next 0.3 s.
    mover.SetActive(false);
    const float frozen = x();
    TestSupport::AdvanceSeconds(world, 0.3);
    EXPECT_EQ(x(), frozen) << "disabled, the move waits";
}

TEST_F(VisualHelpersTest, ColourAnimationsFollowTheirCurveAndScrollFollowsUnscaledTime) {
    auto& image = Widget<Engine::Image>("Image");
    auto& animate = image.gameObject().AddComponent<AutoAnimateColor>();
    animate.img = &image;
    // Going from black to white makes each colour channel equal to the animation's progress, so
    // one channel is enough to read it.
    animate.colors = {Engine::Color(0, 0, 0, 1), Engine::Color(1, 1, 1, 1)};
    animate.speed = 0.5f;
    auto& raw = Widget<Engine::RawImage>("Raw");
    auto& rawAnimate = raw.gameObject().AddComponent<AutoAnimateRawImgColor>();
    rawAnimate.img = &raw;
    rawAnimate.colors = animate.colors;
    rawAnimate.speed = 0.5f;
    auto& scroll = raw.gameObject().AddComponent<RawImgScroll>();
    scroll._img = &raw;
    scroll.scroolSpeedX = 0.5f;
    scroll.scroolSpeedY = -1;
    // A size other than 1 by 1 shows that scrolling moves only the position of the rectangle and
    // keeps its width and height.
    raw.setUvRect({0, 0, 2, 3});
    // At half scale the game clock and the unscaled clock drift apart, which shows which one a
    // component follows: the colours use the scaled time and the scroll the unscaled one.
    Engine::Time::setTimeScale(0.5f);
    TestSupport::AdvanceSeconds(world, 1.0);
    // The scale is set through a static call and would otherwise carry over into later tests.
    Engine::Time::setTimeScale(1);

    // Taken from the clock instead of the requested second, so that the number of frames actually
    // run does not matter. Progress is time multiplied by the speed of 0.5.
    const float expected = static_cast<float>(Engine::Time::time()) * 0.5f;
    EXPECT_NEAR(image.color().r, expected, 1e-4);
    EXPECT_NEAR(raw.color().g, expected, 1e-4);
    const float unscaled = static_cast<float>(Engine::Time::unscaledTime());
    EXPECT_NEAR(raw.uvRect().x, unscaled * 0.5f, 1e-4);
    EXPECT_NEAR(raw.uvRect().y, -unscaled, 1e-4);
    EXPECT_EQ(raw.uvRect().width, 2);
    EXPECT_EQ(raw.uvRect().height, 3);

    animate.setEnabled(false);
    animate.SetValue(1);
    EXPECT_EQ(image.color(), Engine::Color(1, 1, 1, 1));
    // A value past the end must stay on the last colour, the same result as 1.
    animate.SetValue(2);
    EXPECT_EQ(image.color(), Engine::Color(1, 1, 1, 1));
}

TEST_F(VisualHelpersTest, TextResizerTakesTheBigSizeOnlyOnWideScreens) {
    struct Case {
        int width, height;
        float size;
    };
    auto& text = Widget<Engine::Text>("Label");
    // The label gets size 70 on wide screens and 30 on the others.
    TextResizer resizer{{&text}, 70, 30};
    // The width-to-height ratios are about 1.78, 0.56, 1.25 and 1.5. A landscape screen alone is
    // therefore not enough: the limit lies above 1.25 and no higher than 1.5.
    for (const Case& c :
         {Case{1920, 1080, 70}, Case{1080, 1920, 30}, Case{1000, 800, 30}, Case{1500, 1000, 70}}) {
        world.SetScreenSize(c.width, c.height);
        resizer.Resize();
        EXPECT_EQ(text.fontSize(), c.size) << c.width << "x" << c.height;
    }
}

TEST_F(VisualHelpersTest, LookAtFacesTheMainCameraAndCubeMoveDrivesAheadEachStep) {
    Engine::GameObject& cameraObject = world.CreateGameObject("Main");
    // The sign is given no camera reference, so it has to find this one as the main camera, which
    // the tag marks.
    cameraObject.setTag("MainCamera");
    cameraObject.AddComponent<Engine::Camera>();
    // The sign stays at the origin, so facing the camera means that its forward direction is
    // exactly +x.
    cameraObject.transform().setPosition({10, 0, 0});
    Engine::GameObject& sign = world.CreateGameObject("Sign");
    sign.AddComponent<LookAt>();
    Engine::GameObject& cube = world.CreateGameObject("Cube");
    // Turned by 90 degrees, the cube has +x ahead of it. Movement along the world's z axis would
    // show that its heading was ignored. At speed 4 it covers 2 units in half a second.
    cube.transform().setEulerAngles({0, 90, 0});
    cube.AddComponent<CubeMove>().m_speed = 4;
    TestSupport::AdvanceSeconds(world, 0.5);
    const Engine::Vector3 facing = sign.transform().forward();
    EXPECT_NEAR(facing.x, 1, 1e-4);
    EXPECT_NEAR(facing.z, 0, 1e-4);
    EXPECT_NEAR(cube.transform().position().x, 4 * 0.5f, 0.1f);
    EXPECT_NEAR(cube.transform().position().z, 0, 1e-4);
}

TEST_F(VisualHelpersTest, TheLightbarShowsItsLightsAndSpinsItsRotorsOnlyWhileOn) {
    Engine::GameObject& bar = world.CreateGameObject("Bar");
    Engine::GameObject& light = world.CreateGameObject("Light", &bar.transform());
    Engine::GameObject& rotor = world.CreateGameObject("Rotor", &bar.transform());
    auto& demo = bar.AddComponent<LightbarDemo>();
    demo.lights = {&light};
    demo.rotor = {&rotor.transform()};
    // The light object is created active, so a frame with the bar off has to hide it.
    world.Frame(kFrame);
    EXPECT_FALSE(light.activeSelf());
    demo.Lightbar = true;
    TestSupport::AdvanceSeconds(world, 0.5);
    EXPECT_TRUE(light.activeSelf());
    EXPECT_TRUE(demo.lightOn);
    // 0.5 * 2 * 45 is 45 degrees in half a second, or 1.5 degrees a frame, so the tolerance of 1
    // is less than one frame's turn.
    EXPECT_NEAR(rotor.transform().localEulerAngles().y, 0.5f * 2 * 45, 1.0f);
    demo.Lightbar = false;
    world.Frame(kFrame);
    EXPECT_FALSE(light.activeSelf());
    EXPECT_FALSE(demo.lightOn);
}

TEST(AnimationEventRelay, TriggersTheBoundEventByIndexAndIgnoresOthers) {
    Engine::World world;
    auto& relay = world.CreateGameObject("Relay").AddComponent<AnimationEventRelay>();
    // The valid indices are 0 and 1, and only 1 gets a handler.
    relay.events.resize(2);
    int calls = 0;
    relay.events[1].AddUnowned([&] { ++calls; });
    relay.TriggerEvent(1);
    // Three calls that must do nothing: 0 is valid but has no handler, 2 is one past the end and
    // -1 is below the start. The count stays at the single call made for index 1.
    relay.TriggerEvent(0);
    relay.TriggerEvent(2);
    relay.TriggerEvent(-1);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace Kestro
