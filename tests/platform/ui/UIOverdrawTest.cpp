// The UI blends each pixel as few times as it can and still draws the same picture.
#include "UiTestScene.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/SpriteShapes.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Engine;
using UiTest::Scene;

namespace {

// Keeps the last UI list it was given.
class UIListBackend : public RenderBackend {
public:
    void BeginFrame(int, int) override {}
    void DrawCamera(const CameraPass&, const LightingState&) override {}
    // The list is copied because the test reads it after the frame has ended; a second DrawUI call
    // replaces the first one's list.
    void DrawUI(const OverlayDrawList& list, int, int) override { drawn = list; }
    void EndFrame() override {}
    OverlayDrawList drawn;
};

// An upright quad as the GPU draws it: its corners, texture coordinates, colour and clip.
struct Layer {
    // Opposite corners, taken from vertices 0 and 2. `lo` need not be the smaller one on either
    // axis, but `uvLo` belongs to `lo` and `uvHi` to `hi`, so a flipped quad still samples
    // correctly.
    Vector2 lo, hi, uvLo, uvHi;
    Color color;
    Vector3 lift;
    const Texture* texture;
    // When this is false, `clip` is ignored and may hold anything.
    bool clipped;
    Rect clip;
};

// Vertices 0 and 2 must be diagonal corners. Colour and lift come from vertex 0 alone, so a quad
// is treated as having one colour throughout.
Layer LayerOf(const UIVertex* v, const Texture* texture, bool clipped, Rect clip) {
    return {v[0].position, v[2].position, v[0].uv, v[2].uv, v[0].color, v[0].lift, texture, clipped, clip};
}

// Keeps the order of the commands and of the quads inside them. Composite blends from the first
// layer to the last, so this order decides what lies on top.
std::vector<Layer> LayersOf(const UIDrawList& list) {
    std::vector<Layer> layers;
    for (const UIDrawCommand& c : list.commands)
        for (std::uint32_t q = c.firstQuad; q < c.firstQuad + c.quadCount; ++q)
            layers.push_back(LayerOf(list.quads[q].vertices.data(), c.texture, c.clipped, c.clip));
    return layers;
}

// Reads the batches back into the same form as the graphics' own list, so both can go through
// Composite. Six indices make one quad: a batch with firstIndex 12 and indexCount 12 gives i = 12
// and i = 18, two layers.
std::vector<Layer> LayersOf(const OverlayDrawList& list) {
    std::vector<Layer> layers;
    for (const OverlayBatch& batch : list.batches())
        for (std::size_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; i += 6) {
            // The first index of each six must name the quad's vertex 0, with its other three
            // vertices stored right after it; the remaining five indices are not looked at.
            const OverlayVertex* o = &list.vertices()[list.indices()[i]];
            UIVertex v[4];
            for (int k = 0; k < 4; ++k)
                v[k] = {o[k].position, o[k].uv, o[k].color, o[k].lift};
            const ClipRect& c = batch.clip;
            layers.push_back(LayerOf(v, batch.texture, c.enabled,
                                     {static_cast<float>(c.x), static_cast<float>(c.y),
                                      static_cast<float>(c.width), static_cast<float>(c.height)}));
        }
    return layers;
}

// Half open, so a point on an edge shared by two quads belongs to one of them: with quads from 0
// to 100 and from 100 to 200, x = 100 is only in the second. A quad of no width or height contains
// no point.
bool Inside(Vector2 p, Vector2 a, Vector2 b) {
    return p.x >= std::min(a.x, b.x) && p.x < std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
           p.y < std::max(a.y, b.y);
}

bool Covers(const Layer& layer, Vector2 p) {
    return Inside(p, layer.lo, layer.hi) && (!layer.clipped || Inside(p, layer.clip.min(), layer.clip.max()));
}

// The texture filtered at a texture coordinate, as the GPU does with linear filtering at its edges.
Color Sample(const Texture& t, Vector2 uv) {
    // Texel centres lie at half coordinates. For a width of 4, uv.x = 0.5 gives x = 1.5, so i = 1
    // and fx = 0.5, an even mix of texels 1 and 2.
    const float x = uv.x * t.width() - 0.5f, y = uv.y * t.height() - 0.5f;
    // Floor, not a plain cast: at uv 0 the coordinate is -0.5, which must give texel -1 and a
    // fraction of 0.5, while a cast would give 0 and a negative fraction.
    const int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(y));
    const float fx = x - i, fy = y - j;
    auto lerp = [](const Color& a, const Color& b, float f) {
        return Color(a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
                     a.a + (b.a - a.a) * f);
    };
    return lerp(lerp(t.GetPixel(i, j), t.GetPixel(i + 1, j), fx),
                lerp(t.GetPixel(i, j + 1), t.GetPixel(i + 1, j + 1), fx), fy);
}

