#pragma once

#include "platform/ui/Rect.h"

#include <string_view>
#include <vector>

namespace Engine {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Horizontal and vertical placement of an anchor, 0 (left, bottom) to 1 (right, top).
Vector2 AnchorFraction(TextAnchor anchor);

struct TextLayoutSettings {
    const Font* font = nullptr; // without a font the metrics are estimated and nothing can be drawn
    float fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // break lines at the rectangle's width
    bool truncate = false; // drop the lines that do not fit the rectangle's height
    float lineSpacing = 1;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    Rect rect; // the local rectangle the text is placed in
};

struct PlacedGlyph {
    char32_t codepoint;
    Vector2 pen; // on the baseline, local units
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    float fontSize = 0; // the size used, after best fit
    Vector2 size{0, 0}; // width of the widest line, height of the lines
    int lineCount = 0;
};

TextLayout LayoutText(std::string_view utf8, const TextLayoutSettings& settings);
// The same into `layout`, whose glyph list keeps its storage.
void LayoutText(std::string_view utf8, const TextLayoutSettings& settings, TextLayout& layout);
// Width of the widest line and height of all lines; wrapWidth <= 0 never wraps.
Vector2 MeasureText(std::string_view utf8, const Font* font, float fontSize, float lineSpacing = 1,
                    float wrapWidth = 0);

} // namespace Engine
