#include "content/MainScene.h"

#include "content/Look.h"
#include "content/Prefabs.h"
#include "content/UiRoot.h"
#include "content/UiStyle.h"
#include "content/screens/Screens.h"
#include "gameplay/GameManager.h"
#include "gameplay/audio/GameSounds.h"
#include "gameplay/effects/FXManager.h"
#include "gameplay/effects/KestroCamera.h"
#include "gameplay/effects/ScreenShakeHelper.h"
#include "gameplay/effects/ThemeManager.h"
#include "gameplay/flow/LevelFlowStandIn.h"
#include "gameplay/input/InputManager.h"
#include "gameplay/input/SlideArea.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Kestro::Content {

namespace {

// The main camera's orthographic size sets how far a slide of the finger steers: a slide of the full
// screen height is twice this many world units.
constexpr float kSlideUnitsPerHalfScreen = 20;
// Above every screen and popup, so the fade covers them all.
constexpr int kFadeCanvasSortOrder = 1000;
const Engine::Color kFadeClearColor{1, 1, 1, 0};
const Engine::Color kFadeCoverColor{1, 1, 1, 1};

void BuildCameraRig(Engine::World& world) {
    Engine::GameObject& rig = world.CreateGameObject("MainCamera");
    rig.setTag("MainCamera");
    rig.transform().setPosition({0, 6, -10});
    auto& camera = rig.AddComponent<Engine::Camera>();
    camera.orthographicSize = kSlideUnitsPerHalfScreen;
    camera.farClipPlane = 600;
    rig.AddComponent<Engine::CameraBrain>();
    rig.AddComponent<Helpers::ScreenShakeHelper>();
    // The clouds turn with the camera so the sky reads as far away.
    auto& kestroCamera = rig.AddComponent<Helpers::KestroCamera>();
    kestroCamera.m_offsetSkyboxTexture = true;
    // A crisper grade and a soft rim, switched on or off by the configuration at the first frame.
    kestroCamera.m_postProcessingLayer = &rig.AddComponent<Engine::PostProcessLayer>();
    auto& volume = world.CreateGameObject("PostProcessVolume").AddComponent<Engine::PostProcessVolume>();
    volume.settings.saturation = 1.12f;
    volume.settings.contrast = 1.05f;
    volume.settings.vignette = true;
    volume.settings.vignetteIntensity = 0.25f;
    kestroCamera.m_postProcessingVolume = &volume;
}

void BuildFeedback(Engine::World& world) {
    Engine::GameObject& canvasObject = world.CreateGameObject("FadeCanvas");
    canvasObject.AddComponent<Engine::Canvas>().setSortOrder(kFadeCanvasSortOrder);
    Engine::GameObject& fadeObject = world.CreateGameObject("FadeImage", &canvasObject.transform());
    Engine::RectTransform::Ensure(fadeObject).Stretch();
    // It takes touches while it is up, so nothing is pressed under a covered screen.
    auto& fadeImage = fadeObject.AddComponent<Engine::Image>();
    auto& manager = world.CreateGameObject("FXManager")
                        .AddComponent<FXManager>(&fadeImage, std::vector{kFadeClearColor, kFadeCoverColor});
    manager.m_screenShakeHelper = Helpers::ScreenShakeHelper::Instance();
    manager.m_confettiPSTemplate = ConfettiPrefab();
}

void BuildInput(Engine::World& world) {
    Engine::GameObject& canvasObject = world.CreateGameObject("InputCanvas");
    auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
    canvas.setSortOrder(-10); // under every screen, so buttons take their touches first
    Engine::GameObject& areaObject = world.CreateGameObject("SlideArea", &canvasObject.transform());
    Engine::RectTransform::Ensure(areaObject).Stretch();
    auto& area = areaObject.AddComponent<InputControllers::SlideArea>();
    area.setColor(Engine::Color::Clear());
    Engine::GameObject& managerObject = world.CreateGameObject("InputManager");
    managerObject.AddComponent<InputControllers::InputManager>().m_slideArea = &area;
}

// Until the menus and result screens exist, a tap starts and continues levels, under a hint.
void BuildLevelFlow(Engine::World& world, const UiRoot& ui) {
    Engine::Text& hint = UiStyle::AddLabel(world, *ui.panelLayer, "TapHint", "TAP TO PLAY", 72,
                                           Engine::TextAnchor::MiddleCenter);
    auto& rect = *hint.gameObject().GetComponent<Engine::RectTransform>();
    rect.setAnchors({0, 0.6f}, {1, 0.68f}); // above the car and the aiming arrow
    rect.setSizeDelta({0, 0});
    hint.gameObject().SetActive(false);
    world.CreateGameObject("LevelFlow").AddComponent<LevelFlowStandIn>().m_hint = &hint;
}

} // namespace

void BuildMainScene(Engine::World& world) {
    BuildCameraRig(world);
    BuildFeedback(world);
    world.CreateGameObject("ThemeManager").AddComponent<ThemeManager>();
    // One creation batch, so the UI manager finds every screen when it registers its elements.
    world.BeginBatch();
    const UiRoot ui = BuildUiRoot(world);
    BuildScreens(world, ui);
    world.EndBatch();
    BuildInput(world);
    BuildLevelFlow(world, ui);
    Look::BuildSunlight(world);
    world.CreateGameObject("GameSounds").AddComponent<GameSounds>();
    world.CreateGameObject("GameManager").AddComponent<GameManager>();
}

} // namespace Kestro::Content
