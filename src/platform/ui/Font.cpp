#include "platform/ui/Font.h"

#include "platform/core/Log.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <algorithm>
#include <fstream>
#include <iterator>
#include <stb_truetype.h>

namespace Engine {

namespace {
constexpr std::size_t kMaxFontBytes = 64u << 20;
constexpr int kAtlasSize = 1024;
constexpr int kMaxBakedPixelSize = 256;

std::uint64_t GlyphKey(int glyph, int pixelSize) {
    return (static_cast<std::uint64_t>(glyph) << 16) | static_cast<std::uint64_t>(pixelSize);
}
} // namespace

struct Font::Impl {
    stbtt_fontinfo info{};
};

Font::~Font() = default;

std::shared_ptr<Font> Font::LoadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("Font: cannot open '", path, "'");
        return nullptr;
    }
    file.seekg(0, std::ios::end);
    const auto length = static_cast<std::streamoff>(file.tellg());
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
    font->m_data = std::move(data);
    font->m_impl = std::make_unique<Impl>();
    const int offset = font->m_data.size() >= 12 ? stbtt_GetFontOffsetForIndex(font->m_data.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&font->m_impl->info, font->m_data.data(), offset)) {
        Log::Error("Font: '", font->m_name, "' is not a TrueType font");
        return nullptr;
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font->m_impl->info, &ascent, &descent, &lineGap);
    font->m_unitsToEm = stbtt_ScaleForMappingEmToPixels(&font->m_impl->info, 1.f);
    font->m_ascent = ascent * font->m_unitsToEm;
    font->m_descent = descent * font->m_unitsToEm;
    font->m_lineGap = lineGap * font->m_unitsToEm;
    font->m_atlas = std::make_shared<Texture>("font:" + font->m_name, kAtlasSize, kAtlasSize);
    font->m_atlas->Fill(Color::White().WithAlpha(0));
    return font;
}

int Font::GlyphIndex(char32_t codepoint) const {
    auto it = m_glyphIndices.find(codepoint);
    if (it != m_glyphIndices.end()) return it->second;
    const int index = stbtt_FindGlyphIndex(&m_impl->info, static_cast<int>(codepoint));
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
    pixelSize = std::clamp(pixelSize, 1, kMaxBakedPixelSize);
    const int index = GlyphIndex(codepoint);
    const std::uint64_t key = GlyphKey(index, pixelSize);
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
    if (w > 0 && h > 0) {
        int ax = 0, ay = 0;
        if (!m_packer.Pack(w, h, ax, ay)) {
            m_full = true;
            return false;
        }
        std::vector<unsigned char>& coverage = m_coverage;
        coverage.resize(static_cast<std::size_t>(w) * h);
        stbtt_MakeGlyphBitmap(&m_impl->info, coverage.data(), w, h, w, scale, scale, index);
        auto& pixels = m_atlas->pixels();
        // Bitmap rows run top-down; atlas rows run bottom-up like texture coordinates.
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
                pixels[(static_cast<std::size_t>(ay + h - 1 - row) * kAtlasSize + ax + col) * 4 + 3] =
                    coverage[static_cast<std::size_t>(row) * w + col];
        m_atlas->MarkChanged({ax, ay, w, h});
        baked.box = {static_cast<float>(x0), static_cast<float>(-y1), static_cast<float>(w),
                     static_cast<float>(h)};
        const float inv = 1.f / kAtlasSize;
        baked.uv = {ax * inv, ay * inv, (ax + w) * inv, (ay + h) * inv};
        baked.visible = true;
    }
    constexpr std::size_t kRoomForGlyphs = 1024;
    if (m_baked.capacity() < kRoomForGlyphs) {
        const auto offset = at - m_baked.begin();
        m_baked.reserve(kRoomForGlyphs);
        at = m_baked.begin() + offset;
    }
    m_baked.insert(at, {key, baked});
    glyph = baked;
    return true;
}

void Font::ResetIfFull() {
    if (!m_full) return;
    m_full = false;
    m_baked.clear();
    m_packer.Reset();
    m_atlas->Fill(Color::White().WithAlpha(0));
    m_atlas->MarkChanged();
    ++m_generation;
}

} // namespace Engine
