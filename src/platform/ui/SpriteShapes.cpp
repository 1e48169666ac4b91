/*
 * Draws white shapes into an atlas from distance functions: each shape tells how far a pixel's
 * centre lies from its edge, and Paint turns that into alpha. Shape coordinates start at the
 * region's centre, with y pointing up. The Add functions choose a distance function and a size and
 * leave placing to SpriteAtlas::Add, whose null on failure they pass on.
 */
#include "platform/ui/SpriteShapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace Engine::SpriteShapes {

namespace {

using Distance =
    std::function<float(Vector2)>; // signed distance in pixels from the region's centre, < 0 inside

SpriteAtlas::Painter Paint(const Distance& distance) {
    return [distance](Texture& texture, int x0, int y0, int w, int h) {
        const Vector2 centre(w * 0.5f, h * 0.5f);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float d = distance(Vector2(x + 0.5f, y + 0.5f) - centre);
                // The edge becomes a ramp one pixel wide: d = -0.5 gives alpha 1, d = 0 gives 0.5
                // and d = 0.5 gives 0.
                texture.SetPixel(x0 + x, y0 + y, Color::White().WithAlpha(Mathf::Clamp01(0.5f - d)));
            }
    };
}

// Measures to a box shrunk by the radius, then takes the radius off again. With half (48, 48) and
// radius 40, the point (48, 0) gives q = (40, -8), a length of 40 and so a distance of 0, on the
// edge.
float RoundedBox(Vector2 p, Vector2 half, float radius) {
    const Vector2 q = glm::abs(p) - half + Vector2(radius);
    return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float Segment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 pa = p - a, ba = b - a;
    // Clamping the projection to the segment's ends gives strokes round caps. The lower bound on
    // the squared length keeps a segment of no length from dividing by zero.
    const float t = Mathf::Clamp01(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f));
    return glm::length(pa - ba * t);
}

float Strokes(Vector2 p, const std::vector<std::pair<Vector2, Vector2>>& strokes, float halfWidth) {
    float d = 1e9f;
    for (auto& [a, b] : strokes)
        d = std::min(d, Segment(p, a, b));
    // The nearest stroke decides, so crossing strokes merge into one shape without a seam.
    return d - halfWidth;
}

// Signed distance to a simple polygon: distance to the nearest edge, negative inside by crossings.
float Polygon(Vector2 p, const std::vector<Vector2>& v) {
    // Holds the squared distance until the return, so one root serves all edges. The list must not
    // be empty, and neighbouring points must differ, as each edge's squared length is a divisor.
    float d = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vector2 e = v[j] - v[i], w = p - v[i];
        const Vector2 b = w - e * Mathf::Clamp01(glm::dot(w, e) / glm::dot(e, e));
        d = std::min(d, glm::dot(b, b));
        // Counts the edges that a ray from p towards +x crosses; an odd count means inside. The
        // first test passes only edges with ends on different sides of p.y, so the division never
        // meets a horizontal edge.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return (inside ? -1.f : 1.f) * std::sqrt(d);
}

std::vector<Vector2> StarPoints(float outer, float inner) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        // Starts at the top and alternates the radii: outer at 90 degrees, inner at 126, outer at
        // 162.
        const float angle = (90 + i * 36) * Mathf::Deg2Rad;
        const float r = i % 2 ? inner : outer;
        points.emplace_back(std::cos(angle) * r, std::sin(angle) * r);
    }
    return points;
}

