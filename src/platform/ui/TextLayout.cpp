/*
 * Breaks text into lines, measures them and places a pen position on a baseline for each character
 * that is not a space. LayoutText decodes the string, settles the font size, breaks and measures,
 * then walks the lines from the top; MeasureText stops after measuring. Both work in one set of
 * lists per thread, so every call overwrites what the last one left there. Sizes come through
 * Metrics, so measuring works without a font too.
 */
#include "platform/ui/TextLayout.h"

#include "platform/ui/Font.h"
#include "platform/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Font metrics, or a plain estimate when no font could be loaded.
struct Metrics {
    const Font* font;
    float size;
    float Advance(char32_t c) const { return font ? font->Advance(c, size) : size * 0.6f; }
    float Kerning(char32_t a, char32_t b) const { return font ? font->Kerning(a, b, size) : 0.f; }
    float Ascent() const { return font ? font->Ascent(size) : size * 0.8f; }
    // Negative, as it lies below the baseline: ascent minus descent is the full height of the
    // glyphs.
    float Descent() const { return font ? font->Descent(size) : -size * 0.2f; }
    float LineHeight() const { return font ? font->LineHeight(size) : size * 1.15f; }
};

struct Line {
    std::size_t begin, end; // code point range, the line break excluded
    float width;
};

void Decode(std::string_view text, std::vector<char32_t>& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size();)
        out.push_back(Utf8::Next(text, i));
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Leading spaces count and trailing ones do not. Kerning is added only between two characters that
// are both in the range.
float SegmentWidth(const std::vector<char32_t>& cps, std::size_t begin, std::size_t end, const Metrics& m) {
    while (end > begin && IsSpace(cps[end - 1]))
        --end; // trailing spaces take no room
    float width = 0;
    for (std::size_t i = begin; i < end; ++i) {
        width += m.Advance(cps[i]);
        if (i + 1 < end) width += m.Kerning(cps[i], cps[i + 1]);
    }
    return width;
}

// Breaks greedily in one pass: `start` is the first code point of the current line, `x` the width
// used so far and `lastSpace` the latest place to break.
void BreakLines(const std::vector<char32_t>& cps, const Metrics& m, float wrapWidth,
                std::vector<Line>& lines) {
    lines.clear();
    std::size_t start = 0, lastSpace = std::string_view::npos;
    float x = 0;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const char32_t c = cps[i];
        if (c == U'\n') {
            lines.push_back({start, i, SegmentWidth(cps, start, i, m)});
            start = i + 1;
            lastSpace = std::string_view::npos;
            x = 0;
            continue;
        }
        const float advance = m.Advance(c);
        // A space never starts a new line, and i > start leaves at least one character on each
        // wrapped line, however narrow the width. The tolerance keeps text exactly as wide as the
        // room from wrapping through rounding.
        if (wrapWidth > 0 && !IsSpace(c) && i > start && x + advance > wrapWidth + 1e-3f) {
            const bool atSpace = lastSpace != std::string_view::npos && lastSpace >= start;
            // With "ab cd" and room for four equally wide characters, d overflows at index 4: the
            // line ends at the space at 2, and the next starts at 3 with c carried over. A word
            // without a space before it on the line is cut at i.
            const std::size_t breakAt = atSpace ? lastSpace : i;
            lines.push_back({start, breakAt, SegmentWidth(cps, start, breakAt, m)});
            start = atSpace ? lastSpace + 1 : i;
            lastSpace = std::string_view::npos;
            x = SegmentWidth(cps, start, i, m);
            for (std::size_t k = i; k > start && IsSpace(cps[k - 1]); --k)
                x += m.Advance(cps[k - 1]);
        }
        if (IsSpace(c)) lastSpace = i;
        x += advance;
    }
    // Runs for every text, so an empty one, or one ending in a line break, still gets a last,
    // empty line.
    lines.push_back({start, cps.size(), SegmentWidth(cps, start, cps.size(), m)});
}

struct Block {
    std::vector<Line> lines;
    Vector2 size;
};

// Measures into `block`, whose lists keep their storage.
void MeasureBlock(const std::vector<char32_t>& cps, const Metrics& m, float lineSpacing, float wrapWidth,
                  Block& block) {
    BreakLines(cps, m, wrapWidth, block.lines);
    block.size = {0, 0};
    for (const Line& line : block.lines)
        block.size.x = std::max(block.size.x, line.width);
    block.size.y = static_cast<float>(block.lines.size()) * m.LineHeight() * lineSpacing;
}

// The working lists of a layout, kept from one to the next: laying out a changed text (a counter
// running up) allocates nothing once they have grown.
struct Scratch {
    std::vector<char32_t> codepoints;
    Block block;
};
Scratch& ScratchLists() {
    thread_local Scratch scratch;
    return scratch;
}

