#include "content/MainScene.h"

#include "content/GhostRehearsal.h"
#include "content/Look.h"
#include "content/Prefabs.h"
#include "content/UiRoot.h"
#include "content/UiStyle.h"
#include "content/look/ThemeAtmosphere.h"
#include "content/screens/GamePanelBuilder.h"
#include "content/screens/MainPanelBuilder.h"
#include "content/screens/Screens.h"
#include "core/GameLayers.h"
#include "core/MainSceneManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/audio/GameSounds.h"
#include "gameplay/duel/Duel.h"
#include "gameplay/effects/FXManager.h"
#include "gameplay/effects/KestroCamera.h"
#include "gameplay/effects/ScreenShakeHelper.h"
#include "gameplay/effects/ThemeManager.h"
#include "gameplay/effects/WinMoment.h"
#include "gameplay/input/InputManager.h"
#include "gameplay/input/SlideArea.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UnicodeText.h"
#include "ui/framework/LaunchGameFade.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/level/LeaveGamePopup.h"
#include "ui/level/NicknameGenerator.h"
#include "ui/meta/MainPanel.h"

#include <cstdlib>
#include <string_view>

namespace Kestro::Content {

namespace {

// Above every screen and popup, so the fade covers them all.
constexpr int kFadeCanvasSortOrder = 1000;
const Engine::Color kFadeClearColor{1, 1, 1, 0};
const Engine::Color kFadeCoverColor{1, 1, 1, 1};
// Above the fade too: nothing shows before the first level is there.
constexpr int kLaunchCoverSortOrder = 1100;

void BuildCameraRig(Engine::World& world) {
    Engine::GameObject& rig = BuildViewCamera(world);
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

// A switch for measuring what the ghost costs, not for players: FROSTSHOT_DUEL=unseen plays the duel
// without drawing the ghost, FROSTSHOT_DUEL=off rehearses no ghost at all (no ghost, no scores; the
// opponent is still drawn, so the game's random draws stay the same).
std::string_view DuelSwitch() {
    const char* setting = std::getenv("FROSTSHOT_DUEL");
    return setting ? setting : "";
}

// The ghost opponent of every level: rehearsed in a world of its own, drawn see-through.
void BuildDuel(Engine::World& world) {
    auto& duel = world.CreateGameObject("Duel").AddComponent<Duel>();
    const std::string_view setting = DuelSwitch();
    if (setting != "off") duel.m_rehearse = RehearseGhostRun;
    if (setting != "unseen") duel.m_ghostCarTemplate = GhostCarPrefab();
    duel.m_drawNickname = [] {
        return Engine::Utf8::ToUpper(Scene::MainScene::UI::NicknameGenerator::GetRandomNickname());
    };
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

} // namespace

Engine::GameObject& BuildViewCamera(Engine::World& world) {
    Engine::GameObject& rig = world.CreateGameObject("MainCamera");
    rig.setTag("MainCamera");
    rig.transform().setPosition({0, 6, -10});
    auto& camera = rig.AddComponent<Engine::Camera>();
    // The shop's preview has its own camera; the world's never shows it.
    camera.cullingMask.value &= ~Engine::LayerMask::Only(Layers::Shop).value;
    camera.orthographicSize = kSlideUnitsPerHalfScreen;
    camera.farClipPlane = 600;
    rig.AddComponent<Engine::CameraBrain>();
    return rig;
}

InputControllers::SlideArea& BuildInput(Engine::World& world) {
    Engine::GameObject& canvasObject = world.CreateGameObject("InputCanvas");
    auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
    canvas.setSortOrder(-10); // under every screen, so buttons take their touches first
    Engine::GameObject& areaObject = world.CreateGameObject("SlideArea", &canvasObject.transform());
    Engine::RectTransform::Ensure(areaObject).Stretch();
    auto& area = areaObject.AddComponent<InputControllers::SlideArea>();
    area.setColor(Engine::Color::Clear());
    Engine::GameObject& managerObject = world.CreateGameObject("InputManager");
    managerObject.AddComponent<InputControllers::InputManager>().m_slideArea = &area;
    return area;
}

namespace {

// The main scene's manager opens the main panel once the configuration is ready; leaving the root
// panel asks through the leave-game popup.
void BuildSceneManager(Engine::World& world, const UiRoot& ui) {
    ui.manager->SetMainPanelClass(typeid(Scene::MainScene::UI::MainPanel));
    ui.manager->SetLeaveGamePopupClass(typeid(Scene::MainScene::UI::LeaveGamePopup));
    world.CreateGameObject("MainSceneManager")
        .AddComponent<Scene::MainSceneManager>()
        .SetUIManager(ui.manager);
}

// The first frames show this cover, which fades away once the first level has loaded.
void BuildLaunchCover(Engine::World& world) {
    world.BeginBatch();
    Engine::GameObject& canvasObject = world.CreateGameObject("LaunchCanvas");
    canvasObject.AddComponent<Engine::Canvas>().setSortOrder(kLaunchCoverSortOrder);
    Engine::GameObject& coverObject = world.CreateGameObject("LaunchCover", &canvasObject.transform());
    Engine::RectTransform::Ensure(coverObject).Stretch();
    auto& cover = coverObject.AddComponent<Engine::Image>();
    cover.setColor(kLaunchCoverColor);
    auto& fade = canvasObject.AddComponent<UI::LaunchGameFade>();
    fade.m_img = &cover;
    fade.m_liftOn = &GameManager::onLevelLoaded.In(world);
    world.EndBatch();
}

} // namespace

void BuildMainScene(Engine::World& world) {
    BuildCameraRig(world);
    BuildFeedback(world);
    BuildLaunchCover(world);
    world.CreateGameObject("ThemeManager").AddComponent<ThemeManager>().m_skyboxResolver = ThemeSky;
    // Before the screens, which subscribe later: the duel is decided before they show its result.
    BuildDuel(world);
    // One creation batch, so the UI manager finds every screen when it registers its elements.
    world.BeginBatch();
    const UiRoot ui = BuildUiRoot(world);
    BuildScreens(world, ui);
    BuildSceneManager(world, ui);
    world.EndBatch();
    InputControllers::SlideArea& slideArea = BuildInput(world);
    ConnectMainPanelSlideArea(ui, slideArea);
    ConnectGamePanelSlideArea(ui, slideArea);
    Look::BuildSunlight(world);
    BuildAtmosphere(world);
    world.CreateGameObject("GameSounds").AddComponent<GameSounds>();
    world.CreateGameObject("WinMoment").AddComponent<WinMoment>();
    world.CreateGameObject("GameManager").AddComponent<GameManager>();
}

} // namespace Kestro::Content
