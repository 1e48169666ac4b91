/*
 * Loads a TrueType font through stb_truetype and bakes its glyphs into one atlas texture as they
 * are asked for. GetGlyph and GetOutline both go through Bake, which looks in the sorted m_baked
 * list, rasterises on a miss, adds the outline and shadow if wanted, and has Place copy the result
 * into the atlas. When the atlas or the outline numbers run out, Bake fails and sets m_full;
 * ResetIfFull later clears everything baked and raises the generation. Measuring uses the font's
 * own metrics and never touches the atlas.
 */
#include "platform/ui/Font.h"

#include "platform/core/Log.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stb_truetype.h>

namespace Engine {

namespace {
constexpr std::size_t kMaxFontBytes = 64u << 20;
// Must match the size given to m_packer in the header, since Place uses it as the row stride for
// the packer's positions.
constexpr int kAtlasSize = 1024;
// Larger requests are baked at this size and their box is in pixels of this size, so the caller
// has to scale the quad up.
constexpr int kMaxBakedPixelSize = 256;

constexpr std::size_t kMaxOutlines = 255;

// Sorted by look, then glyph, then size: glyph indices of a font fit in 16 bits.
std::uint64_t GlyphKey(std::uint64_t look, int glyph, int pixelSize) {
    // The size takes the low 16 bits, the glyph the next 16, and the look starts at bit 40. Look
    // 1, glyph 36 and size 32 give 1099511627776 + 2359296 + 32.
    return look << 40 | (static_cast<std::uint64_t>(glyph) << 16) | static_cast<std::uint64_t>(pixelSize);
}

// Offsets to a quarter of a pixel and strengths to a 255th, so that looks a hair apart share glyphs.
Font::Outline Quantised(const Font::Outline& o) {
    // An offset of 1.3 becomes 5.2 quarters, rounds to 5 and is stored as 1.25.
    auto quarter = [](float v) { return std::round(std::clamp(v, -64.f, 64.f) * 4) / 4; };
    auto level = [](float v) { return std::round(std::clamp(v, 0.f, 1.f) * 255) / 255; };
    // The four outline copies mirror each other on both axes, so the sign of the outline offset
    // makes no difference and is dropped. The shadow is a single copy and keeps its direction.
    return {{quarter(std::abs(o.outline.x)), quarter(std::abs(o.outline.y))},
            level(o.outlineAlpha),
            {quarter(o.shadow.x), quarter(o.shadow.y)},
            level(o.shadowAlpha)};
}

// Whole pixels the outline and the shadow reach past the glyph on each side, one more for filtering.
struct OutlineMargins {
    int left, right, bottom, top;
};

OutlineMargins MarginsOf(const Font::Outline& o) {
    const Vector2 shadow = o.shadowAlpha > 0 ? o.shadow : Vector2(0);
    // With an outline of 1.25 and a shadow 3 to the right, the left margin is 2 + 1 = 3 and the
    // right one 3 + 1 = 4. A side nothing reaches still gets 1.
    auto reach = [](float a, float b) { return static_cast<int>(std::ceil(std::max({a, b, 0.f}))) + 1; };
    return {reach(o.outline.x, -shadow.x), reach(o.outline.x, shadow.x), reach(o.outline.y, -shadow.y),
            reach(o.outline.y, shadow.y)};
}

// The coverage at a point of the glyph's box (pixel centres at halves), filtered as the GPU does.
float CoverageAt(const std::vector<unsigned char>& coverage, int w, int h, float x, float y) {
    // Moves pixel centres to whole numbers: x = 0.5 reads column 0 alone, and x = 1 mixes columns
    // 0 and 1 equally. Texels outside the box count as empty, so edges fade out.
    const float u = x - 0.5f, v = y - 0.5f;
    const int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
    const float fx = u - i, fy = v - j;
    auto texel = [&](int col, int row) {
        if (col < 0 || row < 0 || col >= w || row >= h) return 0.f;
        return coverage[static_cast<std::size_t>(row) * w + col] / 255.f;
    };
    return (texel(i, j) * (1 - fx) + texel(i + 1, j) * fx) * (1 - fy) +
           (texel(i, j + 1) * (1 - fx) + texel(i + 1, j + 1) * fx) * fy;
}

// What the shadow copy and then the four outline copies, blended in that order, cover at each pixel.
void BakeOutline(const std::vector<unsigned char>& glyph, int w, int h, const Font::Outline& o,
                 const OutlineMargins& m, std::vector<unsigned char>& out) {
    const int ow = w + m.left + m.right, oh = h + m.bottom + m.top;
    out.resize(static_cast<std::size_t>(ow) * oh);
    const Vector2 copies[4] = {{o.outline.x, o.outline.y},
                               {-o.outline.x, o.outline.y},
                               {o.outline.x, -o.outline.y},
                               {-o.outline.x, -o.outline.y}};
    for (int row = 0; row < oh; ++row)
        for (int col = 0; col < ow; ++col) {
            // The output pixel's centre in the glyph's own box. Sampling at this point minus an
            // offset shows the copy moved by plus that offset.
            const Vector2 p(col + 0.5f - m.left, row + 0.5f - m.bottom);
            float uncovered = 1 - o.shadowAlpha * CoverageAt(glyph, w, h, p.x - o.shadow.x, p.y - o.shadow.y);
            // Each copy leaves a share of what was still uncovered: two copies covering half each
            // leave 0.25, so the pixel is 0.75 covered and stored as 191.
            for (const Vector2& d : copies)
                uncovered *= 1 - o.outlineAlpha * CoverageAt(glyph, w, h, p.x - d.x, p.y - d.y);
            out[static_cast<std::size_t>(row) * ow + col] =
                static_cast<unsigned char>(std::lround((1 - uncovered) * 255));
        }
}
} // namespace

struct Font::Impl {
    stbtt_fontinfo info{};
};

// Defined here because unique_ptr needs the complete Impl to destroy it.
Font::~Font() = default;

std::shared_ptr<Font> Font::LoadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("Font: cannot open '", path, "'");
        return nullptr;
    }
    file.seekg(0, std::ios::end);
    const auto length = static_cast<std::streamoff>(file.tellg());
    // A failed tellg gives -1, so it is refused here too, before the length is used as a buffer
    // size.
    if (length <= 0 || static_cast<std::size_t>(length) > kMaxFontBytes) {
        Log::Error("Font: '", path, "' is empty or too large");
        return nullptr;
    }
    file.seekg(0);
    std::vector<unsigned char> data(static_cast<std::size_t>(length));
    file.read(reinterpret_cast<char*>(data.data()), length);
    if (!file) {
        Log::Error("Font: cannot read '", path, "'");
        return nullptr;
    }
    return FromMemory(path, std::move(data));
}

