/*
 * Checks what the renderer would draw without a GPU: a RecordingBackend keeps the camera passes,
 * lighting and UI batch count of a frame, and the tests compare them and the renderer's own
 * statistics with the scene they built. World::Frame drives it all, so a change to the scene shows
 * in the records after the next frame, and the start of a drawn frame empties the lists. The
 * fixture owns the world, and the world's Renderer service owns the backend. Tests outside the
 * fixture cover shaders, textures, line sampling, UI batches and covers, and frames without a
 * backend.
 */
#include "platform/render/Renderer.h"

#include "RenderTestScene.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/SkyMaterial.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiTestScene.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using namespace Engine;
using Names = std::vector<std::string>;

namespace {

// These must match the order of the names given to Layers::SetNames in the first test, where
// "Overlay" is at index 1, "Subject" at 2 and "Hidden" at 3.
constexpr int kOverlayLayer = 1, kSubjectLayer = 2, kHiddenLayer = 3;

// Keeps the passes of the last frame so tests can read what would have been drawn.
class RecordingBackend : public RenderBackend {
public:
    // Empties the lists, so the tests read one frame at a time. A reference into passes must not
    // be used after the next frame; tests fetch the pass again with at(0).
    void BeginFrame(int, int) override { passes.clear(), rehearsed.clear(), uiBatches = 0; }
    // Copies the pass, but items in it still point to their renderers, so the scene must be alive
    // when a test follows item.source. The lighting kept is that of the last camera drawn.
    void DrawCamera(const CameraPass& pass, const LightingState& l) override {
        passes.push_back(pass);
        lighting = l;
    }
    void RehearseCamera(const CameraPass& pass, const LightingState&) override { rehearsed.push_back(pass); }
    void DrawUI(const OverlayDrawList& list, int, int) override {
        uiBatches = static_cast<int>(list.batches().size());
    }
    void EndFrame() override {}
    std::vector<CameraPass> passes;
    std::vector<CameraPass> rehearsed; // unseen under a cover
    LightingState lighting;
    int uiBatches = 0;
};

class RendererTest : public ::testing::Test {
protected:
    // The raw pointer is taken before the move hands the backend to the renderer. It stays good
    // for as long as the renderer keeps this backend, so a test that installed another would have
    // to stop using it.
    RendererTest() {
        auto backend = std::make_unique<RecordingBackend>();
        recorded = backend.get();
        renderer().SetBackend(std::move(backend));
        renderer().KeepDrawLists(true);
    }
    Renderer& renderer() { return world.Service<Renderer>(); }
    void Frame() { world.Frame(1.0 / 60); }

    // Sets the camera back to z = -10, from where it looks along +z, so objects placed around the
    // origin are in view.
    Camera& AddCamera(const std::string& name, float depth, LayerMask mask = LayerMask::Everything()) {
        GameObject& object = world.CreateGameObject(name);
        object.transform().setPosition({0, 0, -10});
        Camera& camera = object.AddComponent<Camera>();
        camera.depth = depth;
        camera.cullingMask = mask;
        return camera;
    }
    // Each cube gets a mesh and a material of its own, so a test can change one cube's look
    // without touching the others.
    GameObject& AddCube(const std::string& name, const Vector3& at, int layer = Layers::Default) {
        GameObject& object = world.CreateGameObject(name);
        object.setLayer(layer);
        object.transform().setPosition(at);
        object.AddComponent<MeshRenderer>(RenderTestScene::Cube(), std::make_shared<Material>("Lit"));
        return object;
    }

