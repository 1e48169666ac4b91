#pragma once

#include "platform/render/Texture.h"
#include "platform/ui/Rect.h"
#include "platform/ui/ShelfPacker.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

// A TrueType font: metrics for measuring, and a glyph atlas texture baked on demand at the pixel sizes
// texts are drawn at. The atlas is white with coverage in alpha, so it draws like any tinted texture.
class Font {
public:
    struct Glyph {
        Rect box;   // at the baked size, relative to the pen on the baseline, y up
        Vector4 uv; // u0, v0, u1, v1 in the atlas
        bool visible = false;
    };

    // Null, with a logged error, when the file cannot be read or is not a font.
    static std::shared_ptr<Font> LoadFile(const std::string& path);
    static std::shared_ptr<Font> FromMemory(std::string name, std::vector<unsigned char> data);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return m_name; }
    // Metrics for a font size in pixels per em.
    float Ascent(float size) const { return m_ascent * size; }
    float Descent(float size) const { return m_descent * size; }
    float LineHeight(float size) const { return (m_ascent - m_descent + m_lineGap) * size; }
    float Advance(char32_t codepoint, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;
    bool HasGlyph(char32_t codepoint) const;

    // An outline made of four copies of a glyph moved diagonally by `outline`, over a shadow copy moved
    // by `shadow`, all of one colour; offsets in pixels at the baked size, x right and y up.
    struct Outline {
        Vector2 outline{0};
        float outlineAlpha = 1;
        Vector2 shadow{0};
        float shadowAlpha = 0; // 0: no shadow
        bool operator==(const Outline&) const = default;
    };

    // Bakes the glyph at an integer pixel size when it is not in the atlas yet; false when the atlas is
    // full (it is cleared at the next ResetIfFull).
    bool GetGlyph(char32_t codepoint, int pixelSize, Glyph& glyph);
    // The glyph's outline (and shadow) baked as one coverage, to be drawn once under the glyph rather
    // than as five copies; its box is the glyph's grown by the offsets, on the same pixel grid.
    bool GetOutline(char32_t codepoint, int pixelSize, const Outline& outline, Glyph& glyph);
    const std::shared_ptr<Texture>& atlas() const { return m_atlas; }
    // Bumped when the atlas is cleared: quads built before carry stale coordinates.
    std::uint64_t atlasGeneration() const { return m_generation; }
    // Called between frames: clears a full atlas so the glyphs in use can be baked again.
    void ResetIfFull();

private:
    Font() = default;
    int GlyphIndex(char32_t codepoint) const;
    // The look's number in the keys of baked glyphs (0 is the plain glyph); 0 when there is no room.
    std::uint64_t OutlineNumber(const Outline& outline);
    bool Bake(char32_t codepoint, int pixelSize, const Outline* outline, Glyph& glyph);
    // Places a bitmap of coverage (rows bottom-up) in the atlas; false when it is full.
    bool Place(const std::vector<unsigned char>& coverage, int w, int h, Vector4& uv);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::string m_name;
    std::vector<unsigned char> m_data;
    float m_ascent = 0, m_descent = 0, m_lineGap = 0; // per em
    float m_unitsToEm = 0;
    mutable std::unordered_map<char32_t, int> m_glyphIndices;
    // Sorted by key, with room kept: a glyph baked in a frame of play allocates nothing.
    std::vector<std::pair<std::uint64_t, Glyph>> m_baked;
    std::vector<unsigned char> m_coverage; // of the glyph being baked, rows bottom-up
    std::vector<unsigned char> m_outlined; // of the outline being baked, rows bottom-up
    std::vector<Outline> m_outlines;       // the looks baked since the atlas was last cleared
    std::shared_ptr<Texture> m_atlas;
    ShelfPacker m_packer{1024, 1024, 2};
    std::uint64_t m_generation = 1;
    bool m_full = false;
};

} // namespace Engine
