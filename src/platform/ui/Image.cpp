/*
 * Turns an image's settings into quads. PopulateQuads first settles the drawing area, shrunk to
 * the sprite's proportions if asked, then emits one rectangle, up to nine slices, a cut rectangle
 * or a fan of triangles. Except in the sliced case, texture coordinates come from UvAt, which maps
 * a local point by its fraction of that area, so a partial fill uncovers the picture rather than
 * squeezing it. Nothing is cached between calls.
 */
#include "platform/ui/Image.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {

namespace {

struct RadialSector {
    Vector2 pivot;  // fraction of the rectangle
    float from, to; // degrees, counter-clockwise
};

// Where a radial fill turns around and which angles it covers, for each method and origin.
RadialSector SectorFor(Image::FillMethod method, int origin, bool clockwise, float amount) {
    // Negative origins count as 0 and large ones wrap through the remainder below, so the table
    // index stays within 0..3.
    origin = std::max(0, origin);
    if (method == Image::FillMethod::Radial360) {
        static constexpr float kStart[] = {-90, 0, 90, 180};
        // Degrees of the bottom, right, top and left. Clockwise from the bottom with amount 0.25
        // gives -180..-90, the quarter between left and bottom.
        const float start = kStart[origin % 4];
        const float sweep = 360 * amount;
        return clockwise ? RadialSector{{0.5f, 0.5f}, start - sweep, start}
                         : RadialSector{{0.5f, 0.5f}, start, start + sweep};
    }
    struct Range {
        Vector2 pivot;
        float lo, hi;
    };
    // Indexed in the order of Origin90, and k180 in that of Origin180; each range spans just the
    // angles that point into the rectangle from its pivot.
    static constexpr Range k90[] = {{{0, 0}, 0, 90}, {{0, 1}, -90, 0}, {{1, 1}, 180, 270}, {{1, 0}, 90, 180}};
    static constexpr Range k180[] = {
        {{0.5f, 0}, 0, 180}, {{0, 0.5f}, -90, 90}, {{0.5f, 1}, 180, 360}, {{1, 0.5f}, 90, 270}};
    const Range& r = method == Image::FillMethod::Radial90 ? k90[origin % 4] : k180[origin % 4];
    const float sweep = (r.hi - r.lo) * amount;
    // A clockwise fill keeps the high end and grows downwards: from the bottom-left corner, amount
    // 0.5 covers 45..90, the other direction 0..45.
    return clockwise ? RadialSector{r.pivot, r.hi - sweep, r.hi} : RadialSector{r.pivot, r.lo, r.lo + sweep};
}

// Where a ray from `from` inside the rectangle leaves it.
Vector2 ExitPoint(const Rect& area, Vector2 from, float degrees) {
    const Vector2 d(std::cos(degrees * Mathf::Deg2Rad), std::sin(degrees * Mathf::Deg2Rad));
    // The nearest side ahead of the ray wins. Components close to zero are skipped: at 90 degrees
    // the cosine comes out as a tiny non-zero number, and from a pivot on the left edge it could
    // otherwise end the ray at its start.
    float t = 1e30f;
    if (d.x > 1e-6f) t = std::min(t, (area.x + area.width - from.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (area.x - from.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (area.y + area.height - from.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (area.y - from.y) / d.y);
    return from + d * std::max(0.f, t);
}

} // namespace

void Image::setFillAmount(float amount) {
    m_fillAmount = std::isnan(amount) ? 0.f : Mathf::Clamp01(amount);
}

void Image::SetNativeSize() {
    if (!m_sprite) return;
    rectTransform().setSizeDelta(m_sprite->size());
}

Rect Image::DrawingRect() const {
    const Rect& r = rectTransform().rect();
    if (!m_preserveAspect || !m_sprite || m_type == Type::Sliced || m_sprite->size().y <= 0 || r.height <= 0)
        return r;
    const float spriteAspect = m_sprite->size().x / m_sprite->size().y;
    const Vector2 pivot = rectTransform().pivot();
    Rect fitted = r;
    // The spare room is split by the pivot: a square sprite in a 200 by 100 rectangle becomes 100
    // wide, and a pivot of 0.5 moves it 50 to the right.
    if (r.width / r.height > spriteAspect) {
        fitted.width = r.height * spriteAspect;
        fitted.x += (r.width - fitted.width) * pivot.x;
    } else {
        fitted.height = r.width / spriteAspect;
        fitted.y += (r.height - fitted.height) * pivot.y;
    }
    return fitted;
}

Vector2 Image::UvAt(const Rect& area, Vector2 local) const {
    const Vector2 fraction((local.x - area.x) / std::max(area.width, 1e-6f),
                           (local.y - area.y) / std::max(area.height, 1e-6f));
    return m_sprite ? m_sprite->UvAt(fraction) : fraction;
}

void Image::PopulateQuads(std::vector<UIQuad>& out, float alpha) {
    const Color color = TintedColor(alpha);
    const Rect area = DrawingRect();
    if (area.width <= 0 || area.height <= 0) return;
    switch (m_type) {
    case Type::Simple:
        AddRect(out, area.min(), area.max(), UvAt(area, area.min()), UvAt(area, area.max()), color);
        break;
    case Type::Sliced:
        AddSliced(out, area, color);
        break;
    case Type::Filled:
        // An empty fill adds no quads, so the fill helpers can count on an amount above 0.
        if (m_fillAmount <= 0) return;
        if (m_fillMethod == FillMethod::Horizontal || m_fillMethod == FillMethod::Vertical)
            AddLinearFill(out, area, color);
        else
            AddRadialFill(out, area, color);
        break;
    }
}

void Image::AddSliced(std::vector<UIQuad>& out, const Rect& area, const Color& color) const {
    if (!m_sprite || m_sprite->border == Vector4(0)) {
        AddRect(out, area.min(), area.max(), UvAt(area, area.min()), UvAt(area, area.max()), color);
        return;
    }
    // The border holds left, bottom, right and top in sprite pixels; dividing by the multiplier
    // gives their drawn thickness.
    const Vector4 border = m_sprite->border;
    Vector2 lo = Vector2(border.x, border.y) / m_pixelsPerUnit,
            hi = Vector2(border.z, border.w) / m_pixelsPerUnit;
    // A rectangle smaller than its borders shrinks them in proportion.
    for (int axis = 0; axis < 2; ++axis) {
        const float total = lo[axis] + hi[axis], room = area.size()[axis];
        // Borders of 30 and 30 in a width of 40 become 20 each, so the inner edges meet instead of
        // crossing.
        if (total > room && total > 0) {
            lo[axis] *= room / total;
            hi[axis] *= room / total;
        }
    }
    const float xs[4] = {area.x, area.x + lo.x, area.x + area.width - hi.x, area.x + area.width};
    const float ys[4] = {area.y, area.y + lo.y, area.y + area.height - hi.y, area.y + area.height};
    const Vector2 uv0 = m_sprite->uvMin(), uv1 = m_sprite->uvMax();
    // Texture coordinates per sprite pixel. The cuts below use the unscaled border, so shrunken
    // borders still show their whole part of the sprite.
    const Vector2 texel = (uv1 - uv0) / glm::max(m_sprite->size(), Vector2(1));
    const float us[4] = {uv0.x, uv0.x + border.x * texel.x, uv1.x - border.z * texel.x, uv1.x};
    const float vs[4] = {uv0.y, uv0.y + border.y * texel.y, uv1.y - border.w * texel.y, uv1.y};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !m_fillCenter) continue;
            // Slices without area are left out, such as the edges of a side with no border.
            if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            AddRect(out, {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]},
                    {us[col + 1], vs[row + 1]}, color);
            // Marks the quad AddRect has just appended, so nothing may be added to the list
            // between the two calls.
            out.back().solid = row == 1 && col == 1 && m_sprite->solidWhiteMiddle();
        }
}

