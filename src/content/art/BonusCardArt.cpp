/*
 * Paints two card pictures pixel by pixel from signed distances and adds them to an atlas. The
 * snowflake is a union of thin segments; it serves as a white picture by itself and again as the
 * engraving on the coin. Each painter samples pixel centres, asks for a distance or a colour, and
 * turns distance into coverage for a smooth edge. AddTo may be called repeatedly on the same
 * atlas.
 */
#include "content/art/BonusCardArt.h"

#include "platform/core/Math.h"
#include "platform/render/Texture.h"
#include "platform/ui/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Kestro::Content::BonusCardArt {

namespace {

using Engine::Color;
using Engine::Vector2;

constexpr int kSide = 96;
constexpr float kPi = 3.14159265f;

const Color kCoinFace{1.0f, 0.80f, 0.20f, 1};
const Color kCoinRim{0.86f, 0.55f, 0.06f, 1};
const Color kCoinEngraving{0.90f, 0.60f, 0.08f, 1};
const Color kCoinShine{1.0f, 0.95f, 0.62f, 1};

// Signed distances in pixels from the sprite's centre, y up; negative inside.
float Segment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 pa = p - a, ba = b - a;
    // Finds the nearest point on the segment as a fraction from a to b, clamped so that points
    // past an end measure to that end. The ends must differ, since their squared distance is the
    // divisor.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
    return glm::length(pa - ba * h);
}

// Turns counterclockwise for positive degrees, with y up: (0, 1) by 60 gives about (-0.87, 0.5).
Vector2 Turned(Vector2 v, float degrees) {
    const float a = degrees * kPi / 180.f;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

// Six arms with two pairs of twigs each around a small hub; `s` is the flake's span.
float Snowflake(Vector2 p, float s) {
    // Starts from the hub, and each minimum below joins one more stroke to the shape.
    float d = glm::length(p) - s * 0.08f;
    for (int arm = 0; arm < 6; ++arm) {
        const Vector2 dir = Turned({0, 1}, arm * 60.f);
        // An arm reaches 0.44 + 0.035 = 0.475 of the span. The emblem's span is 92.2 pixels, so
        // its tips stay 43.8 from the centre, inside the 48 available.
        d = std::min(d, Segment(p, {0, 0}, dir * s * 0.44f) - s * 0.035f);
        for (const auto& [along, length] : {std::pair{0.22f, 0.14f}, std::pair{0.33f, 0.09f}})
            for (const float side : {-45.f, 45.f}) {
                // Twigs start part way out on the arm and lean 45 degrees to either side of it,
                // the outer pair shorter.
                const Vector2 base = dir * s * along;
                d = std::min(d, Segment(p, base, base + Turned(dir, side) * s * length) - s * 0.028f);
            }
    }
    return d;
}

// Coverage of a distance, smooth over one pixel.
float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.f, 1.f);
}

void PaintEmblem(Engine::Texture& texture, int x0, int y0, int w, int h) {
    const Vector2 centre(w * 0.5f, h * 0.5f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Vector2 p = Vector2(x + 0.5f, y + 0.5f) - centre;
            texture.SetPixel(x0 + x, y0 + y, Color::White().WithAlpha(Coverage(Snowflake(p, w * 0.96f))));
        }
}

// A gold coin seen from the front: a darker rim, an engraved ring and snowflake, a shine at the top left.
Color CoinColour(Vector2 p, float r) {
    const float fromCentre = glm::length(p);
    // The layers are blended from the bottom up, so later lines cover earlier ones. The face fills
    // the inner 84% of the radius and leaves the rest as rim.
    Color colour = Color::Lerp(kCoinRim, kCoinFace, Coverage(fromCentre - r * 0.84f));
    colour = Color::Lerp(colour, kCoinEngraving, Coverage(std::abs(fromCentre - r * 0.68f) - r * 0.04f));
    // At this span the arms end near 0.45 r, well inside the engraved ring, whose inner edge is at
    // 0.64 r.
    colour = Color::Lerp(colour, kCoinEngraving, Coverage(Snowflake(p, r * 0.95f)));
    // A crescent: inside the first circle and outside the second, which is shifted towards the
    // centre.
    const float shine = std::max(glm::length(p - Vector2(-r * 0.32f, r * 0.34f)) - r * 0.28f,
                                 -(glm::length(p - Vector2(-r * 0.22f, r * 0.24f)) - r * 0.26f));
    // The factor 0.8 lets a fifth of the gold show through the shine.
    return Color::Lerp(colour, kCoinShine, 0.8f * Coverage(shine));
}

void PaintCoin(Engine::Texture& texture, int x0, int y0, int w, int h) {
    const Vector2 centre(w * 0.5f, h * 0.5f);
    const float r = w * 0.46f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Vector2 p = Vector2(x + 0.5f, y + 0.5f) - centre;
            // The outline comes from the alpha alone. At radius 44.2 in a 96 pixel sprite, nearly
            // 4 pixels stay clear on each side.
            texture.SetPixel(x0 + x, y0 + y, CoinColour(p, r).WithAlpha(Coverage(glm::length(p) - r)));
        }
}

void AddOnce(Engine::SpriteAtlas& atlas, std::string_view name, const Engine::SpriteAtlas::Painter& paint) {
    // A name already in the atlas is left as it is, even if its picture came from elsewhere.
    if (!atlas.Get(name)) atlas.Add(std::string(name), kSide, kSide, paint);
}

} // namespace

void AddTo(Engine::SpriteAtlas& atlas) {
    AddOnce(atlas, kEmblem, PaintEmblem);
    AddOnce(atlas, kCoin, PaintCoin);
}

} // namespace Kestro::Content::BonusCardArt