    World world;
    RecordingBackend* recorded = nullptr;
};

TEST_F(RendererTest, CamerasDrawInDepthOrderAndSeeOnlyTheirLayers) {
    // The names come first, because GetMask below looks the layers up by name.
    Layers::SetNames({"Default", "Overlay", "Subject", "Hidden"});
    AddCamera("ui", 5, LayerMask::Only(kOverlayLayer));
    AddCamera("main", 0, LayerMask::GetMask({"Default", "Subject"}));
    AddCamera("back", -2, LayerMask::Nothing());
    AddCube("car", {0, 0, 0}, kSubjectLayer);
    AddCube("ice", {1, 0, 0});
    AddCube("badge", {0, 1, 0}, kOverlayLayer);
    AddCube("hidden", {0, -1, 0}, kHiddenLayer);
    Frame();
    const RenderStats& stats = renderer().lastFrame();
    // The order follows depth, -2, 0 and 5, not the order of creation. The camera that sees no
    // layer keeps its place in the list with nothing drawn, so the indices below line up with the
    // cameras.
    EXPECT_EQ(stats.cameraOrder, (Names{"back", "main", "ui"}));
    ASSERT_EQ(stats.drawnPerCamera.size(), 3u);
    EXPECT_TRUE(stats.drawnPerCamera[0].empty());
    Names main = stats.drawnPerCamera[1];
    // Sorted so that the check does not depend on the order in which opaque items are drawn.
    std::sort(main.begin(), main.end());
    EXPECT_EQ(main, (Names{"car", "ice"}));
    EXPECT_EQ(stats.drawnPerCamera[2], (Names{"badge"}));
    // The car, the ice and the badge, one camera each; the fourth cube is on a layer that no
    // camera's mask includes.
    EXPECT_EQ(stats.meshDraws, 3);
}

TEST_F(RendererTest, OnlyEnabledRenderersOfActiveObjectsInsideTheViewAreDrawn) {
    AddCamera("main", 0);
    AddCube("shown", {0, 0, 0});
    GameObject& inactive = AddCube("inactive", {0, 0, 0});
    inactive.SetActive(false);
    AddCube("disabled", {0, 0, 0}).GetComponent<MeshRenderer>()->setEnabled(false);
    // The camera stands at z = -10 and looks along +z, so a cube at -30 is behind it.
    AddCube("behind", {0, 0, -30});
    GameObject& doomed = AddCube("destroyed", {0, 0, 0});
    Destroy(doomed);
    Frame(); // the destruction happens at the end of this frame
    Frame();
    EXPECT_EQ(renderer().lastFrame().drawnPerCamera.at(0), (Names{"shown"}));
    inactive.SetActive(true);
    Frame();
    // The cube switched on again joins the one always shown. The disabled renderer and the cube
    // behind the camera must stay out.
    EXPECT_EQ(renderer().lastFrame().drawnPerCamera.at(0).size(), 2u);
}

TEST_F(RendererTest, BlendedItemsGoBackToFrontAfterTheOpaqueOnes) {
    AddCamera("main", 0);
    AddCube("solid", {0, 0, 5});
    // Added in an order that is neither front to back nor back to front, so only real sorting
    // gives the expected list. The distances from the camera are 10, 18 and 14, and the alpha of
    // 0.5 is what moves these cubes out of the opaque list.
    for (auto [name, z] : {std::pair{"near", 0.f}, {"far", 8.f}, {"middle", 4.f}}) {
        auto glass = std::make_shared<Material>("Unlit");
        glass->color = Color(1, 1, 1, 0.5f);
        AddCube(name, {0, 0, z}).GetComponent<MeshRenderer>()->material = glass;
    }
    Frame();
    const CameraPass& pass = recorded->passes.at(0);
    ASSERT_EQ(pass.opaque.size(), 1u);
    Names order;
    for (const DrawItem& item : pass.transparent)
        order.push_back(item.source->name());
    EXPECT_EQ(order, (Names{"far", "middle", "near"}));
}

TEST_F(RendererTest, SkyFogAndTheBrightestLightReachTheBackend) {
    Camera& camera = AddCamera("main", 0);
    Camera& plain = AddCamera("plain", 1);
    plain.clearToSky = false;
    Camera& overlay = AddCamera("overlay", 2);
    overlay.clearToSky = false;
    overlay.backgroundColor = Color::Clear();
    RenderSettings& settings = renderer().settings();
    settings.skybox = SkyMaterial::Create(Color(0, 0, 1), Color(1, 1, 1), Color(1, 1, 1));
    settings.fog = true;
    settings.fogColor = Color(0.5f, 0.6f, 0.7f);
    // The weaker light is created first, so taking whichever light comes first would fail the
    // check.
    world.CreateGameObject("dim").AddComponent<Light>().intensity = 0.2f;
    Light& sun = world.CreateGameObject("sun").AddComponent<Light>();
    sun.intensity = 2;
    sun.color = Color(1, 0.5f, 0.25f);
    Frame();
    ASSERT_EQ(recorded->passes.size(), 3u);
    // Covers the three ways a pass can begin: with the sky, with a plain colour when the sky is
    // off, and with depth alone when the background is Color::Clear(), which leaves the earlier
    // cameras' picture standing.
    EXPECT_EQ(recorded->passes[0].clear, CameraPass::Clear::Sky);
    EXPECT_EQ(recorded->passes[0].sky, settings.skybox.get());
    EXPECT_EQ(recorded->passes[1].clear, CameraPass::Clear::Color);
    EXPECT_EQ(recorded->passes[2].clear, CameraPass::Clear::DepthOnly);
    EXPECT_TRUE(recorded->lighting.fog);
    EXPECT_EQ(recorded->lighting.fogColor, settings.fogColor);
    // The intensity is folded into the colour, 2 * (1, 0.5, 0.25) = (2, 1, 0.5), while alpha stays
    // 1.
    EXPECT_EQ(recorded->lighting.lightColor, Color(2, 1, 0.5f, 1));
    (void)camera;
}

TEST(ShaderTest, AGameEffectIsKnownOnceRegisteredAndKeepsItsFirstBody) {
    // The shader registry is shared by the whole process, so the test compares with the count it
    // finds and not with a fixed number.
    const std::size_t before = Shader::Names().size();
    EXPECT_FALSE(Shader::Exists("Test/Once"));
    Log::StartCapture();
    EXPECT_EQ(Shader::CreateMaterial("Test/Once"), nullptr);
    EXPECT_NE(Log::StopCapture().find("Test/Once"), std::string::npos) << "an unknown shader is an error";

    // Of these five calls only the first adds a name. A second body for a known name, a built-in
    // name, an empty name and an empty body are all turned down, hence the count of before + 1
    // below.
    Shader::RegisterEffect("Test/Once", "first");
    Shader::RegisterEffect("Test/Once", "second");
    Shader::RegisterEffect("Lit", "a built-in is not replaced");
    Shader::RegisterEffect("", "nameless");
    Shader::RegisterEffect("Test/Empty", "");
    EXPECT_TRUE(Shader::Exists("Test/Once"));
    EXPECT_EQ(Shader::Names().size(), before + 1);
    ASSERT_NE(Shader::EffectBody("Test/Once"), nullptr);
    EXPECT_EQ(*Shader::EffectBody("Test/Once"), "first");
    EXPECT_EQ(Shader::EffectBody("Lit"), nullptr) << "built-in shaders are not effect programs";
    EXPECT_FALSE(Shader::Exists("Test/Empty"));
    const std::vector<std::string> effects = Shader::EffectNames();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "Test/Once"), 1);
    auto material = Shader::CreateMaterial("Test/Once");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shader, "Test/Once");
}

