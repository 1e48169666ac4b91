/*
 * Checks the data that UI graphics produce: quads with positions, texture coordinates and colours,
 * the draw list built from them, and the text layouts, atlases and fonts behind them. A graphic is
 * asked for its quads directly when its own shape matters, and through BuildDrawList when groups,
 * masks or canvas order do. Settings stay in force from one step of a test to the next, so the
 * steps depend on the order they are written in. Where something must be refused, the log is
 * captured around the calls so that the message can be checked too.
 */
#include "UiTestScene.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/SpriteShapes.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Engine;
using UiTest::Scene;

namespace {

// Half the cross product of two edges. The absolute value makes the order of the corners
// irrelevant: (0, 0), (100, 0), (100, 100) gives 5000 either way round.
float TriangleArea(Vector2 a, Vector2 b, Vector2 c) {
    return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}

// Splits each quad along the diagonal from corner 0 to corner 2. A quad with two corners in one
// place still counts correctly as a triangle, but quads that overlap are counted twice, so the sum
// equals the covered area only when they do not.
float CoveredArea(const std::vector<UIQuad>& quads) {
    float area = 0;
    for (const UIQuad& q : quads) {
        const auto& v = q.vertices;
        area += TriangleArea(v[0].position, v[1].position, v[2].position) +
                TriangleArea(v[2].position, v[3].position, v[0].position);
    }
    return area;
}

// Skips the canvas, so no group or mask has a say; alpha stands for what they would pass down.
// Each call starts with an empty list.
std::vector<UIQuad> QuadsOf(Graphic& graphic, float alpha = 1) {
    std::vector<UIQuad> quads;
    graphic.PopulateQuads(quads, alpha);
    return quads;
}

} // namespace

TEST(ImageTest, FillAmountStaysWithinZeroAndOneAndNotANumberIsZero) {
    Scene scene;
    auto& image = scene.Box("image", {500, 500}, {100, 100});
    const std::pair<float, float> cases[] = {{0.25f, 0.25f},     {-1, 0},       {2, 1},        {1, 1}, {0, 0},
                                             {std::nanf(""), 0}, {INFINITY, 1}, {-INFINITY, 0}};
    for (auto [input, expected] : cases) {
        // The bounds hold for infinities as well, 1 for the positive and 0 for the negative one.
        // Not a number compares false with everything, so it needs a result of its own, which is
        // 0.
        image.setFillAmount(input);
        EXPECT_FLOAT_EQ(image.fillAmount(), expected) << "input " << input;
    }
}

// Compares areas and not corners, so a fill may be cut into quads in whatever way suits its
// method. The share is the same from each origin, because the origin only moves where the fill
// begins.
TEST(ImageTest, FilledImagesCoverTheirShareOfTheRectangle) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        float share;
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.3f, 0.3f}, {Image::FillMethod::Horizontal, 1, 0.3f, 0.3f},
        {Image::FillMethod::Vertical, 0, 0.6f, 0.6f},   {Image::FillMethod::Radial90, 0, 0.5f, 0.5f},
        {Image::FillMethod::Radial90, 2, 1, 1},         {Image::FillMethod::Radial180, 0, 0.5f, 0.5f},
        {Image::FillMethod::Radial180, 3, 1, 1},        {Image::FillMethod::Radial360, 0, 0.25f, 0.25f},
        {Image::FillMethod::Radial360, 1, 0.5f, 0.5f},  {Image::FillMethod::Radial360, 3, 0.75f, 0.75f},
        {Image::FillMethod::Radial360, 2, 1, 1},        {Image::FillMethod::Radial360, 0, 0, 0},
    };
    Scene scene;
    auto& image = scene.Box("gauge", {500, 500}, {100, 100}); // a square, so halves and quarters are exact
    image.setType(Image::Type::Filled);
    // One image serves all rows, so each row sets method, origin and amount, leaving nothing over
    // from the row before.
    for (const Case& c : cases) {
        image.setFillMethod(c.method);
        image.setFillOrigin(c.origin);
        image.setFillAmount(c.amount);
        // The square has an area of 10000, so a quarter of Radial360 must cover 2500, give or take
        // 1.
        EXPECT_NEAR(CoveredArea(QuadsOf(image)), c.share * 100 * 100, 1.f)
            << "method " << int(c.method) << " origin " << c.origin << " amount " << c.amount;
    }
    // A horizontal fill from the right covers the right part.
    image.setFillMethod(Image::FillMethod::Horizontal);
    image.setFillOrigin(1);
    image.setFillAmount(0.3f);
    const auto quads = QuadsOf(image);
    ASSERT_EQ(quads.size(), 1u);
    // The box spans 450 to 550, and 30 of its 100 are filled from the right, so the left edge is
    // at 520. The texture is cut and not squeezed: it starts at 0.7 as well.
    EXPECT_NEAR(quads[0].vertices[0].position.x, 550 - 30, 1e-3f);
    EXPECT_NEAR(quads[0].vertices[0].uv.x, 0.7f, 1e-5f);
}

