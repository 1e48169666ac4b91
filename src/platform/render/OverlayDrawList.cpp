/*
 * Gathers screen-space quads into one vertex list, one index list and batches of neighbouring
 * quads with the same texture, clip and opacity. Batches keep the order the quads came in and take
 * up consecutive index ranges. The coverage count walks them six indices at a time, relying on the
 * layout AddQuad writes.
 */
#include "platform/render/RenderFrame.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void OverlayDrawList::AddQuad(const OverlayVertex corners[4], const Texture* texture, const ClipRect& clip,
                              bool opaque) {
    // Read before the corners go in: with 8 vertices stored, the new indices are 8, 9, 10, 10, 11,
    // 8.
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), corners, corners + 4);
    for (std::uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u})
        m_indices.push_back(base + i);
    // Settled before the comparison below, so that batches are matched by the flag they really
    // carry.
    opaque = opaque && !texture;
    // Only the last batch may grow; joining an earlier one would break its index range and the
    // drawing order.
    if (!m_batches.empty() && m_batches.back().texture == texture && m_batches.back().clip == clip &&
        m_batches.back().opaque == opaque) {
        m_batches.back().indexCount += 6;
        return;
    }
    m_batches.push_back({texture, clip, opaque, m_indices.size() - 6, 6});
}

namespace {
double TriangleArea(Vector2 a, Vector2 b, Vector2 c) {
    return std::abs(static_cast<double>(b.x - a.x) * (c.y - a.y) -
                    static_cast<double>(c.x - a.x) * (b.y - a.y)) *
           0.5;
}

// An upright rectangle's pixels inside the clip and the screen; a turned quad's whole area.
double QuadArea(const OverlayVertex* v, const ClipRect& clip, int screenWidth, int screenHeight) {
    const bool upright = v[0].position.x == v[1].position.x && v[2].position.x == v[3].position.x &&
                         v[0].position.y == v[3].position.y && v[1].position.y == v[2].position.y;
    if (!upright)
        return TriangleArea(v[0].position, v[1].position, v[2].position) +
               TriangleArea(v[2].position, v[3].position, v[0].position);
    // Corners 0 and 2 are opposite, so min and max also cope with a mirrored quad.
    float x0 = std::max(std::min(v[0].position.x, v[2].position.x), 0.f);
    float y0 = std::max(std::min(v[0].position.y, v[2].position.y), 0.f);
    float x1 = std::min(std::max(v[0].position.x, v[2].position.x), static_cast<float>(screenWidth));
    float y1 = std::min(std::max(v[0].position.y, v[2].position.y), static_cast<float>(screenHeight));
    if (clip.enabled) {
        x0 = std::max(x0, static_cast<float>(clip.x));
        y0 = std::max(y0, static_cast<float>(clip.y));
        x1 = std::min(x1, static_cast<float>(clip.x + clip.width));
        y1 = std::min(y1, static_cast<float>(clip.y + clip.height));
    }
    // Without the test, a quad outside the clip on both axes would multiply two negative sides
    // into a positive area.
    return x1 > x0 && y1 > y0 ? static_cast<double>(x1 - x0) * (y1 - y0) : 0.0;
}
} // namespace

double OverlayDrawList::CoveredPixels(int screenWidth, int screenHeight) const {
    double pixels = 0;
    for (const OverlayBatch& batch : m_batches)
        for (std::size_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; i += 6)
            pixels += QuadArea(&m_vertices[m_indices[i]], batch.clip, screenWidth, screenHeight);
    return pixels;
}

void OverlayDrawList::CoverTheScreen() {
    // Clear also lowers the cover flag, so it has to come before raising it.
    Clear();
    m_coversTheScreen = true;
}

void OverlayDrawList::Clear() {
    m_vertices.clear();
    m_indices.clear();
    m_batches.clear();
    m_coversTheScreen = false;
}

} // namespace Engine