TEST_F(RendererTest, ImageEffectsAndPostProcessingFollowTheirSwitches) {
    Camera& camera = AddCamera("main", 0);
    // Counts its calls even without a material, which an effect may lack. The value it sets in the
    // callback is read back from the recorded pass, which shows that the pass carries the material
    // as the callback left it.
    struct CountingEffect : ImageEffect {
        void OnRenderImage(Camera&) override {
            ++calls;
            if (material) material->SetFloat("_Width", 16);
        }
        int calls = 0;
    };
    Shader::RegisterEffect("Test/Widen", "out vec4 fragColor; void main() { fragColor = vec4(1.0); }");
    auto& outline = camera.gameObject().AddComponent<CountingEffect>();
    outline.material = Shader::CreateMaterial("Test/Widen");
    auto& withoutMaterial = camera.gameObject().AddComponent<CountingEffect>();
    auto& layer = camera.gameObject().AddComponent<PostProcessLayer>();
    PostProcessVolume& volume = world.CreateGameObject("volume").AddComponent<PostProcessVolume>();
    volume.settings.saturation = 0;
    // Half the weight takes the saturation half way from the neutral 1 to the volume's 0, which
    // gives the 0.5 expected below.
    volume.weight = 0.5f;
    Frame();
    const CameraPass& pass = recorded->passes.at(0);
    ASSERT_EQ(pass.effects.size(), 1u) << "an effect without a material draws nothing";
    EXPECT_EQ(pass.effects[0].material->GetFloat("_Width"), 16);
    EXPECT_EQ(outline.calls, 1);
    EXPECT_EQ(withoutMaterial.calls, 1);
    ASSERT_TRUE(pass.post.has_value());
    EXPECT_FLOAT_EQ(pass.post->saturation, 0.5f);

    // The volume itself stays in the scene. With the camera's layer switched off, the pass must
    // carry no post-processing at all, not merely neutral values.
    layer.setEnabled(false);
    outline.setEnabled(false);
    Frame();
    EXPECT_TRUE(recorded->passes.at(0).effects.empty());
    EXPECT_FALSE(recorded->passes.at(0).post.has_value());
}

TEST_F(RendererTest, ARenderTextureCameraDrawsAtTheTexturesSize) {
    Camera& camera = AddCamera("preview", 0);
    camera.targetTexture = std::make_shared<RenderTexture>(256, 128);
    Frame();
    const CameraPass& pass = recorded->passes.at(0);
    // The size comes from the texture and not from the screen, and the pass names the texture as
    // its target.
    EXPECT_EQ(pass.target, camera.targetTexture);
    EXPECT_EQ(pass.width, 256);
    EXPECT_EQ(pass.height, 128);
    // The projection keeps the texture's shape: x is scaled by height over width of y's scale.
    EXPECT_NEAR(pass.projection[0][0] / pass.projection[1][1], 0.5f, 1e-5f);
}

TEST_F(RendererTest, TheResolutionScaleShrinksThePicturesOfTheScreenOnly) {
    AddCamera("main", 0);
    AddCamera("preview", 1).targetTexture = std::make_shared<RenderTexture>(64, 64);
    // What is asked is held between 0.25 and 1: 0.6 passes unchanged, 0.1 is raised to 0.25 and 2
    // is cut to 1.
    for (auto [asked, used] : {std::pair{0.6f, 0.6f}, {0.1f, 0.25f}, {2.f, 1.f}}) {
        renderer().SetResolutionScale(asked);
        Frame();
        ASSERT_EQ(recorded->passes.size(), 2u);
        EXPECT_FLOAT_EQ(recorded->passes[0].resolutionScale, used) << "asked " << asked;
        EXPECT_FLOAT_EQ(recorded->passes[1].resolutionScale, 1) << "a render texture keeps its size";
        EXPECT_EQ(recorded->passes[0].width, world.screenWidth()) << "the pass still spans the screen";
    }
}