TEST(ImageTest, SlicedImagesKeepTheirBordersWhole) {
    Scene scene;
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>("panel", 64, 64);
    sprite->pixelRect = {0, 0, 64, 64};
    // 16 on all four sides, so a mix-up between the sides would not show in this test.
    sprite->border = {16, 16, 16, 16};
    auto& image = scene.Box("panel", {500, 500}, {300, 100});
    image.setSprite(sprite);
    image.setType(Image::Type::Sliced);
    auto quads = QuadsOf(image);
    // Three columns by three rows, with the first quad in a corner.
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_NEAR(quads[0].vertices[2].position.x - quads[0].vertices[0].position.x, 16, 1e-3f)
        << "corner width";
    // The corner shows the border's 16 of the 64 texels, a quarter of the texture, however large
    // the image is.
    EXPECT_NEAR(quads[0].vertices[2].uv.x, 16.f / 64, 1e-5f);
    EXPECT_NEAR(CoveredArea(quads), 300 * 100, 1.f);
    image.rectTransform().setSizeDelta({20, 100}); // narrower than both borders: they shrink
    quads = QuadsOf(image);
    // The two borders want 32 but only 20 is there, so each gets half of it, 10. Without shrinking
    // they would overlap.
    EXPECT_NEAR(quads[0].vertices[2].position.x - quads[0].vertices[0].position.x, 10, 1e-3f);
    image.setFillCenter(false);
    image.rectTransform().setSizeDelta({300, 100});
    // The middle one of the nine is left out and the frame around it stays.
    EXPECT_EQ(QuadsOf(image).size(), 8u);
}

TEST(ImageTest, PreserveAspectFitsTheSpriteInsideTheRectangle) {
    Scene scene;
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>("wide", 64, 32);
    sprite->pixelRect = {0, 0, 64, 32};
    auto& image = scene.Box("icon", {500, 500}, {100, 100});
    image.setSprite(sprite);
    image.setPreserveAspect(true);
    auto quads = QuadsOf(image);
    ASSERT_EQ(quads.size(), 1u);
    // The width is the limit: 100 / 64 scales the height of 32 to 50, which leaves 25 free below
    // and above, so the image runs from 475 to 525.
    EXPECT_EQ(quads[0].vertices[0].position, Vector2(450, 475)) << "100x50, centred";
    EXPECT_EQ(quads[0].vertices[2].position, Vector2(550, 525));
    image.SetNativeSize();
    // Native size is the sprite's size in pixels and changes the rectangle itself, unlike
    // preserving the aspect, which only changes what is drawn in it.
    EXPECT_EQ(image.rectTransform().rect().size(), Vector2(64, 32));
}

