/*
 * Finds which later opaque rectangles cover a UI quad and cuts the quad down to what still shows.
 * Find must run first on a draw list: it collects large opaque rectangles, already clipped, in
 * drawing order. VisibleParts then starts from one whole quad and lets CutAround subtract each
 * later rectangle from the pieces left so far. The returned reference points at a buffer that the
 * next call overwrites.
 */
#include "platform/ui/UIOcclusion.h"

#include "platform/ui/Graphic.h"

#include <algorithm>

namespace Engine {

namespace {
// Measured after clipping, as width times height, so a 32 by 128 rectangle (4096) still counts.
constexpr float kMinOccluderPixels = 64 * 64; // smaller ones hide too little to be worth the tests
constexpr std::size_t kMaxParts = 16;         // a quad cut into more is drawn whole

// Vertices 0 and 2 are opposite corners. Taking min and max of them gives a proper rectangle for a
// mirrored quad too, but only an upright quad is really described by it.
Rect BoundsOf(const UIQuad& quad) {
    const auto& v = quad.vertices;
    return Rect::MinMax(glm::min(v[0].position, v[2].position), glm::max(v[0].position, v[2].position));
}

bool SameColourEverywhere(const UIQuad& quad) {
    const auto& v = quad.vertices;
    return v[1].color == v[0].color && v[2].color == v[0].color && v[3].color == v[0].color &&
           v[1].lift == v[0].lift && v[2].lift == v[0].lift && v[3].lift == v[0].lift;
}

// Texture coordinates that run along x and y alone, as a rectangle's do: a part of it is interpolated.
bool Cuttable(const UIQuad& quad) {
    // The two position tests rule out zero width and height, by which Part divides.
    const auto& v = quad.vertices;
    return quad.upright() && SameColourEverywhere(quad) && v[0].uv.x == v[1].uv.x && v[2].uv.x == v[3].uv.x &&
           v[0].uv.y == v[3].uv.y && v[1].uv.y == v[2].uv.y && v[0].position.x != v[2].position.x &&
           v[0].position.y != v[2].position.y;
}

bool Opaque(const UIQuad& quad, const UIDrawCommand& command) {
    return (quad.solid || command.graphic->drawsPlainColour()) && quad.upright() && quad.fullAlpha();
}

// The part of a cuttable quad over the rectangle `r`, with its texture coordinates interpolated.
UIQuad Part(const UIQuad& quad, const Rect& r) {
    // Interpolates from vertices 0 and 2. For a quad from x 0 to 100 with u from 0 to 1, a piece
    // starting at x 25 gets u 0.25. A mirrored quad keeps its picture, as tx and ty are measured
    // from vertex 0, wherever that lies.
    const auto& v = quad.vertices;
    auto uvAt = [&](float x, float y) {
        const float tx = (x - v[0].position.x) / (v[2].position.x - v[0].position.x);
        const float ty = (y - v[0].position.y) / (v[2].position.y - v[0].position.y);
        return Vector2(v[0].uv.x + tx * (v[2].uv.x - v[0].uv.x), v[0].uv.y + ty * (v[2].uv.y - v[0].uv.y));
    };
    UIQuad part = quad;
    // Same winding as the whole quad: 0 to 1 runs along y, 1 to 2 along x.
    const Vector2 corners[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) {
        part.vertices[i].position = corners[i];
        part.vertices[i].uv = uvAt(corners[i].x, corners[i].y);
    }
    return part;
}
} // namespace

void UIOcclusion::Find(const UIDrawList& list, std::uint32_t firstQuad) {
    m_occluders.clear();
    for (const UIDrawCommand& command : list.commands)
        for (std::uint32_t q = std::max(command.firstQuad, firstQuad);
             q < command.firstQuad + command.quadCount; ++q) {
            const UIQuad& quad = list.quads[q];
            if (!Opaque(quad, command)) continue;
            // A clipped quad hides only what lies inside its clip rectangle.
            const Rect rect = command.clipped ? BoundsOf(quad).Intersect(command.clip) : BoundsOf(quad);
            if (rect.width * rect.height >= kMinOccluderPixels) m_occluders.push_back({q, rect});
        }
}

const std::vector<UIQuad>& UIOcclusion::VisibleParts(const UIDrawList& list, std::uint32_t quad) {
    m_parts.assign(1, list.quads[quad]);
    // The binary search needs m_occluders in ascending quad order. It finds the first index
    // strictly greater, so a quad never hides itself.
    const auto later = std::upper_bound(m_occluders.begin(), m_occluders.end(), quad,
                                        [](std::uint32_t q, const Occluder& o) { return q < o.quad; });
    if (later == m_occluders.end()) return m_parts;
    const bool cuttable = Cuttable(list.quads[quad]);
    const Rect bounds = BoundsOf(list.quads[quad]);
    for (auto o = later; o != m_occluders.end() && !m_parts.empty(); ++o) {
        // A quad that cannot be cut is dropped only when one single occluder contains it entirely;
        // otherwise it stays whole.
        if (!cuttable) {
            if (list.quads[quad].upright() && o->rect.Contains(bounds.min()) &&
                o->rect.Contains(bounds.max()))
                m_parts.clear();
            continue;
        }
        CutAround(o->rect);
        // Giving up is harmless to the picture, since the later rectangles are drawn over the
        // whole quad anyway.
        if (m_parts.size() > kMaxParts) {
            m_parts.assign(1, list.quads[quad]);
            break;
        }
    }
    return m_parts;
}

// Each part becomes the bands of it above and below the hole and the pieces left and right of it.
void UIOcclusion::CutAround(const Rect& hole) {
    m_cut.clear();
    for (const UIQuad& part : m_parts) {
        const Rect r = BoundsOf(part);
        if (!r.Overlaps(hole)) {
            m_cut.push_back(part);
            continue;
        }
        const float x0 = r.x, x1 = r.x + r.width, y0 = r.y, y1 = r.y + r.height;
        const float hx0 = std::max(x0, hole.x), hx1 = std::min(x1, hole.x + hole.width);
        const float hy0 = std::max(y0, hole.y), hy1 = std::min(y1, hole.y + hole.height);
        // A 100 by 100 part with a hole from 20 to 60 on both axes leaves bands of 100 by 20 and
        // 100 by 40, and sides of 20 by 40 and 40 by 40. A hole reaching an edge gives a piece of
        // zero size, which is skipped below.
        const Rect pieces[4] = {Rect::MinMax({x0, y0}, {x1, hy0}), Rect::MinMax({x0, hy1}, {x1, y1}),
                                Rect::MinMax({x0, hy0}, {hx0, hy1}), Rect::MinMax({hx1, hy0}, {x1, hy1})};
        for (const Rect& piece : pieces)
            if (piece.width > 0 && piece.height > 0) m_cut.push_back(Part(part, piece));
    }
    std::swap(m_parts, m_cut);
}

} // namespace Engine
