/*
 * Lays a string out in its rectangle and turns the placed glyphs into tinted quads. Setters that
 * affect the layout store their value and mark it stale; layout() rebuilds it when asked, also
 * when the settings gathered now differ from the last ones, which is how a resized rectangle is
 * noticed. PopulateQuads calls layout() before AddGlyphs, which reads the stored result without
 * checking that it is current. Quads are added shadow first, then outline, then the glyphs on top.
 */
#include "platform/ui/Text.h"

#include "platform/core/World.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Utf8.h"

#include <cmath>

namespace Engine {

namespace {
bool SameSettings(const TextLayoutSettings& a, const TextLayoutSettings& b) {
    return a.font == b.font && a.fontSize == b.fontSize && a.alignment == b.alignment && a.wrap == b.wrap &&
           a.truncate == b.truncate && a.lineSpacing == b.lineSpacing && a.bestFit == b.bestFit &&
           a.minSize == b.minSize && a.maxSize == b.maxSize && a.rect == b.rect;
}

bool SameHue(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Glyphs are baked at a few sizes only, so scale animations do not fill the atlas.
int BakeSize(float pixels) {
    int size = static_cast<int>(std::ceil(pixels));
    // Sizes up to 32 are kept whole and larger ones go up to a multiple of 4: 20.1 gives 21, 33.2
    // gives 34 and then 36. Above 256 the glyphs are enlarged when drawn.
    if (size > 32) size = (size + 3) / 4 * 4;
    return std::clamp(size, 4, 256);
}
} // namespace

void Text::setText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    m_layoutDirty = true;
}

const std::shared_ptr<Font>& Text::font() const {
    // The default is looked up on first use and then kept; setting a null font brings the lookup
    // back.
    if (!m_font) m_font = FontLibrary::Of(world()).Default();
    return m_font;
}

void Text::setFont(std::shared_ptr<Font> font) {
    m_font = std::move(font);
    m_layoutDirty = true;
}

void Text::setFontSize(float size) {
    m_fontSize = std::isfinite(size) && size > 0 ? size : 1.f;
    m_layoutDirty = true;
}

void Text::setAlignment(TextAnchor alignment) {
    m_alignment = alignment;
    m_layoutDirty = true;
}

void Text::setWrap(bool wrap) {
    m_wrap = wrap;
    m_layoutDirty = true;
}

void Text::setTruncate(bool truncate) {
    m_truncate = truncate;
    m_layoutDirty = true;
}

void Text::setLineSpacing(float spacing) {
    m_lineSpacing = std::isfinite(spacing) ? spacing : 1.f;
    m_layoutDirty = true;
}

void Text::setBestFit(bool enabled, int minSize, int maxSize) {
    m_bestFit = enabled;
    m_minSize = std::max(1, minSize);
    // The range is never reversed: a minimum of 20 with a maximum of 10 becomes 20 to 20.
    m_maxSize = std::max(m_minSize, maxSize);
    m_layoutDirty = true;
}

TextLayoutSettings Text::Settings() const {
    TextLayoutSettings s;
    s.font = font().get();
    s.fontSize = m_fontSize;
    s.alignment = m_alignment;
    s.wrap = m_wrap;
    s.truncate = m_truncate;
    s.lineSpacing = m_lineSpacing;
    s.bestFit = m_bestFit;
    s.minSize = m_minSize;
    s.maxSize = m_maxSize;
    s.rect = rectTransform().rect();
    return s;
}

const TextLayout& Text::layout() {
    const TextLayoutSettings settings = Settings();
    // The string is not among the settings, so only the flag reports a change to it.
    if (m_layoutDirty || !SameSettings(settings, m_layoutKey)) {
        LayoutText(m_text, settings, m_layout);
        m_layoutKey = settings;
        m_layoutDirty = false;
    }
    return m_layout;
}

float Text::preferredWidth() const {
    return MeasureText(m_text, font().get(), m_fontSize, m_lineSpacing).x;
}
float Text::preferredHeight() const {
    // Measured at the set font size, not the best-fit one, and for lines broken at the rectangle's
    // present width when wrapping is on.
    const float width = m_wrap ? rectTransform().rect().width : 0.f;
    return MeasureText(m_text, font().get(), m_fontSize, m_lineSpacing, width).y;
}

float Text::CaretX(std::size_t index) {
    const TextLayout& current = layout();
    std::string prefix;
    std::size_t i = 0;
    // Steps by code points, not bytes; an index past the end leaves the caret after the last one.
    for (std::size_t n = 0; n < index && i < m_text.size(); ++n)
        Utf8::Append(prefix, Utf8::Next(m_text, i));
    const Font* f = font().get();
    const float full = MeasureText(m_text, f, current.fontSize).x;
    // Spaces at the end of the prefix count: the caret sits after them.
    float before = MeasureText(prefix + "|", f, current.fontSize).x - MeasureText("|", f, current.fontSize).x;
    const Rect& r = rectTransform().rect();
    // In a rectangle from -100, 200 wide, centred text 80 wide starts at -100 + 120 * 0.5 = -40; a
    // prefix of 30 puts the caret at -10.
    return r.x + (r.width - full) * AnchorFraction(m_alignment).x + before;
}

const Texture* Text::mainTexture() const {
    const auto& f = font();
    return f ? f->atlas().get() : nullptr;
}

void Text::PopulateQuads(std::vector<UIQuad>& out, float alpha) {
    if (m_text.empty() || !font()) return;
    const TextLayout& current = layout();
    const float pixelScale = std::abs(rectTransform().lossyScale().y);
    // A font size of 40 at scale 0.5 is baked at 20 pixels, and toLocal is then 2, taking baked
    // pixels back to local units.
    const int bakeSize = BakeSize(current.fontSize * pixelScale);
    const Color main = TintedColor(alpha);
    const float toLocal = current.fontSize / static_cast<float>(bakeSize);
    // The outline and a shadow of its colour are baked together, drawn once under the glyphs: every
    // outline is under every glyph, so a neighbour's outline never covers a glyph.
    const bool shadowInOutline =
        m_outline.enabled && m_shadow.enabled && SameHue(m_shadow.color, m_outline.color);
    if (m_shadow.enabled && !shadowInOutline)
        AddGlyphs(out, m_shadow.distance, m_shadow.color.WithAlpha(m_shadow.color.a * main.a), bakeSize,
                  nullptr);
    if (m_outline.enabled) {
        Font::Outline look;
        // Distances are in local units and the bake works in its own pixels: with toLocal 2, a
        // distance of 1 becomes 0.5.
        look.outline = m_outline.distance / toLocal;
        look.outlineAlpha = m_outline.color.a;
        if (shadowInOutline) {
            look.shadow = m_shadow.distance / toLocal;
            look.shadowAlpha = m_shadow.color.a;
        }
        // The outline's own alpha went into the look, so the quads carry only the text's alpha;
        // using both here would fade it twice.
        AddGlyphs(out, {0, 0}, m_outline.color.WithAlpha(main.a), bakeSize, &look);
    }
    AddGlyphs(out, {0, 0}, main, bakeSize, nullptr);
}

void Text::AddGlyphs(std::vector<UIQuad>& out, Vector2 offset, const Color& color, int bakeSize,
                     const Font::Outline* outline) {
    Font& f = *font();
    const float toLocal = m_layout.fontSize / static_cast<float>(bakeSize);
    for (const PlacedGlyph& placed : m_layout.glyphs) {
        Font::Glyph glyph;
        const bool baked = outline ? f.GetOutline(placed.codepoint, bakeSize, *outline, glyph)
                                   : f.GetGlyph(placed.codepoint, bakeSize, glyph);
        // Skipping a glyph leaves no gap to close, since each pen position was fixed by the
        // layout.
        if (!baked || !glyph.visible) continue;
        const Vector2 lo = placed.pen + offset + glyph.box.min() * toLocal;
        const Vector2 hi = placed.pen + offset + glyph.box.max() * toLocal;
        AddRect(out, lo, hi, {glyph.uv.x, glyph.uv.y}, {glyph.uv.z, glyph.uv.w}, color);
    }
}

} // namespace Engine