// The colour of the pixel centred at `p` once the layers are blended over black.
Vector3 Composite(const std::vector<Layer>& layers, Vector2 p) {
    Vector3 pixel(0);
    for (const Layer& layer : layers) {
        if (!Covers(layer, p)) continue;
        Color texel = Color::White();
        if (layer.texture) {
            // How far the point lies from `lo` to `hi`, as a fraction on each axis. The division
            // cannot be by zero, since Covers has already refused any layer whose corners share an
            // x or a y.
            const Vector2 t = (p - layer.lo) / (layer.hi - layer.lo);
            texel = Sample(*layer.texture, layer.uvLo + t * (layer.uvHi - layer.uvLo));
        }
        // The lift is added after the tint but before alpha is applied, so a transparent texel
        // hides the lift as well.
        const Vector3 colour =
            Vector3(texel.r * layer.color.r, texel.g * layer.color.g, texel.b * layer.color.b) + layer.lift;
        const float alpha = texel.a * layer.color.a;
        // Each layer covers what is below by its alpha: green 0.8 at alpha 0.5 over black leaves
        // 0.4, and the same layer again gives 0.4 + 0.2 = 0.6.
        pixel = colour * alpha + pixel * (1 - alpha);
    }
    return pixel;
}

// Counts quads, not visible paint: only the layer's own colour is checked for alpha, so a textured
// quad counts even where its texel is transparent.
int LayersAt(const std::vector<Layer>& layers, Vector2 p) {
    int count = 0;
    for (const Layer& layer : layers)
        if (Covers(layer, p) && layer.color.a > 0) ++count;
    return count;
}

// A scene drawn through the renderer, whose UI list is kept.
struct DrawnScene {
    Scene scene;
    // Points into the backend that the renderer owns once the constructor has run, so it must not
    // be used after the renderer lets that backend go.
    UIListBackend* backend = nullptr;
    DrawnScene() {
        auto owned = std::make_unique<UIListBackend>();
        // The pointer has to be taken before the move, which leaves `owned` empty.
        backend = owned.get();
        scene.world.Service<Renderer>().SetBackend(std::move(owned));
    }
    Image& Cover(const char* name, Color colour, Transform* parent = nullptr) {
        Image& cover = scene.Cover(name, parent);
        cover.setColor(colour);
        return cover;
    }
    Image& Box(const char* name, Vector2 centre, Vector2 size, Color colour) {
        Image& box = scene.Box(name, centre, size);
        box.setColor(colour);
        return box;
    }
    // Draws a frame; returns the layers as the graphics give them and as the GPU is handed them.
    std::pair<std::vector<Layer>, std::vector<Layer>> Draw() {
        // The frame comes first, as it fills the backend's list. The canvases are then asked for
        // their quads again with nothing changed in between, so both lists describe the same
        // scene.
        scene.Frame();
        UIDrawList asGiven;
        CanvasRegistry::Of(scene.world).BuildDrawList(asGiven);
        return {LayersOf(asGiven), LayersOf(backend->drawn)};
    }
};

// Compares the two lists on a grid of 54 by 96 points, 20 apart. The assertion stops at the first
// point that differs, which keeps one wrong quad from printing thousands of failures.
void ExpectSamePicture(const std::vector<Layer>& expected, const std::vector<Layer>& seen, const char* name,
                       float tolerance = 1e-4f) {
    for (float y = 10; y < 1920; y += 20)
        for (float x = 10; x < 1080; x += 20) {
            const Vector3 e = Composite(expected, {x, y}), s = Composite(seen, {x, y});
            ASSERT_LE(glm::length(e - s), tolerance) << name << " at " << x << ", " << y;
        }
}

// The two dims share a colour and differ in alpha. With nothing between them they equal one layer
// of alpha 0.65 + 0.35 * 0.35 = 0.7725, which is how two can be blended as one.
const Color kPanelDim(0.02f, 0.06f, 0.14f, 0.35f), kPopupDim(0.02f, 0.06f, 0.14f, 0.65f);
const Color kRed(0.9f, 0.1f, 0.1f, 1), kGlass(0.2f, 0.8f, 0.4f, 0.5f), kWindow(0.93f, 0.97f, 1, 1);

} // namespace

