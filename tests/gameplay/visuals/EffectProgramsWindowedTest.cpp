// The game's camera effects drawn in a real window (see platform/render/WindowedRender.h).
#include "gameplay/visuals/Camera_GrayscaleDebug.h"
#include "gameplay/visuals/EffectPrograms.h"
#include "gameplay/visuals/OutlineEffect.h"
#include "platform/core/GameObject.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Material.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/WindowedRender.h"

#include <algorithm>

using namespace Engine;
using Engine::Testing::Pixel;

namespace {

// Adds the game's effect programs to the windowed render fixture, so that materials can be created
// from their shader names. A test passes Render a callback that adds effects to the scene's
// camera, then reads single pixels of the result with At.
class EffectProgramsWindowedTest : public Engine::Testing::WindowedRender {
protected:
    void SetUp() override {
        WindowedRender::SetUp();
        Kestro::RegisterEffectPrograms();
    }
};

TEST_F(EffectProgramsWindowedTest, GrayscaleDebuggerTurnsTheRedQuadGrey) {
    Render("render-grayscale", [](World& world) {
        ImageEffect& effect = world.Find("Main Camera")->AddComponent<ImageEffect>();
        effect.material = Shader::CreateMaterial(Kestro::Camera_GrayscaleDebug::kShader);
        effect.material->SetFloat("_Debug", 0);
    });
    const Pixel centre = At(270, 480);
    EXPECT_NEAR(centre.r, centre.g, 3);
    EXPECT_NEAR(centre.g, centre.b, 3);
    // A red weight of 0.299 gives 0.299 * 255, about 76. A weight of 0.2126 would give about 54
    // and fail.
    EXPECT_NEAR(centre.r, 76, 6); // the red quad's luminance
}

TEST_F(EffectProgramsWindowedTest, OutlineDarkensSilhouettesAndVignetteTheRim) {
    Render("render-outline-vignette", [](World& world) {
        GameObject& camera = *world.Find("Main Camera");
        ImageEffect& outline = camera.AddComponent<ImageEffect>();
        outline.material = Shader::CreateMaterial(Kestro::OutlineEffect::kShader);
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
    // High red with low green means the centre keeps the quad's colour, neither outlined nor
    // dimmed by the vignette.
    EXPECT_LT(centre.g, 60);
    // The red quad stands in front of the ice: its left edge (x = 220) gets a dark line.
    int darkest = 255;
    // Takes the darkest of 17 pixels, 8 on either side of the edge, so the test does not depend on
    // exactly where the line falls.
    for (int x = 212; x <= 228; ++x)
        darkest = std::min(darkest, At(x, 480).r + At(x, 480).g + At(x, 480).b);
    EXPECT_LT(darkest, 120);
    // Both pixels lie on row 700 and differ only in their distance from the side, where the
    // channel sum must drop by more than 100 out of 765.
    const Pixel corner = At(2, 700), middle = At(270, 700);
    EXPECT_LT(corner.r + corner.g + corner.b, middle.r + middle.g + middle.b - 100)
        << "the vignette darkens the rim";
}

} // namespace