std::shared_ptr<Font> Font::FromMemory(std::string name, std::vector<unsigned char> data) {
    std::shared_ptr<Font> font(new Font());
    font->m_name = std::move(name);
    // The bytes move into the font before stb_truetype sees them, because its info structure keeps
    // a pointer to them. m_data must stay unchanged for the font's lifetime.
    font->m_data = std::move(data);
    font->m_impl = std::make_unique<Impl>();
    const int offset = font->m_data.size() >= 12 ? stbtt_GetFontOffsetForIndex(font->m_data.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&font->m_impl->info, font->m_data.data(), offset)) {
        Log::Error("Font: '", font->m_name, "' is not a TrueType font");
        return nullptr;
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font->m_impl->info, &ascent, &descent, &lineGap);
    // The scale for an em of one pixel, so stored metrics only need multiplying by a size. With
    // 2048 units per em, an advance of 1024 at size 20 is 10 pixels.
    font->m_unitsToEm = stbtt_ScaleForMappingEmToPixels(&font->m_impl->info, 1.f);
    font->m_ascent = ascent * font->m_unitsToEm;
    font->m_descent = descent * font->m_unitsToEm;
    font->m_lineGap = lineGap * font->m_unitsToEm;
    font->m_atlas = std::make_shared<Texture>("font:" + font->m_name, kAtlasSize, kAtlasSize);
    // White everywhere with zero alpha; Place later writes only the alpha.
    font->m_atlas->Fill(Color::White().WithAlpha(0));
    return font;
}

int Font::GlyphIndex(char32_t codepoint) const {
    auto it = m_glyphIndices.find(codepoint);
    if (it != m_glyphIndices.end()) return it->second;
    const int index = stbtt_FindGlyphIndex(&m_impl->info, static_cast<int>(codepoint));
    // Missing characters are cached as well, with index 0, which HasGlyph reports as absent.
    m_glyphIndices.emplace(codepoint, index);
    return index;
}

bool Font::HasGlyph(char32_t codepoint) const {
    return GlyphIndex(codepoint) != 0;
}

float Font::Advance(char32_t codepoint, float size) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&m_impl->info, GlyphIndex(codepoint), &advance, &bearing);
    return advance * m_unitsToEm * size;
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    return stbtt_GetGlyphKernAdvance(&m_impl->info, GlyphIndex(left), GlyphIndex(right)) * m_unitsToEm * size;
}

bool Font::GetGlyph(char32_t codepoint, int pixelSize, Glyph& glyph) {
    return Bake(codepoint, pixelSize, nullptr, glyph);
}

bool Font::GetOutline(char32_t codepoint, int pixelSize, const Outline& outline, Glyph& glyph) {
    return Bake(codepoint, pixelSize, &outline, glyph);
}

std::uint64_t Font::OutlineNumber(const Outline& wanted) {
    const Outline look = Quantised(wanted);
    // Numbers are positions plus one, leaving 0 for the plain glyph. Exact comparison works
    // because both sides are already quantised.
    for (std::size_t i = 0; i < m_outlines.size(); ++i)
        if (m_outlines[i] == look) return i + 1;
    if (m_outlines.size() >= kMaxOutlines) return 0;
    m_outlines.push_back(look);
    return m_outlines.size();
}