// A panel's dim with its content, a popup's dim over them and the popup's window: each case is drawn the
// same, with the dims that lie over each other blended once (counted at the top left corner).
TEST(UIOverdrawTest, DimsOverEachOtherAreBlendedOnceAndThePictureStaysTheSame) {
    struct Case {
        const char* name;
        std::function<void(DrawnScene&)> build;
        int layersInTheCorner;
    };
    const std::vector<Case> cases = {
        {"panel and popup",
         [](DrawnScene& s) {
             // Two covers reach the corner as given and one may be left. The button and the glass
             // lie between the dims, so they must still look dimmed by the popup's alone.
             s.Cover("panel dim", kPanelDim);
             s.Box("button", {300, 300}, {400, 200}, kRed);
             s.Box("glass", {500, 400}, {400, 400}, kGlass);
             s.Cover("popup dim", kPopupDim);
             s.Box("window", {540, 960}, {800, 900}, kGlass);
         },
         1},
        {"three dims, the top one of another colour",
         [](DrawnScene& s) {
             s.Box("under everything", {540, 1500}, {600, 300}, kRed);
             s.Cover("first", kPanelDim);
             s.Box("glass", {500, 400}, {400, 400}, kGlass);
             s.Cover("second", kPopupDim);
             s.Box("between", {700, 1200}, {300, 300}, kRed);
             s.Cover("third", Color(0.5f, 0.1f, 0.3f, 0.4f));
         },
         1},
        {"a dim under an opaque cover",
         [](DrawnScene& s) {
             // Three covers are given. The opaque one makes the first needless, but it stays
             // itself, with the last dim over it, hence two.
             s.Cover("hidden dim", kPanelDim);
             s.Cover("cover", Color(0, 0, 0, 1));
             s.Box("glass", {500, 400}, {400, 400}, kGlass);
             s.Cover("dim", kPopupDim);
         },
         2},
        {"a clipped dim is not one",
         [](DrawnScene& s) {
             // The mask takes the lower half of the screen, so the clipped cover never reaches the
             // corner. The two full dims around it must still become one there, without darkening
             // the lower half wrongly.
             s.Cover("dim", kPanelDim);
             auto& mask = s.scene.Element("mask", nullptr, {0, 0}, {1, 0.5f}, {0, 0}, {0, 0});
             mask.gameObject().AddComponent<RectMask>();
             s.Cover("clipped", kPopupDim, &mask);
             s.Box("glass", {500, 400}, {400, 400}, kGlass);
             s.Cover("top", kPopupDim);
         },
         1},
    };
    for (const Case& c : cases) {
        DrawnScene s;
        c.build(s);
        const auto [asGiven, drawn] = s.Draw();
        // No box in these cases reaches this point, so only covers are counted.
        EXPECT_EQ(LayersAt(drawn, {10, 1910}), c.layersInTheCorner) << c.name;
        ExpectSamePicture(asGiven, drawn, c.name);
    }
}

// Opaque rectangles hide what is under them: it is cut away or left out, and the picture is the same.
TEST(UIOverdrawTest, WhatAnOpaqueRectangleHidesIsNotDrawn) {
    auto atlas = SpriteShapes::MakeStandardAtlas();
    struct Case {
        const char* name;
        std::function<void(DrawnScene&)> build;
        // Counts at (540, 930), which lies inside the window or panel of each case, and at (300,
        // 900), to the left of the windows.
        int layersInTheMiddle, layersBeside;
    };
    const std::vector<Case> cases = {
        {"a window over a dim and a textured button",
         [&](DrawnScene& s) {
             // The window spans x 340 to 740 and the button 240 to 840. In the middle only the
             // window remains; at x = 300 the button still shows over the dim, giving two.
             s.Cover("dim", kPanelDim);
             s.Box("button", {540, 900}, {600, 300}, kRed).setSprite(atlas->Get("circle"));
             s.Box("window", {540, 960}, {400, 400}, kWindow);
         },
         1, 2},
        {"a see-through window hides nothing",
         [&](DrawnScene& s) {
             s.Cover("dim", kPanelDim);
             s.Box("button", {540, 900}, {600, 300}, kRed).setSprite(atlas->Get("circle"));
             s.Box("window", {540, 960}, {400, 400}, kGlass);
         },
         3, 2},
        {"a sliced panel hides what is under its middle",
         [&](DrawnScene& s) {
             // The panel spans x 240 to 840, so the point beside the middle is inside it too, 60
             // from its left edge, and the dim must be gone there as well.
             s.Cover("dim", kPanelDim);
             Image& panel = s.Box("panel", {540, 960}, {600, 600}, kWindow);
             panel.setSprite(atlas->Get("panel"));
             panel.setType(Image::Type::Sliced);
         },
         1, 1},
        {"a window hides only inside its mask",
         [&](DrawnScene& s) {
             s.Cover("dim", kPanelDim);
             // The mask ends at y = 960 and the window reaches from 760 to 1160. The middle point
             // at 930 is inside both; above 960 the window is not drawn, so the dim there must not
             // be cut away.
             auto& mask = s.scene.Element("mask", nullptr, {0, 0}, {1, 0.5f}, {0, 0}, {0, 0});
             mask.gameObject().AddComponent<RectMask>();
             s.scene.Element("window", &mask, {0, 0}, {0, 0}, {540, 960}, {400, 400})
                 .gameObject()
                 .AddComponent<Image>()
                 .setColor(kWindow);
         },
         1, 1},
    };
    for (const Case& c : cases) {
        DrawnScene s;
        c.build(s);
        const auto [asGiven, drawn] = s.Draw();
        EXPECT_EQ(LayersAt(drawn, {540, 930}), c.layersInTheMiddle) << c.name;
        EXPECT_EQ(LayersAt(drawn, {300, 900}), c.layersBeside) << c.name;
        ExpectSamePicture(asGiven, drawn, c.name, 2e-3f);
    }
}