TEST_F(RendererTest, SmoothEdgesAreAskedOfThePicturesOfTheScreenOnly) {
    AddCamera("main", 0);
    AddCamera("preview", 1).targetTexture = std::make_shared<RenderTexture>(64, 64);
    // Switching on and then off shows that the setting is taken up anew by each frame and does not
    // stick.
    for (bool smooth : {true, false}) {
        renderer().SetSmoothEdges(smooth);
        Frame();
        ASSERT_EQ(recorded->passes.size(), 2u);
        EXPECT_EQ(recorded->passes[0].smoothEdges, smooth);
        EXPECT_FALSE(recorded->passes[1].smoothEdges) << "a render texture has one sample a pixel";
        EXPECT_EQ(renderer().lastFrame().smoothEdges, smooth);
    }
}

TEST(TextureTest, ABackendIsToldWhatChangedSinceItLastTookThePicture) {
    Texture atlas("atlas", 64, 32);
    const std::uint64_t taken = atlas.version();
    // A width of 0 means there is nothing to copy. That differs from the empty optional checked
    // further down, which means the changes can no longer be told apart and the whole picture is
    // needed.
    EXPECT_EQ(atlas.ChangedSince(taken)->width, 0) << "nothing changed yet";
    atlas.MarkChanged({4, 2, 8, 6});
    atlas.MarkChanged({30, 20, 10, 40}); // reaches past the top: clamped
    const auto changed = atlas.ChangedSince(taken);
    ASSERT_TRUE(changed.has_value());
    // The answer is the box around both changes. In x they cover 4 to 12 and 30 to 40, so 4 to 40
    // is 36 wide; in y they cover 2 to 8 and 20 to 32 after clamping, so 2 to 32 is 30 high.
    EXPECT_EQ(changed->x, 4);
    EXPECT_EQ(changed->y, 2);
    EXPECT_EQ(changed->width, 36);
    EXPECT_EQ(changed->height, 30);
    // Each MarkChanged raises the version by one, so taken + 1 is the state after the first
    // change. The second alone remains, 32 - 20 = 12 high.
    const auto last = atlas.ChangedSince(taken + 1);
    EXPECT_EQ(last->x, 30) << "only the change made after that version";
    EXPECT_EQ(last->height, 12);
    atlas.MarkChanged();
    EXPECT_EQ(atlas.ChangedSince(taken + 2)->width, 64) << "a change without a region is all of it";
    // Forty more changes push the early ones out of the history the texture keeps. The latest is
    // still known, so asking from one version back gives its single pixel.
    for (int i = 0; i < 40; ++i)
        atlas.MarkChanged({0, 0, 1, 1});
    EXPECT_FALSE(atlas.ChangedSince(taken).has_value()) << "too many changes ago: take it all";
    EXPECT_EQ(atlas.ChangedSince(atlas.version() - 1)->width, 1);
}

TEST(TextureTest, ABlockPaintedOnAnotherThreadIsInPlaceBeforeThePixelsAreNextUsed) {
    const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};
    Texture texture("target", 8, 8);
    texture.Fill(kRed);
    auto block = std::make_shared<Texture>("block", 4, 4);
    block->Fill(kBlue);
    std::promise<std::shared_ptr<const Texture>> painting;
    // The 4 by 4 block starts at (6, -1), so the part inside the texture is x 6 to 7 and y 0 to 2.
    // The pixels read below lie on its top row, just left of it and just above it.
    texture.PaintLater(6, -1, painting.get_future().share()); // hangs over the right and bottom edges
    std::thread painter([&] {
        // The delay makes it likely that the read below comes before the block is ready and really
        // has to wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        painting.set_value(block);
    });
    EXPECT_EQ(texture.GetPixel(7, 2), kBlue) << "a read waits for the block";
    // The thread uses the promise and the block by reference, so it must end before they do;
    // destroying a thread that is still joinable would also end the program.
    painter.join();
    EXPECT_EQ(texture.GetPixel(5, 2), kRed) << "left of the block";
    EXPECT_EQ(texture.GetPixel(7, 3), kRed) << "above the block";

    std::promise<std::shared_ptr<const Texture>> second;
    // This promise is kept before the block is handed over, so nothing waits here and the order of
    // the writes is all that is tested.
    second.set_value(block);
    texture.PaintLater(0, 4, second.get_future().share());
    // The pixel lies inside the block, which covers x 0 to 3 and y 4 to 7. The write has to put
    // the pending block in place first, or the block would later wipe out the green.
    texture.SetPixel(1, 5, kGreen);
    EXPECT_EQ(texture.GetPixel(1, 5), kGreen) << "a write after the block lands on top of it";
    const Texture copy = texture;
    EXPECT_EQ(copy.pixels(), texture.pixels());
    EXPECT_EQ(copy.GetPixel(3, 7), kBlue);
}

