/*
 * Draws small white silhouettes into a sprite atlas, with the shape held in the alpha channel
 * alone. Each picture is a function that takes a point in pixels from the sprite's centre and the
 * sprite's side, and returns a signed distance; its measures are fractions of the side, so it
 * scales to any size. AddTo pairs these functions with their sprite names, and Paint turns the
 * distances into alpha.
 */
#include "content/art/MenuArt.h"

#include "platform/core/Math.h"
#include "platform/render/Texture.h"
#include "platform/ui/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace Kestro::Content::MenuArt {

namespace {

using Engine::Vector2;

constexpr int kIconSize = 96;
constexpr int kWorldSize = 64;

// Signed distances in pixels from the sprite's centre, y up; negative inside.
float Circle(Vector2 p, Vector2 centre, float radius) {
    return glm::length(p - centre) - radius;
}
float Box(Vector2 p, Vector2 centre, Vector2 half) {
    const Vector2 d = glm::abs(p - centre) - half;
    return glm::length(glm::max(d, Vector2(0))) + std::min(std::max(d.x, d.y), 0.f);
}
// The side of the line through a and b that lies to its left is inside.
float HalfPlane(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 edge = glm::normalize(b - a);
    return (p - a).x * edge.y - (p - a).y * edge.x;
}
// The corners must run counter-clockwise, since the inside is what lies left of all three edges;
// in clockwise order no point would qualify and nothing would be drawn.
float Triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return std::max({HalfPlane(p, a, b), HalfPlane(p, b, c), HalfPlane(p, c, a)});
}

using Distance = std::function<float(Vector2, float)>; // point, sprite side

void Paint(Engine::SpriteAtlas& atlas, std::string_view name, int side, const Distance& distance) {
    if (atlas.Get(name)) return;
    atlas.Add(
        std::string(name), side, side, [distance](Engine::Texture& texture, int x0, int y0, int w, int h) {
            const Vector2 centre(w * 0.5f, h * 0.5f);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // Sampling at the pixel's centre keeps symmetric pictures symmetric; the
                    // distance is already in pixels, so it maps straight to a one-pixel soft edge.
                    const float d = distance(Vector2(x + 0.5f, y + 0.5f) - centre, static_cast<float>(w));
                    texture.SetPixel(x0 + x, y0 + y,
                                     Engine::Color::White().WithAlpha(std::clamp(0.5f - d, 0.f, 1.f)));
                }
        });
}

float ShopBag(Vector2 p, float s) {
    // The body's top edge lies at 0.2 of the side and the handle is cut at 0.16, so the handle's
    // ends sink into the body. On a 96 pixel sprite that is 19.2 against 15.36.
    const float body = Box(p, {0, -s * 0.1f}, {s * 0.34f, s * 0.26f}) - s * 0.04f;
    const float ring = std::abs(Circle(p, {0, s * 0.16f}, s * 0.17f)) - s * 0.045f;
    const float handle = std::max(ring, -(p.y - s * 0.16f)); // the upper half of the ring only
    return std::min(body, handle);
}

float Player(Vector2 p, float s) {
    const float head = Circle(p, {0, s * 0.14f}, s * 0.2f);
    // The circle's top is at -0.06 of the side, just where the head's lowest point lies, so the
    // two touch; the cut at -0.4 gives a flat base.
    const float shoulders = std::max(Circle(p, {0, -s * 0.42f}, s * 0.36f), -(p.y + s * 0.4f));
    return std::min(head, shoulders);
}

float Igloo(Vector2 p, float s) {
    const float dome = std::max(Circle(p, {0, -s * 0.22f}, s * 0.4f), -(p.y + s * 0.22f));
    const float door = std::max(Circle(p, {0, -s * 0.22f}, s * 0.13f), -(p.y + s * 0.22f));
    // Cuts the door out of the dome as a transparent opening; both stand on the same ground line
    // at -0.22 of the side.
    return std::max(dome, -door);
}

float Snowman(Vector2 p, float s) {
    return std::min(Circle(p, {0, -s * 0.16f}, s * 0.26f), Circle(p, {0, s * 0.24f}, s * 0.17f));
}

float Pine(Vector2 p, float s) {
    const float top = Triangle(p, {0, s * 0.44f}, {-s * 0.24f, s * 0.05f}, {s * 0.24f, s * 0.05f});
    const float low = Triangle(p, {0, s * 0.2f}, {-s * 0.36f, -s * 0.3f}, {s * 0.36f, -s * 0.3f});
    // The trunk reaches up to -0.29 of the side, slightly above the lower tier's base at -0.3, so
    // no gap shows between them.
    const float trunk = Box(p, {0, -s * 0.37f}, {s * 0.07f, s * 0.08f});
    return std::min({top, low, trunk});
}

float Peaks(Vector2 p, float s) {
    const float big = Triangle(p, {-s * 0.08f, s * 0.36f}, {-s * 0.44f, -s * 0.3f}, {s * 0.28f, -s * 0.3f});
    const float small = Triangle(p, {s * 0.24f, s * 0.12f}, {0, -s * 0.3f}, {s * 0.46f, -s * 0.3f});
    return std::min(big, small);
}

} // namespace

void AddTo(Engine::SpriteAtlas& atlas) {
    Paint(atlas, kShopIcon, kIconSize, ShopBag);
    Paint(atlas, kPlayerIcon, kIconSize, Player);
    // The order must match kWorldPictures, because the loop pairs picture and name by index, and
    // both arrays need the same length.
    const std::array<Distance, 4> worlds = {Igloo, Snowman, Pine, Peaks};
    for (std::size_t i = 0; i < worlds.size(); ++i)
        Paint(atlas, kWorldPictures[i], kWorldSize, worlds[i]);
}

} // namespace Kestro::Content::MenuArt