bool Fits(const Block& block, const TextLayoutSettings& s) {
    // With wrapping only the height is tested, so a single character wider than the rectangle does
    // not count as a misfit.
    return block.size.y <= s.rect.height + 1e-3f && (s.wrap || block.size.x <= s.rect.width + 1e-3f);
}

// Binary search over whole sizes, relying on larger sizes not fitting once a smaller one fails.
// For 10 to 40 it tries 25 and, if that fits, 33. When nothing fits, the minimum is returned.
float BestFitSize(const std::vector<char32_t>& cps, const TextLayoutSettings& s) {
    int lo = std::max(1, std::min(s.minSize, s.maxSize)), hi = std::max(lo, s.maxSize), best = lo;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const Metrics m{s.font, static_cast<float>(mid)};
        Block& block = ScratchLists().block;
        MeasureBlock(cps, m, s.lineSpacing, s.wrap ? s.rect.width : 0, block);
        if (Fits(block, s)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return static_cast<float>(best);
}

} // namespace

Vector2 AnchorFraction(TextAnchor anchor) {
    // Depends on the order of TextAnchor, three to a row from the top: MiddleRight is 5, so 5 % 3
    // = 2 gives x = 1 and 5 / 3 = 1 gives y = 0.5.
    const int index = static_cast<int>(anchor);
    return {(index % 3) * 0.5f, 1.f - (index / 3) * 0.5f};
}

Vector2 MeasureText(std::string_view utf8, const Font* font, float fontSize, float lineSpacing,
                    float wrapWidth) {
    Scratch& scratch = ScratchLists();
    Decode(utf8, scratch.codepoints);
    MeasureBlock(scratch.codepoints, Metrics{font, fontSize}, lineSpacing, wrapWidth, scratch.block);
    return scratch.block.size;
}

TextLayout LayoutText(std::string_view utf8, const TextLayoutSettings& s) {
    TextLayout layout;
    LayoutText(utf8, s, layout);
    return layout;
}

void LayoutText(std::string_view utf8, const TextLayoutSettings& s, TextLayout& layout) {
    layout.glyphs.clear();
    layout.size = {0, 0};
    layout.lineCount = 0;
    Scratch& scratch = ScratchLists();
    const std::vector<char32_t>& cps = scratch.codepoints;
    Decode(utf8, scratch.codepoints);
    layout.fontSize = s.bestFit ? BestFitSize(cps, s) : s.fontSize;
    // The negated comparison also catches NaN; the layout then stays empty.
    if (!(layout.fontSize > 0) || !std::isfinite(layout.fontSize)) return;
    const Metrics m{s.font, layout.fontSize};
    Block& block = scratch.block;
    // Needed after best fit too: the shared block holds the last size tried, which may not be the
    // one chosen.
    MeasureBlock(cps, m, s.lineSpacing, s.wrap ? s.rect.width : 0, block);
    const float lineBox = m.LineHeight() * s.lineSpacing;
    if (s.truncate && lineBox > 0) {
        // A rectangle squeezed below zero height holds no line (a negative count would not convert).
        const float room = std::max(0.f, std::floor((s.rect.height + 1e-3f) / lineBox));
        // A height of 100 with lines of 30 keeps 3 lines.
        const auto fitting = static_cast<std::size_t>(room);
        if (block.lines.size() > fitting) block.lines.resize(fitting);
        block.size.y = static_cast<float>(block.lines.size()) * lineBox;
    }
    layout.size = block.size;
    layout.lineCount = static_cast<int>(block.lines.size());
    const Vector2 align = AnchorFraction(s.alignment);
    // Shares out the free height: in a rectangle 100 high at y = 0, text 40 high has its top at
    // 100 for an upper anchor, 70 for a middle one and 40 for a lower one.
    const float top = s.rect.y + s.rect.height - (s.rect.height - block.size.y) * (1.f - align.y);
    // Centres the glyph height in the line: the estimate at size 100 has lines of 115, ascent 80
    // and descent -20, so the baseline lies 7.5 + 80 = 87.5 below the line's top.
    const float baselineOffset = (lineBox - (m.Ascent() - m.Descent())) * 0.5f + m.Ascent();
    for (std::size_t l = 0; l < block.lines.size(); ++l) {
        const Line& line = block.lines[l];
        const float baseline = top - static_cast<float>(l) * lineBox - baselineOffset;
        float x = s.rect.x + (s.rect.width - line.width) * align.x;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            // Spaces get no glyph but still move the pen.
            if (!IsSpace(cps[i])) layout.glyphs.push_back({cps[i], {x, baseline}});
            x += m.Advance(cps[i]);
            if (i + 1 < line.end) x += m.Kerning(cps[i], cps[i + 1]);
        }
    }
}

} // namespace Engine
