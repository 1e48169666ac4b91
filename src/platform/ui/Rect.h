#pragma once

#include "platform/core/Math.h"

#include <algorithm>

namespace Engine {

// An axis-aligned rectangle: its bottom-left corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    // The common part of two rectangles; empty (zero size) when they do not overlap.
    Rect Intersect(const Rect& other) const {
        const Vector2 lo = glm::max(min(), other.min());
        const Vector2 hi = glm::max(lo, glm::min(max(), other.max()));
        return MinMax(lo, hi);
    }
    // Whether the two share some area, not just an edge.
    bool Overlaps(const Rect& other) const {
        const Rect common = Intersect(other);
        return common.width > 0 && common.height > 0;
    }
    bool operator==(const Rect&) const = default;
};

} // namespace Engine
