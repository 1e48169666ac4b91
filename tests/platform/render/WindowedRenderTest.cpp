// Draws the test scene in a real window and checks pixels of the screenshot. Needs a display, so it
// runs only when FROSTSHOT_WINDOW_TESTS is set (scripts/smoke-window does, under xvfb-run).
#include "RenderTestScene.h"
#include "platform/app/App.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Material.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/storage/TempDirectory.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <stb_image.h>

using namespace Engine;

namespace {

struct Pixel {
    int r, g, b;
};

class WindowedRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("FROSTSHOT_WINDOW_TESTS"))
            GTEST_SKIP() << "needs a display; set FROSTSHOT_WINDOW_TESTS";
        const char* kept = std::getenv("FROSTSHOT_SCREENSHOT_DIR");
        if (!kept) m_temporary.emplace();
        m_dir = kept ? std::filesystem::path(kept) : m_temporary->path();
        std::filesystem::create_directories(m_dir);
    }

    void Load(const std::string& file) {
        int channels = 0;
        stbi_uc* data = stbi_load(file.c_str(), &m_width, &m_height, &channels, 3);
        ASSERT_NE(data, nullptr) << "no picture at " << file;
        m_pixels.assign(data, data + static_cast<std::size_t>(m_width) * m_height * 3);
        stbi_image_free(data);
    }

    // Runs a few frames of the test scene (plus `extra`) and loads the last one.
    void Render(const std::string& name, const std::function<void(World&)>& extra = {}) {
        AppOptions options;
        options.frames = 3;
        options.unthrottled = true;
        options.dataDir = (m_dir / "data").string();
        options.screenshot = (m_dir / (name + ".png")).string();
        App app(options);
        app.Start([&](World& world, const AppOptions&) {
            world.SetBuildScenes({{"render", [&](World& w) {
                                       RenderTestScene::Build(w);
                                       if (extra) extra(w);
                                   }}});
        });
        while (app.Step()) {
        }
        app.Finish();
        Load(options.screenshot);
    }

    // x from the left, y from the top.
    Pixel At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * m_width + x) * 3;
        return {m_pixels[i], m_pixels[i + 1], m_pixels[i + 2]};
    }

    std::optional<TempDirectory> m_temporary;
    std::filesystem::path m_dir;
    int m_width = 0, m_height = 0;
    std::vector<unsigned char> m_pixels;
};

TEST_F(WindowedRenderTest, SceneShowsTheCentreQuadTheSkyAndTheClippedPanel) {
    Render("render-scene");
    ASSERT_EQ(m_width, 540);
    ASSERT_EQ(m_height, 960);
    const Pixel centre = At(270, 480);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 60);
    EXPECT_LT(centre.b, 60);
    const Pixel keptPanel = At(70, 70), clippedPanel = At(170, 70);
    EXPECT_GT(keptPanel.g, 200);
    EXPECT_LT(keptPanel.r, 60);
    EXPECT_FALSE(clippedPanel.g > 200 && clippedPanel.r < 60) << "the clip rectangle let the panel through";
    const Pixel sky = At(400, 10);
    EXPECT_GT(sky.b, sky.r) << "the top of the view should be sky blue";
}

TEST_F(WindowedRenderTest, GrayscaleDebuggerTurnsTheRedQuadGrey) {
    Render("render-grayscale", [](World& world) {
        ImageEffect& effect = world.Find("Main Camera")->AddComponent<ImageEffect>();
        effect.material = Shader::CreateMaterial("Hidden/GrayscaleDebugger");
        effect.material->SetFloat("_Debug", 0);
    });
    const Pixel centre = At(270, 480);
    EXPECT_NEAR(centre.r, centre.g, 3);
    EXPECT_NEAR(centre.g, centre.b, 3);
    EXPECT_NEAR(centre.r, 76, 6); // the red quad's luminance
}