bool Font::Bake(char32_t codepoint, int pixelSize, const Outline* outline, Glyph& glyph) {
    pixelSize = std::clamp(pixelSize, 1, kMaxBakedPixelSize);
    const std::uint64_t look = outline ? OutlineNumber(*outline) : 0;
    if (outline && look == 0) {
        m_full = true; // too many looks: they start again with the atlas
        return false;
    }
    const int index = GlyphIndex(codepoint);
    const std::uint64_t key = GlyphKey(look, index, pixelSize);
    // On a miss, this is also where the new entry is inserted, which keeps the list sorted.
    auto at = std::lower_bound(m_baked.begin(), m_baked.end(), key,
                               [](const auto& entry, std::uint64_t k) { return entry.first < k; });
    if (at != m_baked.end() && at->first == key) {
        glyph = at->second;
        return true;
    }
    const float scale = m_unitsToEm * pixelSize;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&m_impl->info, index, scale, scale, &x0, &y0, &x1, &y1);
    Glyph baked;
    const int w = x1 - x0, h = y1 - y0;
    // A glyph without pixels, such as a space, skips the atlas but is still stored, with visible
    // false, so the next request finds it.
    if (w > 0 && h > 0) {
        // Bitmap rows run top-down; atlas rows run bottom-up like texture coordinates.
        m_outlined.resize(static_cast<std::size_t>(w) * h);
        // m_outlined is only scratch space here, holding the top-down bitmap until it is flipped
        // into m_coverage. BakeOutline can then overwrite it while reading m_coverage.
        stbtt_MakeGlyphBitmap(&m_impl->info, m_outlined.data(), w, h, w, scale, scale, index);
        m_coverage.resize(m_outlined.size());
        for (int row = 0; row < h; ++row)
            std::copy_n(&m_outlined[static_cast<std::size_t>(h - 1 - row) * w], w,
                        &m_coverage[static_cast<std::size_t>(row) * w]);
        // The bitmap box has y pointing down, so its lower edge y1 is negated: from -12 to 3 gives
        // a box starting at -3 with height 15.
        Rect box{static_cast<float>(x0), static_cast<float>(-y1), static_cast<float>(w),
                 static_cast<float>(h)};
        const std::vector<unsigned char>* bitmap = &m_coverage;
        int bw = w, bh = h;
        if (outline) {
            const OutlineMargins margins = MarginsOf(m_outlines[look - 1]);
            bw = w + margins.left + margins.right;
            bh = h + margins.bottom + margins.top;
            BakeOutline(m_coverage, w, h, m_outlines[look - 1], margins, m_outlined);
            box = {box.x - margins.left, box.y - margins.bottom, static_cast<float>(bw),
                   static_cast<float>(bh)};
            bitmap = &m_outlined;
        }
        // The failed glyph is not stored, so it is tried again on the next request. Glyphs already
        // baked are still found meanwhile.
        if (!Place(*bitmap, bw, bh, baked.uv)) {
            m_full = true;
            return false;
        }
        baked.box = box;
        baked.visible = true;
    }
    constexpr std::size_t kRoomForGlyphs = 2048;
    if (m_baked.capacity() < kRoomForGlyphs) {
        // Reserving moves the entries and invalidates the iterator, so the position is carried
        // over as an offset.
        const auto offset = at - m_baked.begin();
        m_baked.reserve(kRoomForGlyphs);
        at = m_baked.begin() + offset;
    }
    m_baked.insert(at, {key, baked});
    glyph = baked;
    return true;
}

bool Font::Place(const std::vector<unsigned char>& coverage, int w, int h, Vector4& uv) {
    int ax = 0, ay = 0;
    if (!m_packer.Pack(w, h, ax, ay)) return false;
    auto& pixels = m_atlas->pixels();
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            pixels[(static_cast<std::size_t>(ay + row) * kAtlasSize + ax + col) * 4 + 3] =
                coverage[static_cast<std::size_t>(row) * w + col];
    m_atlas->MarkChanged({ax, ay, w, h});
    const float inv = 1.f / kAtlasSize;
    // A glyph 32 wide placed at x 256 runs from u 0.25 to 0.28125.
    uv = {ax * inv, ay * inv, (ax + w) * inv, (ay + h) * inv};
    return true;
}

void Font::ResetIfFull() {
    if (!m_full) return;
    m_full = false;
    // The baked entries, look numbers and packed places depend on each other, so they are cleared
    // together. Glyph indices belong to the font, not the atlas, and stay.
    m_baked.clear();
    m_outlines.clear();
    m_packer.Reset();
    m_atlas->Fill(Color::White().WithAlpha(0));
    m_atlas->MarkChanged();
    ++m_generation;
}

} // namespace Engine