void Image::AddLinearFill(std::vector<UIQuad>& out, const Rect& area, const Color& color) const {
    Vector2 lo = area.min(), hi = area.max();
    const bool horizontal = m_fillMethod == FillMethod::Horizontal;
    const int axis = horizontal ? 0 : 1;
    const float length = area.size()[axis] * m_fillAmount;
    // Any origin other than 1 fills from the left or bottom. At amount 0.25 a width of 200 keeps
    // 50.
    if (m_fillOrigin == 1)
        lo[axis] = hi[axis] - length; // from the right, or from the top
    else
        hi[axis] = lo[axis] + length;
    AddRect(out, lo, hi, UvAt(area, lo), UvAt(area, hi), color);
}

void Image::AddRadialFill(std::vector<UIQuad>& out, const Rect& area, const Color& color) const {
    const RadialSector sector = SectorFor(m_fillMethod, m_fillOrigin, m_fillClockwise, m_fillAmount);
    const Vector2 centre = area.min() + area.size() * sector.pivot;
    // The sector's start, the corners inside it, its end: at most six points, kept on the stack.
    std::array<std::pair<float, Vector2>, 6> outline;
    std::size_t points = 0;
    outline[points++] = {sector.from, ExitPoint(area, centre, sector.from)};
    const Vector2 corners[4] = {
        area.min(), {area.x, area.y + area.height}, area.max(), {area.x + area.width, area.y}};
    for (const Vector2& corner : corners) {
        // A corner that is the pivot itself has no direction, as with Radial90, and would add
        // nothing to the fan.
        if (glm::length(corner - centre) < 1e-4f) continue;
        float angle = std::atan2(corner.y - centre.y, corner.x - centre.x) * Mathf::Rad2Deg;
        // Brings the angle into the turn just after the sector's start, so one comparison with its
        // end decides. For a sector of -270..-90 in a square, the top-left corner at 135 becomes
        // -225 and is kept, while the top-right at 45 is dropped. A corner exactly on the start
        // moves a full turn on and is not repeated.
        while (angle <= sector.from)
            angle += 360;
        while (angle > sector.from + 360)
            angle -= 360;
        if (angle < sector.to) outline[points++] = {angle, corner};
    }
    for (std::size_t i = 2; i < points; ++i) // the corners by angle; the start stays first
        for (std::size_t j = i; j > 1 && outline[j].first < outline[j - 1].first; --j)
            std::swap(outline[j], outline[j - 1]);
    outline[points++] = {sector.to, ExitPoint(area, centre, sector.to)};
    const Vector2 centreUv = UvAt(area, centre);
    for (std::size_t i = 0; i + 1 < points; ++i) {
        const Vector2 a = outline[i].second, b = outline[i + 1].second;
        // Each piece is a triangle from the centre, passed as a quad whose last corner is doubled.
        AddQuad(out, {centre, a, b, b}, {centreUv, UvAt(area, a), UvAt(area, b), UvAt(area, b)}, color);
    }
}

} // namespace Engine