TEST(CanvasGroupTest, AlphaMultipliesDownTheHierarchyUnlessParentsAreIgnored) {
    Scene scene;
    auto& outer = scene.Cover("outer");
    outer.gameObject().AddComponent<CanvasGroup>().setAlpha(0.5f);
    auto& inner = scene.Cover("inner", &outer.transform());
    auto& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
    innerGroup.setAlpha(0.5f);
    auto& leaf = scene.Cover("leaf", &inner.transform());
    leaf.setColor({1, 0, 0, 0.8f});

    UIDrawList list;
    CanvasRegistry::Of(scene.world).BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[2].graphic, &leaf) << "drawn in hierarchy order";
    // The leaf's own 0.8 times 0.5 for each of the two groups, 0.2 in all.
    EXPECT_NEAR(list.quads[list.commands[2].firstQuad].vertices[0].color.a, 0.8f * 0.25f, 1e-6f);

    innerGroup.setIgnoreParentGroups(true);
    CanvasRegistry::Of(scene.world).BuildDrawList(list);
    // The inner group's own 0.5 still applies; only the outer one drops out, which gives 0.4.
    EXPECT_NEAR(list.quads[list.commands[2].firstQuad].vertices[0].color.a, 0.8f * 0.5f, 1e-6f);
    innerGroup.setAlpha(0);
    CanvasRegistry::Of(scene.world).BuildDrawList(list);
    // The inner cover and the leaf both vanish and only the outer cover is left. The list is the
    // same one as before, so building must replace its contents and not add to them.
    EXPECT_EQ(list.commands.size(), 1u) << "invisible graphics are not drawn";
}