Distance IconDistance(Icon icon, float size) {
    const float s = size * 0.5f * 0.8f; // keep a margin so edges stay smooth
    // Half the width of a line: at size 96, s is 38.4 and lines are 13.44 pixels wide.
    const float stroke = size * 0.07f;
    switch (icon) {
    case Icon::Play: {
        std::vector<Vector2> tri{{-s * 0.6f, -s}, {s, 0}, {-s * 0.6f, s}};
        // The returned functions capture by value, since they run after this call's locals are
        // gone.
        return [tri](Vector2 p) { return Polygon(p, tri); };
    }
    case Icon::Cross:
        return [=](Vector2 p) { return Strokes(p, {{{-s, -s}, {s, s}}, {{-s, s}, {s, -s}}}, stroke); };
    case Icon::Check:
        return [=](Vector2 p) {
            return Strokes(p, {{{-s, 0}, {-s * 0.3f, -s * 0.7f}}, {{-s * 0.3f, -s * 0.7f}, {s, s * 0.7f}}},
                           stroke);
        };
    case Icon::Plus:
        return [=](Vector2 p) { return Strokes(p, {{{-s, 0}, {s, 0}}, {{0, -s}, {0, s}}}, stroke); };
    case Icon::Star: {
        std::vector<Vector2> star = StarPoints(s, s * 0.45f);
        return [star](Vector2 p) { return Polygon(p, star); };
    }
    case Icon::ArrowRight:
        return [=](Vector2 p) {
            return Strokes(
                p, {{{-s, 0}, {s, 0}}, {{s, 0}, {s * 0.3f, s * 0.7f}}, {{s, 0}, {s * 0.3f, -s * 0.7f}}},
                stroke);
        };
    case Icon::Pause:
        return [=](Vector2 p) {
            // The smaller of two distances is the union of both bars, each 0.44 s wide.
            return std::min(RoundedBox(p - Vector2(-s * 0.45f, 0), {s * 0.22f, s}, 2),
                            RoundedBox(p - Vector2(s * 0.45f, 0), {s * 0.22f, s}, 2));
        };
    }
    // A value without a case paints nothing: distance 1 gives alpha 0.
    return [](Vector2) { return 1.f; };
}

} // namespace

std::shared_ptr<const Sprite> AddRoundedRect(SpriteAtlas& atlas, const std::string& name, int width,
                                             int height, float radius) {
    radius = std::clamp(radius, 0.f, std::min(width, height) * 0.5f);
    const Vector2 half(width * 0.5f, height * 0.5f);
    // Rounded up to whole pixels, so the whole curve lies within the corner slices and is not
    // stretched.
    const float border = std::ceil(radius);
    return atlas.Add(name, width, height, Paint([=](Vector2 p) { return RoundedBox(p, half, radius); }),
                     {border, border, border, border});
}

std::shared_ptr<const Sprite> AddCircle(SpriteAtlas& atlas, const std::string& name, int diameter) {
    const float r = diameter * 0.5f;
    // The half pixel pulls the edge inwards so that the ramp ends at the region's border: for
    // diameter 128, a point 64 from the centre has d = 0.5 and alpha 0.
    return atlas.Add(name, diameter, diameter, Paint([=](Vector2 p) { return glm::length(p) - r + 0.5f; }));
}

std::shared_ptr<const Sprite> AddRing(SpriteAtlas& atlas, const std::string& name, int diameter,
                                      float thickness) {
    // The ring's middle line: diameter 128 and thickness 12 give 57.5, so the ring spans 51.5 to
    // 63.5, leaving half a pixel for the ramp.
    const float r = diameter * 0.5f - thickness * 0.5f - 0.5f;
    return atlas.Add(name, diameter, diameter,
                     Paint([=](Vector2 p) { return std::abs(glm::length(p) - r) - thickness * 0.5f; }));
}

std::shared_ptr<const Sprite> AddIcon(SpriteAtlas& atlas, const std::string& name, int size, Icon icon) {
    return atlas.Add(name, size, size, Paint(IconDistance(icon, static_cast<float>(size))));
}

std::shared_ptr<const Sprite> AddSolid(SpriteAtlas& atlas, const std::string& name, int size) {
    return atlas.Add(name, size, size, Paint([](Vector2) { return -1.f; }));
}

// The results of the Add calls are not checked: in an atlas too small for all shapes, those that
// found no room are logged and Get returns null for them.
std::shared_ptr<SpriteAtlas> MakeStandardAtlas(int side) {
    auto atlas = std::make_shared<SpriteAtlas>("ui_standard", side, side);
    AddSolid(*atlas, "white");
    AddRoundedRect(*atlas, "panel", 96, 96, 40);
    AddRoundedRect(*atlas, "panel_small", 48, 48, 16);
    AddCircle(*atlas, "circle", 128);
    AddRing(*atlas, "ring", 128, 12);
    const std::pair<const char*, Icon> icons[] = {
        {"icon_play", Icon::Play}, {"icon_cross", Icon::Cross},      {"icon_plus", Icon::Plus},
        {"icon_star", Icon::Star}, {"icon_arrow", Icon::ArrowRight}, {"icon_pause", Icon::Pause},
    };
    for (auto [name, icon] : icons)
        AddIcon(*atlas, name, 96, icon);
    return atlas;
}

} // namespace Engine::SpriteShapes
