// Draws the test scene in a real window and checks pixels of the screenshot (see WindowedRender.h).
#include "WindowedRender.h"

#include "RenderTestScene.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

#include <cstdlib>
#include <set>

using namespace Engine;
using Engine::Testing::Pixel;

namespace {

// A full-screen effect of the tests' own: the picture in grey by luminance.
constexpr const char* kGreyBody = R"(
in vec2 vUV;
uniform sampler2D uSource;
out vec4 fragColor;
void main() {
    float luminance = dot(texture(uSource, vUV).rgb, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(vec3(luminance), 1.0);
}
)";

class WindowedRenderTest : public Engine::Testing::WindowedRender {
protected:
    // The effect is registered before the test body, since the scene callbacks that run inside
    // Render look it up by name. A skip in the base SetUp returns only from there, so this also
    // runs for skipped tests.
    void SetUp() override {
        WindowedRender::SetUp();
        Shader::RegisterEffect("Test/Grey", kGreyBody);
    }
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
    // Only the panel's own green is ruled out here; whatever the scene shows behind the clipped
    // part is accepted.
    EXPECT_FALSE(clippedPanel.g > 200 && clippedPanel.r < 60) << "the clip rectangle let the panel through";
    const Pixel sky = At(400, 10);
    EXPECT_GT(sky.b, sky.r) << "the top of the view should be sky blue";
}

TEST_F(WindowedRenderTest, ARegisteredEffectTurnsTheRedQuadGrey) {
    Render("render-registered-effect", [](World& world) {
        ImageEffect& effect = world.Find("Main Camera")->AddComponent<ImageEffect>();
        effect.material = Shader::CreateMaterial("Test/Grey");
    });
    const Pixel centre = At(270, 480);
    EXPECT_NEAR(centre.r, centre.g, 3);
    EXPECT_NEAR(centre.g, centre.b, 3);
    // Full red gives 0.299 * 255, about 76; the margin leaves room for a quad that isn't pure red
    // and for rounding.
    EXPECT_NEAR(centre.r, 76, 6); // the red quad's luminance
}

// The overlay camera's mask is empty, so it adds no objects and its effect has only the earlier
// picture to work on. Had that picture been lost, the centre would not come out at the red quad's
// grey of 76.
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
        effect.material = Shader::CreateMaterial("Test/Grey");
    });
    const Pixel centre = At(270, 480);
    EXPECT_NEAR(centre.r, 76, 6) << "the red quad, greyed by the overlay's effect";
    EXPECT_NEAR(centre.g, centre.r, 3);
}

TEST_F(WindowedRenderTest, TheFullPictureHasSmoothEdges) {
    Render("render-smooth-edges", [](World& world) {
        GameObject& tilted = world.CreateGameObject("Tilted");
        tilted.transform().setPosition({0, 1, -0.5f});
        // The tilt makes the edges cross the pixel grid at a slant; upright ones could fall
        // exactly between two columns and leave no pixel partly covered.
        tilted.transform().setLocalEulerAngles({0, 0, 30});
        tilted.transform().setLocalScale(Vector3(0.5f));
        auto material = std::make_shared<Material>("Unlit");
        tilted.AddComponent<MeshRenderer>(RenderTestScene::Quad(), material).material->doubleSided = true;
    });
    // Across the white square's slanted edges over the red quad, some pixels are partly covered.
    int blended = 0;
    for (int x = 180; x < 360; ++x) {
        const Pixel p = At(x, 480);
        // Red and white both have a high r, so only g tells them apart: low on the quad, near 255
        // on the square. A value between the two is a blend, and r > 200 keeps out mixes with
        // darker surroundings.
        if (p.r > 200 && p.g > 40 && p.g < 215) ++blended;
    }
    // The row enters the square through one edge and leaves it through another, so one blended
    // pixel at each is enough.
    EXPECT_GE(blended, 2) << "the edges are hard steps";
}

// The window has no depth buffer of its own, so every size of the picture is made off it and stretched.
TEST_F(WindowedRenderTest, AtEverySizeThePictureKeepsItsDepthOrderAndCoversTheWindow) {
    // 1.0 is passed as a scale too, which is not the same as passing none: Render then asks for a
    // scaled picture at full size. Each round runs a new app and replaces the pixels, and the
    // scale in the name keeps the screenshots apart.
    for (const float scale : {0.5f, 0.7f, 0.85f, 1.f}) {
        SCOPED_TRACE(scale);
        Render(
            "render-scale-" + std::to_string(scale),
            [](World& world) {
                // Drawn before the red quad behind it, the nearer one first: only depth keeps it in front.
                GameObject& near = world.CreateGameObject("Near");
                // Four fifths of the way from (0, 3, -8) to (0, 1, 0): y = 3 - 0.8 * 2 = 1.4 and z
                // = -8 + 0.8 * 8 = -1.6. Both quads therefore meet at the centre pixel, where the
                // depth order shows.
                near.transform().setPosition({0, 1.4f, -1.6f}); // on the line from the camera to the red quad
                near.transform().setForward(Vector3(0, 3, -8) - Vector3(0, 1, 0));
                near.transform().setLocalScale(Vector3(0.3f));
                auto material = std::make_shared<Material>("Unlit");
                material->color = Color(0, 1, 0);
                material->doubleSided = true;
                near.AddComponent<MeshRenderer>(RenderTestScene::Quad(), material);
            },
            scale);
        // The second point lies 80 pixels to the right, past the small near quad but still on the
        // red one, so it proves that the red quad was drawn at all.
        const Pixel centre = At(270, 480), aside = At(270 + 80, 480);
        EXPECT_GT(centre.g, 200) << "the near quad is hidden by the one behind it";
        EXPECT_LT(centre.r, 60);
        EXPECT_GT(aside.r, 200) << "the red quad beside the near one";
        // These points lie on the window's border, where a picture that wasn't stretched would
        // fall short: at 0.7 it measures only 378 by 672 of the 540 by 960 pixels.
        for (const auto& [x, y] : {std::pair{539, 0}, {0, 959}, {539, 959}, {270, 0}}) {
            const Pixel corner = At(x, y);
            EXPECT_GT(corner.r + corner.g + corner.b, 60)
                << "the picture leaves the window black at " << x << ", " << y;
        }
        const Pixel panel = At(70, 70);
        EXPECT_GT(panel.g, 200) << "the UI is drawn over the stretched picture";
    }
}

