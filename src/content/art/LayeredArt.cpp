/*
 * Builds pictures from signed-distance functions and rasterises them into atlas sprites with
 * smooth edges. The shape functions return closures holding their parameters by value, and the
 * combining ones wrap other closures, so one call evaluates a whole tree of shapes at a point.
 * AddDrawing makes that call for each layer at each pixel centre, turns the distance into coverage
 * and blends ink and colour back to front.
 */
#include "content/art/LayeredArt.h"

#include <algorithm>
#include <cmath>

namespace Kestro::Content::Art {

namespace {

using Engine::Vector2;

// Smooths an edge over one pixel: 1 from half a pixel inside, 0.5 on the contour, 0 from half a
// pixel outside.
float Coverage(float distancePixels) {
    return std::clamp(0.5f - distancePixels, 0.f, 1.f);
}

// Premultiplied colour, so layers compose with the usual "over".
struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
    void Over(const Engine::Color& c, float coverage) {
        const float alpha = c.a * coverage;
        r = c.r * alpha + r * (1 - alpha);
        g = c.g * alpha + g * (1 - alpha);
        b = c.b * alpha + b * (1 - alpha);
        a = alpha + a * (1 - alpha);
    }
    Engine::Color Straight(const Engine::Color& whenClear) const {
        if (a <= 0) return whenClear.WithAlpha(0);
        return {r / a, g / a, b / a, a};
    }
};

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 pa = p - a, ba = b - a;
    // The floor under the divisor lets a segment of zero length act as a point.
    const float t = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.f, 1.f);
    return glm::length(pa - ba * t);
}

} // namespace

void AddDrawing(Engine::SpriteAtlas& atlas, const std::string& name, int side, const Drawing& drawing) {
    const float half = side * 0.5f;
    const float inkPixels = drawing.inkWidth * half;
    atlas.Add(name, side, side,
              [drawing, half, inkPixels](Engine::Texture& texture, int x0, int y0, int w, int h) {
                  for (int y = 0; y < h; ++y)
                      for (int x = 0; x < w; ++x) {
                          // Samples pixel centres: with side 96, x = 0 gives (0.5 - 48) / 48,
                          // about -0.99.
                          const Vector2 unit((x + 0.5f - half) / half, (y + 0.5f - half) / half);
                          Premultiplied pixel;
                          for (const Layer& layer : drawing.layers) {
                              const float d = layer.shape(unit) * half;
                              // The ink reaches inkPixels beyond the shape and goes first, so the
                              // fill leaves only the outer rim of it showing.
                              if (layer.inked) pixel.Over(drawing.ink, Coverage(d - inkPixels));
                              pixel.Over(layer.color, Coverage(d));
                          }
                          texture.SetPixel(x0 + x, y0 + y, pixel.Straight(drawing.ink));
                      }
              });
}

Shape Circle(Vector2 centre, float radius) {
    return [=](Vector2 p) { return glm::length(p - centre) - radius; };
}

Shape Ring(Vector2 centre, float radius, float halfThickness) {
    return [=](Vector2 p) { return std::abs(glm::length(p - centre) - radius) - halfThickness; };
}

Shape Box(Vector2 centre, Vector2 half, float cornerRadius) {
    cornerRadius = std::clamp(cornerRadius, 0.f, std::min(half.x, half.y));
    return [=](Vector2 p) {
        const Vector2 q = glm::abs(p - centre) - half + Vector2(cornerRadius);
        // The length serves points outside, the min term points inside. At the centre of a box
        // with half (0.5, 0.3) and corner 0.1, q is (-0.4, -0.2) and the result 0 - 0.2 - 0.1 =
        // -0.3, the distance to the nearer side.
        return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.f) - cornerRadius;
    };
}

Shape Capsule(Vector2 a, Vector2 b, float radius) {
    return [=](Vector2 p) { return SegmentDistance(p, a, b) - radius; };
}

Shape Polygon(std::vector<Vector2> points) {
    return [points = std::move(points)](Vector2 p) {
        float nearest = 1e9f;
        bool inside = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            nearest = std::min(nearest, SegmentDistance(p, points[j], points[i]));
            const Vector2 a = points[i], b = points[j];
            // Even-odd test: an edge crossed to the right of p flips inside. The first condition
            // also skips horizontal edges, which would divide by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside ? -nearest : nearest;
    };
}

std::vector<Vector2> StarCorners(Vector2 centre, float outer, float inner, int points, float turnDegrees) {
    std::vector<Vector2> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top, since y is up; 5 points put the corners 36 degrees apart.
        const float angle = (90 + turnDegrees + i * 180.f / points) * Engine::Mathf::Deg2Rad;
        const float r = i % 2 ? inner : outer;
        corners.push_back(centre + Vector2(std::cos(angle), std::sin(angle)) * r);
    }
    return corners;
}

Shape Star(Vector2 centre, float outer, float inner, int points, float turnDegrees) {
    return Polygon(StarCorners(centre, outer, inner, points, turnDegrees));
}

Shape Union(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](Vector2 p) {
        // An empty union keeps this distance, so it paints nothing.
        float d = 1e9f;
        for (const Shape& shape : shapes)
            d = std::min(d, shape(p));
        return d;
    };
}

Shape Intersect(Shape a, Shape b) {
    return [=](Vector2 p) { return std::max(a(p), b(p)); };
}

Shape Subtract(Shape a, Shape b) {
    return [=](Vector2 p) { return std::max(a(p), -b(p)); };
}

Shape Rotate(Shape shape, float degrees) {
    // Turning the shape means turning the sampled point the other way: for 90 degrees, (0, 1) is
    // looked up at (1, 0).
    const float c = std::cos(-degrees * Engine::Mathf::Deg2Rad),
                s = std::sin(-degrees * Engine::Mathf::Deg2Rad);
    return [=](Vector2 p) { return shape({p.x * c - p.y * s, p.x * s + p.y * c}); };
}

Shape Grow(Shape shape, float amount) {
    return [=](Vector2 p) { return shape(p) - amount; };
}

} // namespace Kestro::Content::Art