TEST_F(RendererTest, UISourcesMayRemoveThemselvesOrAddOthersWhileTheyDraw) {
    AddCamera("main", 0);
    std::vector<std::string> calls;
    int once = 0;
    // The id is assigned when AddUISource returns, before any frame runs the source. The lambda
    // reads it through a reference, so by then it holds the right value.
    once = renderer().AddUISource([&](OverlayDrawList&) {
        calls.push_back("once");
        // Removes the source that is running and adds another while the renderer is going through
        // them. The source after it must still get its turn in this frame, and the new one must
        // wait for the next.
        renderer().RemoveUISource(once);
        renderer().AddUISource([&](OverlayDrawList&) { calls.push_back("added"); });
    });
    renderer().AddUISource([&](OverlayDrawList&) { calls.push_back("always"); });
    Frame();
    EXPECT_EQ(calls, (Names{"once", "always"})) << "an added source starts with the next frame";
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (Names{"always", "added"}));
}

TEST_F(RendererTest, TheLeftHandedViewPutsPositiveXOnTheRight) {
    Camera& camera = AddCamera("main", 0); // at z = -10 looking along +z
    world.SetScreenSize(540, 960);
    // The middle of a 540 by 960 screen is (270, 480). A point to the right lands beyond 270, and
    // one higher up beyond 480, so screen y grows upwards.
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 0}).x, 270);
    EXPECT_GT(camera.WorldToScreenPoint({0, 1, 0}).y, 480);
}

TEST(OverlayDrawListTest, ConsecutiveQuadsOfOneTextureAndClipShareABatch) {
    const Texture atlasTexture("atlas", 4, 4), iconTexture("icons", 4, 4);
    const Texture *atlas = &atlasTexture, *icons = &iconTexture;
    const ClipRect none, mask{10, 10, 100, 100, true};
    struct Case {
        std::vector<std::pair<const Texture*, ClipRect>> quads;
        std::size_t batches;
    };
    // A batch ends whenever the texture or the clip differs from the quad before. Atlas, icons,
    // atlas therefore needs three batches, because joining the outer two would change what is
    // drawn over what. Having no texture counts as a texture of its own.
    const std::vector<Case> cases = {
        {{{atlas, none}, {atlas, none}, {atlas, none}}, 1},
        {{{atlas, none}, {icons, none}, {atlas, none}}, 3},
        {{{atlas, none}, {atlas, mask}, {atlas, mask}}, 2},
        {{{nullptr, none}, {nullptr, none}, {atlas, none}}, 2},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        OverlayDrawList list;
        const OverlayVertex corners[4] = {};
        for (const auto& [texture, clip] : cases[c].quads)
            list.AddQuad(corners, texture, clip);
        EXPECT_EQ(list.batches().size(), cases[c].batches) << "case " << c;
        std::size_t indices = 0;
        // Batches must follow one another in the index list without gaps or overlap: each starts
        // where the last one ended, and the sum is six indices a quad, for two triangles.
        for (const OverlayBatch& b : list.batches()) {
            EXPECT_EQ(b.firstIndex, indices) << "case " << c;
            indices += b.indexCount;
        }
        EXPECT_EQ(indices, cases[c].quads.size() * 6);
    }
}

TEST_F(RendererTest, UISourcesDrawInTheOrderTheyWereAdded) {
    AddCamera("main", 0);
    std::vector<int> calls;
    const int first = renderer().AddUISource([&](OverlayDrawList&) { calls.push_back(1); });
    renderer().AddUISource([&](OverlayDrawList& list) {
        calls.push_back(2);
        const OverlayVertex corners[4] = {};
        list.AddQuad(corners, nullptr, {});
    });
    Frame();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    // The first source adds no quad and the second adds one, so a single batch is left even though
    // both were called.
    EXPECT_EQ(recorded->uiBatches, 1);
    EXPECT_EQ(renderer().lastFrame().uiQuads, 1);
    renderer().RemoveUISource(first);
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (std::vector<int>{2}));
}