// The outline baked in one pass looks as its four copies and the shadow did, drawn one by one.
TEST(UIOverdrawTest, AnOutlinedTextLooksAsItsCopiesDid) {
    DrawnScene s;
    auto& rect = s.scene.Element("label", nullptr, {0, 0}, {0, 0}, {540, 960}, {900, 200});
    Text& text = rect.gameObject().AddComponent<Text>();
    text.setText("Wavy Ag!");
    text.setFontSize(64);
    text.setAlignment(TextAnchor::MiddleCenter);
    text.setColor(Color::White());
    const Color ink(0.05f, 0.1f, 0.3f, 1);
    text.setOutline({true, ink, {2.5f, -2.5f}});
    text.setShadow({true, ink.WithAlpha(0.45f), {0, -5}});
    const auto [asGiven, drawn] = s.Draw();

    // The same text as five copies of its glyphs under them, as it was drawn before.
    Font& font = *text.font();
    const TextLayout& layout = text.layout();
    const int size = static_cast<int>(layout.fontSize);
    std::vector<Layer> copies;
    auto addCopies = [&](Vector2 offset, const Color& colour) {
        for (const PlacedGlyph& placed : layout.glyphs) {
            Font::Glyph g;
            ASSERT_TRUE(font.GetGlyph(placed.codepoint, size, g));
            if (!g.visible) continue;
            // The glyph's box is relative to its pen position; the fourth component of 1 makes the
            // matrix apply its translation too.
            const Vector2 lo = rect.localToWorldMatrix() * Vector4(placed.pen + offset + g.box.min(), 0, 1);
            const Vector2 hi = rect.localToWorldMatrix() * Vector4(placed.pen + offset + g.box.max(), 0, 1);
            copies.push_back({lo,
                              hi,
                              {g.uv.x, g.uv.y},
                              {g.uv.z, g.uv.w},
                              colour,
                              Vector3(0),
                              font.atlas().get(),
                              false,
                              {}});
        }
    };
    // Added from the bottom up: the shadow, the four diagonal outline copies, then the white
    // glyphs. Another order would put ink over the fill.
    addCopies({0, -5}, ink.WithAlpha(0.45f));
    for (Vector2 d : {Vector2(2.5f, -2.5f), Vector2(-2.5f, -2.5f), Vector2(2.5f, 2.5f), Vector2(-2.5f, 2.5f)})
        addCopies(d, ink);
    addCopies({0, 0}, Color::White());

    // Equality also shows that no placed glyph was skipped and that the shadow adds no quads of
    // its own.
    ASSERT_EQ(drawn.size(), 2 * layout.glyphs.size()) << "an outline and a glyph for each";
    float worst = 0, total = 0;
    int pixels = 0, inkBefore = 0, inkAfter = 0;
    auto isInk = [&](Vector3 c) { return glm::length(c - Vector3(ink.r, ink.g, ink.b)) < 0.05f; };
    // Visits the centre of each pixel in 880 columns and 200 rows, the label's full height and
    // nearly all its width.
    for (float y = 860.5f; y < 1060; y += 1)
        for (float x = 100.5f; x < 980; x += 1) {
            const Vector3 before = Composite(copies, {x, y}), after = Composite(drawn, {x, y});
            worst = std::max(worst, glm::length(before - after));
            total += glm::length(before - after);
            ++pixels;
            inkBefore += isInk(before);
            inkAfter += isInk(after);
        }
    // Makes sure there is an outline to compare: without enough ink in the copies, the ratio below
    // would prove little.
    ASSERT_GT(inkBefore, 500);
    EXPECT_GT(inkAfter, inkBefore * 0.8f) << "the outline is drawn round the glyphs, a little softer";
    // The mean covers the empty pixels around the text too, so the limit on the worst pixel is
    // needed to catch a small spot that is far off.
    EXPECT_LT(total / pixels, 0.01f) << "on average the picture is the same";
    EXPECT_LT(worst, 0.35f) << "and nowhere far from it";
}