TEST_F(WindowedRenderTest, AnEffectOnAnOverlayCameraKeepsWhatTheCamerasBeforeItDrew) {
    Render("render-overlay-effect", [](World& world) {
        GameObject& overlay = world.CreateGameObject("Overlay Camera");
        overlay.transform().setPosition({0, 3, -8});
        Camera& camera = overlay.AddComponent<Camera>();
        camera.depth = 1;
        camera.clearToSky = false;
        camera.backgroundColor = Color::Clear();
        camera.cullingMask = LayerMask::Nothing();
        ImageEffect& effect = overlay.AddComponent<ImageEffect>();
        effect.material = Shader::CreateMaterial("Hidden/GrayscaleDebugger");
    });
    const Pixel centre = At(270, 480);
    EXPECT_NEAR(centre.r, 76, 6) << "the red quad, greyed by the overlay's effect";
    EXPECT_NEAR(centre.g, centre.r, 3);
}

TEST_F(WindowedRenderTest, ARenderTextureCameraFeedsATexturedPanel) {
    Render("render-texture", [](World& world) {
        const Vector3 marker(0, 1, 0), towardsMain = glm::normalize(Vector3(0, 3, -8) - marker);
        GameObject& preview = world.CreateGameObject("Preview Camera");
        preview.transform().setPosition(marker + towardsMain * 0.6f);
        preview.transform().LookAt(marker);
        Camera& camera = preview.AddComponent<Camera>();
        camera.depth = -1;
        camera.targetTexture = std::make_shared<RenderTexture>(64, 64);
        world.Service<Renderer>().AddUISource([&world, rt = camera.targetTexture](OverlayDrawList& list) {
            const float h = static_cast<float>(world.screenHeight());
            const Color white = Color::White();
            const OverlayVertex corners[4] = {{{420, h - 120}, {0, 0}, white},
                                              {{420, h - 20}, {0, 1}, white},
                                              {{520, h - 20}, {1, 1}, white},
                                              {{520, h - 120}, {1, 0}, white}};
            list.AddQuad(corners, rt->colorTexture().get(), {});
        });
    });
    const Pixel panel = At(470, 70);
    EXPECT_GT(panel.r, 200) << "the preview camera sees the red quad up close";
    EXPECT_LT(panel.g, 60);
}

TEST_F(WindowedRenderTest, OutlineDarkensSilhouettesAndVignetteTheRim) {
    Render("render-outline-vignette", [](World& world) {
        GameObject& camera = *world.Find("Main Camera");
        ImageEffect& outline = camera.AddComponent<ImageEffect>();
        outline.material = Shader::CreateMaterial("Hidden/OutlineDepth");
        outline.material->SetFloat("_Width", 16);
        outline.material->SetFloat("_DepthThreshold", 1);
        outline.material->SetFloat("_ThresholdScale", 4);
        outline.material->SetColor("_Color", Color(0, 0, 0, 1));
        camera.AddComponent<PostProcessLayer>();
        PostProcessVolume& volume = world.CreateGameObject("Volume").AddComponent<PostProcessVolume>();
        volume.settings.vignette = true;
        volume.settings.vignetteIntensity = 0.5f;
    });
    const Pixel centre = At(270, 480);
    EXPECT_GT(centre.r, 200) << "inside a surface nothing changes";
    EXPECT_LT(centre.g, 60);
    // The red quad stands in front of the ice: its left edge (x = 220) gets a dark line.
    int darkest = 255;
    for (int x = 212; x <= 228; ++x)
        darkest = std::min(darkest, At(x, 480).r + At(x, 480).g + At(x, 480).b);
    EXPECT_LT(darkest, 120);
    const Pixel corner = At(2, 700), middle = At(270, 700);
    EXPECT_LT(corner.r + corner.g + corner.b, middle.r + middle.g + middle.b - 100)
        << "the vignette darkens the rim";
}

TEST_F(WindowedRenderTest, TheGamesScreenshotIsAPictureOfTheWholeWindowAndNotBlank) {
    const char* file = std::getenv("FROSTSHOT_GAME_SCREENSHOT");
    if (!file) GTEST_SKIP() << "set FROSTSHOT_GAME_SCREENSHOT to a --screenshot file of the game";
    Load(file);
    EXPECT_EQ(m_width, 540);
    EXPECT_EQ(m_height, 960);
    std::set<int> colours;
    for (std::size_t i = 0; i + 2 < m_pixels.size(); i += 3 * 97)
        colours.insert(m_pixels[i] << 16 | m_pixels[i + 1] << 8 | m_pixels[i + 2]);
    EXPECT_GT(colours.size(), 16u) << "the game's last frame is blank";
}

} // namespace