TEST(LineRendererTest, WidthAndColourRunAlongTheLineThroughTheirKeys) {
    World world;
    LineRenderer& line = world.CreateGameObject("line").AddComponent<LineRenderer>();
    line.startWidth = 1;
    line.endWidth = 3;
    line.startColor = Color(1, 0, 0);
    line.endColor = Color(0, 0, 1);
    // With no keys set, width and colour run straight from start to end, so half way between 1 and
    // 3 is 2.
    EXPECT_FLOAT_EQ(line.WidthAt(0.5f), 2);
    EXPECT_EQ(line.ColorAt(0.5f), Color(0.5f, 0, 0.5f));
    // Keys take over from the start and end values. At 0.25 the width is half way between the keys
    // at 0 and 0.5, which gives 0.5, and the colour at 0.5 is half way between its keys at 0.25
    // and 0.75.
    line.widthCurve = {{0, 0}, {0.5f, 1}, {1, 0}};
    line.colorGradient = {{0.25f, Color(0, 1, 0)}, {0.75f, Color(1, 1, 1)}};
    EXPECT_FLOAT_EQ(line.WidthAt(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(line.WidthAt(1), 0);
    EXPECT_EQ(line.ColorAt(0), Color(0, 1, 0)) << "flat before the first key";
    EXPECT_EQ(line.ColorAt(0.5f), Color(0.5f, 1, 0.5f));
    EXPECT_EQ(line.ColorAt(1), Color(1, 1, 1));
}

TEST_F(RendererTest, ALineIsARibbonFacingTheCameraInWorldOrLocalSpace) {
    AddCamera("main", 0); // looks along +z from z = -10
    GameObject& object = world.CreateGameObject("line");
    object.transform().setPosition({0, 2, 0});
    LineRenderer& line = object.AddComponent<LineRenderer>();
    line.SetPositions({{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}});
    line.startWidth = line.endWidth = 0.5f;
    // The loop variable hides the fixture's world inside this body; Frame() still uses the member.
    for (bool world : {true, false}) {
        line.useWorldSpace = world;
        Frame();
        const DrawItem& item = recorded->passes.at(0).transparent.at(0);
        // Each of the three points gives two corners, one on either side of the line, so 6. The
        // two stretches between them take two triangles each, so 12 indices.
        ASSERT_EQ(item.mesh->positions.size(), 6u);
        EXPECT_EQ(item.mesh->indices.size(), 12u);
        const Vector3 across = item.mesh->positions[1] - item.mesh->positions[0];
        EXPECT_NEAR(glm::length(across), 0.5f, 1e-5f);
        const Vector3 toEye = Vector3(0, 0, -10) - item.mesh->positions[0];
        // Only nearly square, because the corner itself lies 0.25 off the line. In world space
        // that makes about 0.25 / 10 = 0.025, within the 0.05 allowed.
        EXPECT_NEAR(glm::dot(glm::normalize(across), glm::normalize(toEye)), 0, 0.05f)
            << "turned to the camera";
        EXPECT_NEAR(across.x, 0, 1e-5f) << "across the line, not along it";
        // The middle of a corner pair is the point itself. World space leaves out the object's
        // height of 2, and local space adds it.
        EXPECT_NEAR((item.mesh->positions[0].y + item.mesh->positions[1].y) / 2, world ? 0.f : 2.f, 1e-5f);
    }
}

TEST_F(RendererTest, ABlobShadowLiesOnTheGroundAndFadesAsItsObjectRises) {
    AddCamera("main", 0).transform().setPosition({0, 5, -10});
    GameObject& car = world.CreateGameObject("car");
    BlobShadow& shadow = car.AddComponent<BlobShadow>();
    shadow.maxHeight = 4;
    shadow.opacity = 0.5f;
    struct Case {
        float height;
        bool drawn;
        float alpha;
    };
    // The opacity falls evenly up to maxHeight: at 2 of 4 it is 0.5 * (1 - 2 / 4) = 0.25. Above
    // that height, or with the object below the ground, there is no shadow at all.
    for (const Case& c : {Case{0, true, 0.5f}, Case{2, true, 0.25f}, Case{5, false, 0}, Case{-1, false, 0}}) {
        car.transform().setPosition({0, c.height, 0});
        Frame();
        const auto& items = recorded->passes.at(0).transparent;
        ASSERT_EQ(items.size(), c.drawn ? 1u : 0u) << "height " << c.height;
        if (!c.drawn) continue;
        EXPECT_NEAR(items[0].mesh->positions[0].y, 0.02f, 1e-5f);
        EXPECT_NEAR(items[0].mesh->colors[0].a, c.alpha, 1e-5f);
    }
    // The probe replaces the ground at 0 with one at 1.5, and the shadow keeps its lift of 0.02
    // above it, hence 1.52.
    shadow.groundProbe = [](const Vector3&) { return std::optional<float>(1.5f); };
    car.transform().setPosition({0, 2, 0});
    Frame();
    EXPECT_NEAR(recorded->passes.at(0).transparent.at(0).mesh->positions[0].y, 1.52f, 1e-5f);
}

TEST_F(RendererTest, ABillboardSpriteFacesTheCameraAndAFlatOneKeepsItsPlane) {
    Camera& camera = AddCamera("main", 0);
    camera.transform().setPosition({0, 0, -10});
    GameObject& object = world.CreateGameObject("sprite");
    object.transform().setEulerAngles({0, 90, 0}); // its plane seen edge-on from the camera
    SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
    sprite.size = {2, 1};
    for (bool billboard : {true, false}) {
        sprite.billboard = billboard;
        Frame();
        const Mesh& quad = *recorded->passes.at(0).transparent.at(0).mesh;
        const Vector3 width = quad.positions[1] - quad.positions[0];
        EXPECT_NEAR(glm::length(width), 2, 1e-5f);
        // Turned by 90 degrees about y, the flat sprite's width runs along z and has no x part.
        // The billboard ignores that turn and shows its full width of 2; the sign does not matter,
        // so the absolute value is compared.
        EXPECT_NEAR(std::abs(width.x), billboard ? 2.f : 0.f, 1e-4f);
    }
}

} // namespace

namespace {

TEST(RendererCanvasTest, CanvasGraphicsDrawInOrderBatchedByTextureAndClip) {
    UiTest::Scene scene;
    auto backend = std::make_unique<RecordingBackend>();
    RecordingBackend* recorded = backend.get();
    // KeepDrawLists is not called here: an installed backend is enough for the UI to be collected.
    scene.world.Service<Renderer>().SetBackend(std::move(backend));
    auto panel = std::make_shared<Sprite>();
    panel->texture = std::make_shared<Texture>("panel", 8, 8);
    panel->pixelRect = {0, 0, 8, 8};
    scene.Box("a", {200, 200}, {100, 100}).setSprite(panel);
    scene.Box("b", {400, 200}, {100, 100}).setSprite(panel); // joins a
    scene.Box("plain", {600, 200}, {100, 100});              // no texture: a new batch
    // Has no sprite either, like the plain box before it, so its clip alone keeps it from joining
    // that batch.
    Image& masked = scene.Box("masked", {800, 800}, {400, 400});
    masked.gameObject().AddComponent<RectMask>();
    scene.Box("inside", {0, 0}, {100, 100}, &masked.transform()).setSprite(panel); // clipped: a new batch
    scene.Frame();
    const RenderStats& stats = scene.world.Service<Renderer>().lastFrame();
    EXPECT_EQ(stats.uiQuads, 5);
    EXPECT_EQ(recorded->uiBatches, 4); // a+b, plain, masked (its own mask clips it), inside
}

} // namespace

namespace {

TEST_F(RendererTest, LiveParticlesAreDrawnAsOneBatchOfCameraFacingQuads) {
    AddCamera("main", 0);
    GameObject& object = world.CreateGameObject("sparks");
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    object.AddComponent<ParticleRenderer>();
    Frame();
    EXPECT_TRUE(recorded->passes.at(0).transparent.empty()) << "nothing alive, nothing drawn";
    system.Emit(5);
    Frame();
    ASSERT_EQ(recorded->passes.at(0).transparent.size(), 1u);
    const Mesh& quads = *recorded->passes.at(0).transparent[0].mesh;
    // Measured against the list of live particles and not against the 5 emitted, so the check
    // holds even if the system adds or ends particles during the frame. Each one has four corners.
    EXPECT_EQ(quads.positions.size(), system.particles().size() * 4);
    EXPECT_NEAR((quads.positions[1] - quads.positions[0]).z, 0, 1e-5f) << "facing the camera along z";
}

} // namespace

namespace {

// Counts how often the renderer asks it for what it draws.
class CountingDrawable : public Drawable {
public:
    int collected = 0, prepared = 0;
    // Hands nothing to the collector, which is why the last test using it expects a camera with an
    // empty list of names.
    void Collect(const CameraView&, DrawCollector&) override { ++collected; }
    void Prepare(RenderBackend&) override { ++prepared; }
};

TEST(RendererWithoutGpuTest, ABackendInstalledLaterPreparesWhatWasMadeBeforeIt) {
    World world;
    world.CreateGameObject("main").AddComponent<Camera>();
    auto& early = world.CreateGameObject("early").AddComponent<CountingDrawable>();
    Renderer& renderer = world.Service<Renderer>();
    world.Frame(1.0 / 60); // no picture made yet: nothing to prepare for
    renderer.SetBackend(std::make_unique<RecordingBackend>());
    auto& late = world.CreateGameObject("late").AddComponent<CountingDrawable>();
    // Two frames follow the installation but one call each is expected: a drawable is prepared
    // once, whether it was made before the backend or after it, and not again every frame.
    world.Frame(1.0 / 60);
    world.Frame(1.0 / 60);
    EXPECT_EQ(early.prepared, 1);
    EXPECT_EQ(late.prepared, 1);
}

TEST(RendererWithoutGpuTest, NothingIsCollectedUnlessATestAsksForTheDrawLists) {
    World world;
    world.CreateGameObject("main").AddComponent<Camera>();
    auto& thing = world.CreateGameObject("thing").AddComponent<CountingDrawable>();
    Renderer& renderer = world.Service<Renderer>();
    int uiCalls = 0;
    renderer.AddUISource([&](OverlayDrawList&) { ++uiCalls; });
    // With neither a backend nor a request for the lists, the frame must skip the drawables, the
    // UI sources and the cameras altogether.
    world.Frame(1.0 / 60);
    EXPECT_EQ(thing.collected, 0);
    EXPECT_EQ(uiCalls, 0);
    EXPECT_EQ(renderer.lastFrame().cameras, 0);
    renderer.KeepDrawLists(true);
    world.Frame(1.0 / 60);
    EXPECT_EQ(thing.collected, 1);
    EXPECT_EQ(uiCalls, 1);
    EXPECT_EQ(renderer.lastFrame().cameraOrder, (Names{"main"}));
    EXPECT_EQ(renderer.lastFrame().drawnPerCamera, (std::vector<Names>{{}}));
}

// A panel, a stretched cover of some look over it and a badge above: which of them reach the screen,
// and whether the camera drawing the world to the screen is spared.
TEST(RendererCanvasTest, InvisibleQuadsAreDroppedAndAnOpaqueCoverHidesTheWorldAndTheUIUnderIt) {
    // The field quads is the number of UI quads left once hidden and invisible ones are dropped,
    // and worldDrawn tells whether the screen camera is really drawn or only rehearsed.
    struct Case {
        const char* look;
        float alpha;
        bool textured;
        int quads;
        bool worldDrawn;
    };
    // The opaque cover drops the panel under it, leaving cover and badge. The see-through one
    // keeps all three quads, and the invisible one is itself dropped, leaving panel and badge. A
    // sprite never counts as a full cover here, whatever its colour, since its texture may have
    // holes.
    for (const Case& c : {Case{"opaque", 1, false, 2, false}, Case{"see-through", 0.5f, false, 3, true},
                          Case{"invisible", 0, false, 2, true}, Case{"opaque sprite", 1, true, 3, true}}) {
        UiTest::Scene scene;
        auto backend = std::make_unique<RecordingBackend>();
        RecordingBackend* recorded = backend.get();
        Renderer& renderer = scene.world.Service<Renderer>();
        renderer.SetBackend(std::move(backend));
        renderer.KeepDrawLists(true);
        scene.world.CreateGameObject("world").AddComponent<Camera>();
        GameObject& subject = scene.world.CreateGameObject("subject");
        // The cameras in this test are left where they are created, so the cube goes ahead of them
        // at z = 5. It is the one opaque item the rehearsed pass must contain.
        subject.transform().setPosition({0, 0, 5});
        subject.AddComponent<MeshRenderer>(RenderTestScene::Cube(), std::make_shared<Material>());
        Camera& preview = scene.world.CreateGameObject("preview").AddComponent<Camera>();
        preview.targetTexture = std::make_shared<RenderTexture>(32, 32);
        scene.Box("panel", {540, 960}, {400, 400});
        Image& cover = scene.Cover("cover");
        cover.setColor(Color(1, 1, 1, c.alpha));
        if (c.textured) {
            auto sprite = std::make_shared<Sprite>();
            sprite->texture = std::make_shared<Texture>("cover", 4, 4);
            sprite->pixelRect = {0, 0, 4, 4};
            cover.setSprite(sprite);
        }
        // See-through, so that it hides nothing of the cover and the panel under it.
        scene.Box("badge", {540, 960}, {100, 100}).setColor(Color(1, 1, 1, 0.9f));
        scene.Frame();
        EXPECT_EQ(renderer.lastFrame().uiQuads, c.quads) << c.look;
        Names cameras;
        for (const CameraPass& pass : recorded->passes)
            cameras.push_back(pass.camera->gameObject().name());
        const Names expected = c.worldDrawn ? Names{"world", "preview"} : Names{"preview"};
        EXPECT_EQ(cameras, expected) << c.look << ": a render texture is drawn whatever covers the screen";
        // Under the cover the world's pass is still built, for the backend to prepare its drawing.
        ASSERT_EQ(recorded->rehearsed.size(), c.worldDrawn ? 0u : 1u) << c.look;
        if (!c.worldDrawn) {
            EXPECT_EQ(recorded->rehearsed[0].opaque.size(), 1u) << c.look;
        }
    }
}

// The cover of one frame says nothing of the next: once it goes, the world is drawn to the screen again.
TEST(RendererCanvasTest, TheWorldIsDrawnAgainOnceTheCoverOverItGoes) {
    UiTest::Scene scene;
    auto backend = std::make_unique<RecordingBackend>();
    RecordingBackend* recorded = backend.get();
    Renderer& renderer = scene.world.Service<Renderer>();
    renderer.SetBackend(std::move(backend));
    renderer.KeepDrawLists(true);
    scene.world.CreateGameObject("world").AddComponent<Camera>();
    Image& cover = scene.Cover("cover");
    // Black this time, where the covers above were white: what hides the world is the alpha of 1
    // and not the colour.
    cover.setColor(Color(0, 0, 0, 1));
    scene.Frame();
    ASSERT_EQ(recorded->rehearsed.size(), 1u) << "the covered world is only rehearsed";
    // Deactivating the object takes its quad out of the UI, so the next frame has no cover and no
    // UI quad at all, and the camera moves from the rehearsed list back to the drawn one.
    cover.gameObject().SetActive(false);
    scene.Frame();
    EXPECT_EQ(recorded->passes.size(), 1u);
    EXPECT_TRUE(recorded->rehearsed.empty());
    EXPECT_EQ(renderer.lastFrame().uiQuads, 0);
}

} // namespace
