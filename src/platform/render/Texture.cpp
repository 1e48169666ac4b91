/*
 * Stores a picture as four bytes a pixel, row after row, and keeps a short record of changed
 * rectangles for whoever holds a copy. SetPixel, GetPixel and Fill first write in the blocks
 * queued by PaintLater, so a block queued earlier cannot cover their result. Writing pixels leaves
 * the version alone: the caller finishes its edits with MarkChanged, and ChangedSince joins the
 * recorded rectangles into one.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <utility>

namespace Engine {

namespace {
// Adding a half rounds to nearest, as the cast truncates: 0.5 gives 127.5 + 0.5 = 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}
std::atomic<std::uint64_t> g_nextSerial{1};
} // namespace

// Relaxed order is enough: the numbers need only differ, and no other data is handed over through
// the counter.
Texture::Serial::Serial() : value(g_nextSerial.fetch_add(1, std::memory_order_relaxed)) {}

Texture::Texture(std::string name, int width, int height)
    : m_name(std::move(name)), m_width(width), m_height(height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
        throw std::invalid_argument("texture '" + m_name + "' has an impossible size");
    m_pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
}

void Texture::SetPixel(int x, int y, const Color& c) {
    Settle();
    // Writes outside are dropped, whereas GetPixel clamps to the nearest edge pixel.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    std::uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
    Settle();
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    const std::uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::Fill(const Color& color) {
    Settle();
    // Converted once: a font atlas is a million pixels, filled again with every new world.
    const std::uint8_t texel[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (std::size_t i = 0; i < m_pixels.size(); i += 4)
        std::copy(texel, texel + 4, m_pixels.begin() + static_cast<std::ptrdiff_t>(i));
}

void Texture::PaintLater(int x, int y, std::shared_future<std::shared_ptr<const Texture>> block) {
    m_pending.push_back({x, y, std::move(block)});
}

void Texture::WriteInPendingBlocks() const {
    // Blocks go in as queued, so the later one wins where two overlap; get() waits for a block
    // still being painted.
    for (const PendingBlock& pending : std::exchange(m_pending, {})) {
        const Texture& block = *pending.block.get();
        // Clips the block to the picture: 10 wide at x = -3, it fills columns 0 to 6, read from
        // its own column 3 on.
        const int x0 = std::max(pending.x, 0), x1 = std::min(pending.x + block.m_width, m_width);
        const int y0 = std::max(pending.y, 0), y1 = std::min(pending.y + block.m_height, m_height);
        for (int y = y0; x0 < x1 && y < y1; ++y) {
            const std::size_t from =
                (static_cast<std::size_t>(y - pending.y) * block.m_width + (x0 - pending.x)) * 4;
            std::copy_n(&block.m_pixels[from], (x1 - x0) * 4,
                        &m_pixels[(static_cast<std::size_t>(y) * m_width + x0) * 4]);
        }
    }
}

void Texture::MarkChanged(const Region& region) {
    const int x0 = std::clamp(region.x, 0, m_width), y0 = std::clamp(region.y, 0, m_height);
    // The lower bound x0 turns a negative width into an empty region.
    const int x1 = std::clamp(region.x + region.width, x0, m_width);
    const int y1 = std::clamp(region.y + region.height, y0, m_height);
    ++m_version;
    m_changes[m_version % kChangesKept] = {x0, y0, x1 - x0, y1 - y0};
}

std::optional<Texture::Region> Texture::ChangedSince(std::uint64_t version) const {
    if (version >= m_version) return Region{};
    // At version 40, a caller at 8 needs changes 9 to 40, all kept; one at 7 also needs change 8,
    // whose slot change 40 has taken.
    if (m_version - version > kChangesKept) return std::nullopt;
    // Starts inside out, so that empty changes alone leave it empty.
    int x0 = m_width, y0 = m_height, x1 = 0, y1 = 0;
    for (std::uint64_t v = version + 1; v <= m_version; ++v) {
        const Region& r = m_changes[v % kChangesKept];
        if (r.width <= 0 || r.height <= 0) continue;
        x0 = std::min(x0, r.x);
        y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.width);
        y1 = std::max(y1, r.y + r.height);
    }
    if (x1 <= x0 || y1 <= y0) return Region{};
    return Region{x0, y0, x1 - x0, y1 - y0};
}

RenderTexture::RenderTexture(int width, int height)
    : m_width(width), m_height(height), m_color(std::make_shared<Texture>("RenderTexture", width, height)) {}

} // namespace Engine
