#pragma once

#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

#include <memory>
#include <string>

namespace Engine {

// A string laid out in the rectangle: size, alignment, wrapping, best fit, line spacing, and optional
// outline and shadow copies drawn under it. Glyphs are baked at the pixel size they are shown at; the
// outline (four copies moved diagonally) is baked with them, together with a shadow of its colour.
class Text : public Graphic {
public:
    struct Effect {
        bool enabled = false;
        Color color{0, 0, 0, 0.5f};
        Vector2 distance{1, -1}; // reference units
    };

    const std::string& text() const { return m_text; }
    void setText(std::string text);
    // The default font of the world unless one is set.
    const std::shared_ptr<Font>& font() const;
    void setFont(std::shared_ptr<Font> font);
    float fontSize() const { return m_fontSize; }
    void setFontSize(float size);
    TextAnchor alignment() const { return m_alignment; }
    void setAlignment(TextAnchor alignment);
    // Wraps at the rectangle's width; otherwise lines run past it.
    bool wrap() const { return m_wrap; }
    void setWrap(bool wrap);
    // Drops lines that do not fit the rectangle's height.
    bool truncate() const { return m_truncate; }
    void setTruncate(bool truncate);
    float lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(float spacing);
    // Picks the largest whole size between min and max that fits the rectangle.
    bool bestFit() const { return m_bestFit; }
    void setBestFit(bool enabled, int minSize = 10, int maxSize = 40);
    int bestFitMinSize() const { return m_minSize; }
    int bestFitMaxSize() const { return m_maxSize; }
    const Effect& outline() const { return m_outline; }
    void setOutline(const Effect& outline) { m_outline = outline; }
    const Effect& shadow() const { return m_shadow; }
    void setShadow(const Effect& shadow) { m_shadow = shadow; }

    // The layout for the current rectangle, recomputed only when an input changed.
    const TextLayout& layout();
    // Size used after best fit.
    float appliedFontSize() { return layout().fontSize; }
    // Size of the text on one line per line break, at the font size.
    float preferredWidth() const;
    float preferredHeight() const;
    // Local x of the caret before the code point at `index` on a single line.
    float CaretX(std::size_t index);

    void PopulateQuads(std::vector<UIQuad>& out, float alpha) override;
    const Texture* mainTexture() const override;

private:
    TextLayoutSettings Settings() const;
    // The glyphs, or their baked outlines when `outline` is given.
    void AddGlyphs(std::vector<UIQuad>& out, Vector2 offset, const Color& color, int bakeSize,
                   const Font::Outline* outline);

    std::string m_text;
    mutable std::shared_ptr<Font> m_font;
    float m_fontSize = 40;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_wrap = true;
    bool m_truncate = false;
    float m_lineSpacing = 1;
    bool m_bestFit = false;
    int m_minSize = 10;
    int m_maxSize = 40;
    Effect m_outline;
    Effect m_shadow;
    TextLayout m_layout;
    TextLayoutSettings m_layoutKey;
    bool m_layoutDirty = true;
};

} // namespace Engine