TEST(CanvasGroupTest, DrawListCarriesMaskClipsAndCanvasOrder) {
    Scene scene;
    auto& top = GameObject::Create("top").AddComponent<Canvas>();
    // This canvas is filled first but must be drawn last, so the order of creation cannot pass for
    // the sort order.
    top.setSortOrder(10);
    auto& onTop = scene.Cover("on top", &top.transform());
    auto& mask = scene.Element("mask", nullptr, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    mask.gameObject().AddComponent<RectMask>();
    auto& clipped = scene.Cover("clipped", &mask);

    UIDrawList list;
    CanvasRegistry::Of(scene.world).BuildDrawList(list);
    // The mask has no graphic of its own: it adds a clip to the command below it but no command.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].graphic, &clipped);
    EXPECT_TRUE(list.commands[0].clipped);
    // The anchors run from 0 to 0.5, so the clip is half of a 1080 by 1920 screen on each axis.
    EXPECT_EQ(list.commands[0].clip, (Rect{0, 0, 540, 960}));
    EXPECT_EQ(list.commands[1].graphic, &onTop) << "the higher sort order draws last";
    EXPECT_FALSE(list.commands[1].clipped);
    EXPECT_EQ(list.commands[1].sortOrder, 10);
}

TEST(TextTest, MeasuresWithTheBundledFont) {
    Scene scene;
    auto& rect = scene.Element("label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100});
    auto& text = rect.gameObject().AddComponent<Text>();
    ASSERT_TRUE(text.font()) << "DejaVu Sans Bold is found";
    // With wrapping off, the preferred width depends on the text and its size alone.
    text.setWrap(false);
    text.setText("Hello");
    text.setFontSize(40);
    const float width40 = text.preferredWidth();
    // Loose bounds, 80 to 200 for five letters, so that the check does not hang on exact glyph
    // widths.
    EXPECT_GT(width40, 40 * 2);
    EXPECT_LT(width40, 40 * 5);
    text.setFontSize(80);
    EXPECT_NEAR(text.preferredWidth(), 2 * width40, 0.5f) << "width scales with the size";
    // The same number of letters at the same size, so only the widths of the single glyphs can
    // make the difference.
    EXPECT_GT(MeasureText("WWW", text.font().get(), 40).x, MeasureText("iii", text.font().get(), 40).x);
    // Two line breaks make three lines, and the spacing of 1.5 applies to each of them, the last
    // included.
    EXPECT_NEAR(MeasureText("a\nbb\nc", text.font().get(), 40, 1.5f).y,
                3 * text.font()->LineHeight(40) * 1.5f, 1e-3f);
}

TEST(TextTest, WrapsAlignsAndFitsItsRectangle) {
    Scene scene;
    auto& rect = scene.Element("label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200});
    auto& text = rect.gameObject().AddComponent<Text>();
    text.setFontSize(40);
    // There is no line break in the text, so more than one line can only come from wrapping at the
    // width of 300.
    text.setText("one two three four five six");
    const TextLayout& wrapped = text.layout();
    EXPECT_GT(wrapped.lineCount, 1);
    EXPECT_LE(wrapped.size.x, 300.f);

    text.setText("centre");
    text.setAlignment(TextAnchor::MiddleCenter);
    const TextLayout& centred = text.layout();
    ASSERT_FALSE(centred.glyphs.empty());
    const float left = centred.glyphs.front().pen.x;
    // Pen positions count from the pivot, so a centred line begins half its width to the left, at
    // a negative x.
    EXPECT_NEAR(left, -centred.size.x / 2, 0.5f) << "the line is centred on the pivot";

    text.setText("one\ntwo\nthree\nfour\nfive");
    text.setTruncate(true);
    // The cast rounds down, so a line that would fit only in part is dropped and not cut.
    EXPECT_EQ(text.layout().lineCount, static_cast<int>(200 / text.font()->LineHeight(40)))
        << "lines below the rectangle are dropped";
    text.setTruncate(false);
    EXPECT_EQ(text.layout().lineCount, 5);

    text.setText("a long text that must shrink to fit in the box at all");
    // The search runs between sizes 10 and 80 and replaces the fixed size of 40 until best fit is
    // switched off again.
    text.setBestFit(true, 10, 80);
    const TextLayout fitted = text.layout();
    EXPECT_LT(fitted.fontSize, 80.f);
    EXPECT_GE(fitted.fontSize, 10.f);
    EXPECT_LE(fitted.size.y, 200.f);
    // Measures the same text one size up with the same wrap width of 300. Checking only that the
    // text fits would also accept a size that is far too small.
    const Vector2 oneLarger = MeasureText(text.text(), text.font().get(), fitted.fontSize + 1, 1, 300);
    EXPECT_GT(oneLarger.y, 200.f) << "the size is the largest that fits";

    text.setBestFit(false);
    text.setFontSize(40);
    text.setText("glyphs");
    text.setShadow({true, {0, 0, 0, 1}, {2, -2}});
    text.setOutline({true, {0, 0, 0, 1}, {1, 1}});
    text.setColor({1, 1, 1, 0.5f});
    std::vector<UIQuad> quads;
    text.PopulateQuads(quads, 1);
    // Six letters, drawn twice: the outline and its shadow share one quad per letter, where
    // separate passes would give more than 12.
    ASSERT_EQ(quads.size(), 2u * 6u) << "the outline with the shadow of its colour baked in, and the text";
    EXPECT_NEAR(quads.back().vertices[0].color.a, 0.5f, 1e-6f);
    // The outline's own alpha is 1, so the 0.5 can only come from the text. It is first in the
    // list because quads are drawn in order and the effect belongs behind the letters.
    EXPECT_NEAR(quads.front().vertices[0].color.a, 0.5f, 1e-6f) << "effects follow the text's alpha";
    for (const UIQuad& q : quads)
        for (const UIVertex& v : q.vertices) {
            EXPECT_GE(v.uv.x, 0.f);
            EXPECT_LE(v.uv.y, 1.f);
        }
    EXPECT_EQ(text.mainTexture(), text.font()->atlas().get());
}

// Checks regions, lookup and painted pixels on one generated atlas, then that adding to it can
// fail. A failed addition returns null and logs why.
TEST(SpriteAtlasTest, GeneratedSpritesAreNamedRegionsOfOneTexture) {
    auto atlas = SpriteShapes::MakeStandardAtlas();
    auto panel = atlas->Get("panel");
    auto circle = atlas->Get("circle");
    ASSERT_TRUE(panel && circle && atlas->Get("icon_star") && atlas->Get("white"));
    EXPECT_EQ(atlas->Get("missing"), nullptr);
    EXPECT_EQ(panel->texture, circle->texture);
    EXPECT_EQ(panel->border, Vector4(40, 40, 40, 40)) << "a rounded panel slices at its corners";
    // Both measures must be above zero for a real overlap, so regions that merely share an edge
    // pass.
    EXPECT_FALSE(panel->pixelRect.Intersect(circle->pixelRect).width > 0 &&
                 panel->pixelRect.Intersect(circle->pixelRect).height > 0)
        << "regions do not overlap";
    const Texture& texture = *circle->texture;
    // Turns a place within a sprite, given as fractions of its size, into a texel of the shared
    // texture. Fractions must stay below 1, since 1 lands one texel past the region.
    auto alphaAt = [&](const Sprite& s, float fx, float fy) {
        return texture
            .GetPixel(static_cast<int>(s.pixelRect.x + fx * s.pixelRect.width),
                      static_cast<int>(s.pixelRect.y + fy * s.pixelRect.height))
            .a;
    };
    EXPECT_FLOAT_EQ(alphaAt(*circle, 0.5f, 0.5f), 1.f);
    EXPECT_FLOAT_EQ(alphaAt(*circle, 0.02f, 0.02f), 0.f) << "outside the circle";
    EXPECT_FLOAT_EQ(alphaAt(*panel, 0.5f, 0.5f), 1.f);
    EXPECT_FLOAT_EQ(alphaAt(*panel, 0.f, 0.f), 0.f) << "the corner is rounded off";
    const Sprite& white = *atlas->Get("white");
    // One texel to the left of the region is already outside the sprite, and it must still have
    // the sprite's opaque edge.
    EXPECT_FLOAT_EQ(
        texture.GetPixel(static_cast<int>(white.pixelRect.x) - 1, static_cast<int>(white.pixelRect.y)).a, 1.f)
        << "edges are extruded so filtering at a sprite's border stays inside it";
    // Capturing has to begin before the two refused calls and end after them, or their messages
    // are missed.
    Log::StartCapture();
    EXPECT_EQ(SpriteShapes::AddCircle(*atlas, "circle", 16), nullptr) << "names are unique";
    EXPECT_EQ(SpriteShapes::AddCircle(*atlas, "huge", 4096), nullptr) << "too big for the atlas";
    const std::string refused = Log::StopCapture();
    EXPECT_NE(refused.find("'circle' already exists"), std::string::npos) << refused;
    EXPECT_NE(refused.find("no room for 'huge'"), std::string::npos) << refused;
}

TEST(SpriteAtlasTest, AFullPageOpensAnotherOfTheSameSizeUpToTheLast) {
    SpriteAtlas atlas("small", 64, 64);
    const Color red(1, 0, 0, 1);
    // The painter gets the page and the place chosen for the sprite on it, so it must add x0 and
    // y0 and not paint from the page's corner.
    auto paintRed = [red](Texture& t, int x0, int y0, int w, int h) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                t.SetPixel(x, y, red);
    };
    std::vector<std::shared_ptr<const Sprite>> sprites;
    for (int i = 0; i < 6; ++i) // four 28 px squares (with their frame and padding) fill a page
        sprites.push_back(atlas.Add("square" + std::to_string(i), 28, 28, paintRed));
    for (const auto& sprite : sprites)
        ASSERT_NE(sprite, nullptr);
    // Numbers 0 to 3 fill the first page, and 4 and 5 open the second. texture() stays the first
    // page, which the lines below rely on.
    EXPECT_EQ(atlas.pageCount(), 2u);
    EXPECT_EQ(sprites[0]->texture, atlas.texture());
    EXPECT_EQ(sprites[3]->texture, atlas.texture());
    EXPECT_NE(sprites[4]->texture, atlas.texture()) << "the fifth is on the second page";
    EXPECT_EQ(sprites[4]->texture->width(), 64);
    // Lookup by name covers the later pages too, not just the first.
    EXPECT_EQ(atlas.Get("square5"), sprites[5]);
    const Sprite& onSecond = *sprites[5];
    EXPECT_EQ(onSecond.texture->GetPixel(static_cast<int>(onSecond.pixelRect.x),
                                         static_cast<int>(onSecond.pixelRect.y)),
              red)
        << "painted on its own page";

    Log::StartCapture();
    // All pages together hold four squares each and six are already in, so at least the last six
    // of these are turned away.
    for (std::size_t i = 0; i < 4 * SpriteAtlas::kMaxPages; ++i) // more than the pages hold
        atlas.Add("more" + std::to_string(i), 28, 28, paintRed);
    EXPECT_EQ(atlas.pageCount(), SpriteAtlas::kMaxPages) << "the pages stop at the last";
    EXPECT_NE(Log::StopCapture().find("no room for 'more"), std::string::npos);
}

TEST(RawImageTest, DrawsTheChosenPartOfItsTexture) {
    Scene scene;
    auto& rect = scene.Element("preview", nullptr, {0, 0}, {0, 0}, {100, 100}, {200, 100});
    auto& raw = rect.gameObject().AddComponent<RawImage>();
    raw.setTexture(std::make_shared<Texture>("preview", 64, 32));
    raw.setUvRect({0.25f, 0, 0.5f, 1});
    const auto quads = QuadsOf(raw, 0.5f);
    ASSERT_EQ(quads.size(), 1u);
    // The uv rectangle is given as a start and a size: it starts at 0.25 and is 0.5 wide, so the
    // far corner is at 0.75.
    EXPECT_EQ(quads[0].vertices[0].uv, Vector2(0.25f, 0));
    EXPECT_EQ(quads[0].vertices[2].uv, Vector2(0.75f, 1));
    // The rectangle is centred on (100, 100) and measures 200 by 100, so its first corner is at
    // (0, 50).
    EXPECT_EQ(quads[0].vertices[0].position, Vector2(0, 50));
    EXPECT_FLOAT_EQ(quads[0].vertices[0].color.a, 0.5f);
    raw.SetNativeSize();
    // Native size counts only the part shown: half of the 64 across and all of the 32 up.
    EXPECT_EQ(rect.rect().size(), Vector2(32, 32));
}

TEST(FontTest, AWorldSharingAnothersFontsReadsNoFileAgain) {
    Scene first, second;
    FontLibrary& firstFonts = FontLibrary::Of(first.world);
    FontLibrary& secondFonts = FontLibrary::Of(second.world);
    // Done before the second world asks for its default font. Comparing the pointers then shows
    // that the font is shared and not loaded again with the same contents.
    secondFonts.ShareFontsOf(firstFonts);
    ASSERT_TRUE(secondFonts.Default());
    EXPECT_EQ(secondFonts.Default(), firstFonts.Default());
    Scene third;
    EXPECT_NE(FontLibrary::Of(third.world).Default(), firstFonts.Default()) << "each world reads its own";
}

TEST(FontTest, AFullAtlasStartsAgainBetweenFramesAndBadFilesAreRefused) {
    Scene scene;
    auto font = FontLibrary::Of(scene.world).Default();
    ASSERT_TRUE(font);
    Font::Glyph glyph;
    bool filled = false;
    // Asks for ever more letters at size 256 and stops at the first that finds no room, so the
    // test needs no knowledge of the atlas size.
    for (char32_t c = U'A'; c <= U'Z' && !filled; ++c)
        filled = !font->GetGlyph(c, 256, glyph);
    ASSERT_TRUE(filled) << "large glyphs fill the atlas";
    const auto generation = font->atlasGeneration();
    FontLibrary::Of(scene.world).ResetFullAtlases();
    // The generation goes up by one, which tells whoever kept texture coordinates that they no
    // longer hold.
    EXPECT_EQ(font->atlasGeneration(), generation + 1);
    // The same size that was refused a moment ago fits again, and a left edge before the right one
    // shows that the glyph has a real area.
    ASSERT_TRUE(font->GetGlyph(U'Z', 256, glyph));
    EXPECT_TRUE(glyph.visible);
    EXPECT_GT(glyph.uv.z, glyph.uv.x);

    Log::StartCapture();
    // Bytes that are no font, no bytes at all and a path that does not exist must each give null
    // and not a font that fails later.
    EXPECT_EQ(Font::FromMemory("junk", std::vector<unsigned char>(64, 0xAB)), nullptr);
    EXPECT_EQ(Font::FromMemory("empty", {}), nullptr);
    EXPECT_EQ(Font::LoadFile("/nonexistent/font.ttf"), nullptr);
    const std::string log = Log::StopCapture();
    EXPECT_NE(log.find("junk"), std::string::npos);
    EXPECT_NE(log.find("/nonexistent/font.ttf"), std::string::npos);
}

TEST(CanvasTest, ACanvasInsideAnotherIsPartOfIt) {
    Scene scene;
    auto& inner = scene.Element("inner canvas", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& nested = inner.gameObject().AddComponent<Canvas>();
    nested.setSortOrder(100);
    auto& image = scene.Cover("image", &inner);
    // Comes after the nested canvas, so it would be drawn first if the nested sort order of 100
    // were used.
    scene.Cover("later sibling");
    UIDrawList list;
    CanvasRegistry::Of(scene.world).BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 2u) << "drawn once";
    EXPECT_EQ(list.commands[0].graphic, &image)
        << "in its parent's hierarchy order, its own sort order unused";
    EXPECT_EQ(image.canvas(), scene.canvas);
    EXPECT_FALSE(nested.isRootCanvas());
}

// Asks for the folded state directly, without a draw list. Alphas multiply, while a single false
// is enough to switch interaction off.
TEST(CanvasGroupTest, EffectiveStateFoldsTheGroupsAboveAnObject) {
    Scene scene;
    auto& outer = scene.Cover("outer");
    auto& outerGroup = outer.gameObject().AddComponent<CanvasGroup>();
    auto& middle = scene.Cover("middle", &outer.transform());
    auto& middleGroup = middle.gameObject().AddComponent<CanvasGroup>();
    auto& leaf = scene.Cover("leaf", &middle.transform());

    outerGroup.setAlpha(0.5f);
    outerGroup.setInteractable(false);
    middleGroup.setAlpha(0.5f);
    auto state = CanvasGroup::EffectiveFor(leaf.gameObject());
    EXPECT_FLOAT_EQ(state.alpha, 0.25f);
    EXPECT_FALSE(state.interactable) << "any group above can switch interaction off";
    EXPECT_TRUE(state.blocksRaycasts);

    middleGroup.setIgnoreParentGroups(true);
    state = CanvasGroup::EffectiveFor(leaf.gameObject());
    EXPECT_FLOAT_EQ(state.alpha, 0.5f);
    EXPECT_TRUE(state.interactable) << "groups above an ignoring group do not count";

    middleGroup.setEnabled(false);
    state = CanvasGroup::EffectiveFor(leaf.gameObject());
    // Both groups have an alpha of 0.5, so this value alone cannot tell which one counted. The
    // interaction check that follows can: only the outer group switches it off.
    EXPECT_FLOAT_EQ(state.alpha, 0.5f) << "a disabled group does not count, nor stop the walk";
    EXPECT_FALSE(state.interactable);
    middleGroup.setAlpha(std::nanf(""));
    EXPECT_FLOAT_EQ(middleGroup.alpha(), 0.f);
}