// A smaller picture may be shown a frame late; never one from before a frame the UI covered whole.
TEST_F(WindowedRenderTest, TheFirstPictureAfterACoveredFrameIsOfThatFrame) {
    // The third frame is the covered one, so a fourth is needed for the screenshot to show the
    // first picture after it.
    m_frames = 4;
    Render(
        "render-after-cover",
        [](World& world) {
            Material& centre = *world.Find("CenterMarker")->GetComponent<MeshRenderer>()->material;
            world.Service<Renderer>().AddUISource(
                [&world, &centre, frame = 0](OverlayDrawList& list) mutable {
                    // The counter belongs to the lambda and goes up with each call; on calls other
                    // than the third the source adds nothing, leaving the scene in view.
                    if (++frame != 3) return;
                    // The colour dates the picture: red at the centre means it was made before the
                    // cover, green after it.
                    centre.color = Color(0, 1, 0); // changed under the cover
                    const float w = static_cast<float>(world.screenWidth()),
                                h = static_cast<float>(world.screenHeight());
                    const Color black = Color::Black();
                    // The corners span the screen from (0, 0) to (w, h), so the black quad leaves
                    // none of the scene visible.
                    const OverlayVertex corners[4] = {{{0, 0}, {0, 0}, black},
                                                      {{0, h}, {0, 1}, black},
                                                      {{w, h}, {1, 1}, black},
                                                      {{w, 0}, {1, 0}, black}};
                    list.CoverTheScreen();
                    list.AddQuad(corners, nullptr, {});
                });
        },
        0.7f);
    const Pixel centre = At(270, 480);
    EXPECT_GT(centre.g, 200) << "the picture from before the cover is shown";
    EXPECT_LT(centre.r, 60);
}

TEST_F(WindowedRenderTest, ARenderTextureCameraFeedsATexturedPanel) {
    Render("render-texture", [](World& world) {
        const Vector3 marker(0, 1, 0), towardsMain = glm::normalize(Vector3(0, 3, -8) - marker);
        GameObject& preview = world.CreateGameObject("Preview Camera");
        // The camera sits 0.6 units from the marker on the line towards (0, 3, -8), so it sees the
        // red quad from the main view's side and close enough to fill the middle of its texture.
        preview.transform().setPosition(marker + towardsMain * 0.6f);
        preview.transform().LookAt(marker);
        Camera& camera = preview.AddComponent<Camera>();
        camera.depth = -1;
        camera.targetTexture = std::make_shared<RenderTexture>(64, 64);
        // The lambda holds its own share of the texture, which keeps it alive for as long as the
        // source may draw it.
        world.Service<Renderer>().AddUISource([&world, rt = camera.targetTexture](OverlayDrawList& list) {
            const float h = static_cast<float>(world.screenHeight());
            const Color white = Color::White();
            // UI heights count up from the bottom while At counts down from the top. With h = 960
            // the panel spans 840 to 940, which is 20 to 120 from the top, so (470, 70) is its
            // middle.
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

// Nothing is rendered here: the picture comes from an earlier run of the game, and only its size
// and variety of colours are checked.
TEST_F(WindowedRenderTest, TheGamesScreenshotIsAPictureOfTheWholeWindowAndNotBlank) {
    const char* file = std::getenv("FROSTSHOT_GAME_SCREENSHOT");
    if (!file) GTEST_SKIP() << "set FROSTSHOT_GAME_SCREENSHOT to a --screenshot file of the game";
    Load(file);
    EXPECT_EQ(m_width, 540);
    EXPECT_EQ(m_height, 960);
    std::set<int> colours;
    // Takes every 97th pixel; the step is a multiple of 3, so i stays on a red byte. As 97 and the
    // width of 540 share no factor, the samples wander over the columns instead of staying in a
    // few. Writing the bound as i + 2 also keeps it right for an empty picture.
    for (std::size_t i = 0; i + 2 < m_pixels.size(); i += 3 * 97)
        colours.insert(m_pixels[i] << 16 | m_pixels[i + 1] << 8 | m_pixels[i + 2]);
    // A picture of one flat colour would give a set of size 1, however many pixels were sampled.
    EXPECT_GT(colours.size(), 16u) << "the game's last frame is blank";
}

} // namespace
