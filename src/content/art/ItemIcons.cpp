/*
 * Draws an icon for each shop item and category tab and stores it in an atlas under the name the
 * assets give it. AddItemIcons walks the categories; for an item, its look decides which picture
 * function runs, and that function stacks coloured shapes in an IconPicture. Build then turns the
 * stack into a Drawing with one contour. Shapes are functions from a point to a signed distance,
 * negative inside, so they can be moved, joined and cut before being painted. Coordinates run
 * roughly from -1 to 1 with y up, and anything unknown gets the slashed ring.
 */
#include "content/art/ItemIcons.h"

#include "content/look/ItemLooks.h"
#include "core/GameAssets.h"
#include "platform/ui/SpriteAtlas.h"

#include <cmath>

namespace Kestro::Content::Art {

using Engine::Color;
using Engine::Vector2;

namespace {

// Layers painted in order over one dark contour around all of them: a sticker that reads on the light
// item buttons and on the dark tab bar alike.
class IconPicture {
public:
    // Returns the picture itself so calls can be chained, each one painting over those before it.
    // The layer's own contour is off because Build adds a shared one.
    IconPicture& Fill(Shape shape, Color color) {
        m_layers.push_back({std::move(shape), color, false});
        return *this;
    }
    // Replaces the default contour for the whole picture; when it is called in the chain makes no
    // difference.
    IconPicture& Outline(float width, Color color) {
        m_inkWidth = width;
        m_ink = color;
        return *this;
    }
    // Copies the layers, so the picture can be built again or extended afterwards.
    Drawing Build() const {
        std::vector<Shape> all;
        for (const Layer& layer : m_layers)
            all.push_back(layer.shape);
        // The first layer is the union of every shape, with a clear fill and the contour on. It
        // lies beneath the rest, so ink appears around the silhouette and not along the inner
        // borders between colours.
        Drawing drawing{{{Union(std::move(all)), Color::Clear(), true}}, m_ink, m_inkWidth};
        drawing.layers.insert(drawing.layers.end(), m_layers.begin(), m_layers.end());
        return drawing;
    }

private:
    // In paint order, bottom first.
    std::vector<Layer> m_layers;
    float m_inkWidth = 0.07f;
    Color m_ink{0.04f, 0.10f, 0.22f, 1};
};

// A capsule, so both ends are round and reach `halfWidth` past a and b.
Shape Segment(Vector2 a, Vector2 b, float halfWidth) {
    return Capsule(a, b, halfWidth);
}

Shape Translate(Shape shape, Vector2 offset) {
    // Moves a shape by moving the question the other way. The shape is captured by value, so the
    // result can outlive its source.
    return [=](Vector2 p) { return shape(p - offset); };
}

// A box turned by `angle` degrees about its centre, its corners rounded by `cornerRadius`.
Shape Box(Vector2 centre, Vector2 half, float cornerRadius = 0, float angle = 0) {
    if (angle == 0) return Art::Box(centre, half, cornerRadius);
    // The box is turned at the origin and moved afterwards. In the other order it would swing
    // around the origin instead of its own centre.
    return Translate(Rotate(Art::Box({0, 0}, half, cornerRadius), angle), centre);
}

Shape Polygon(std::vector<Vector2> points, float cornerRadius = 0) {
    // Rounding works by growing, so the outline also moves out by `cornerRadius` past the given
    // points. Pictures that need exact edges pass 0.
    return cornerRadius == 0 ? Art::Polygon(std::move(points))
                             : Grow(Art::Polygon(std::move(points)), cornerRadius);
}

Shape Union(Shape a, Shape b) {
    return Art::Union({std::move(a), std::move(b)});
}

// A scaled circle, corrected by the local stretch: close enough to a distance for smooth edges.
Shape Ellipse(Vector2 centre, Vector2 radii) {
    return [=](Vector2 p) {
        // Scales the ellipse to a unit circle, where k = 1 is the edge.
        const Vector2 q = (p - centre) / radii;
        const float k = glm::length(q);
        // At the centre the formula below would divide zero by zero, so the depth is given
        // directly as the shorter radius.
        if (k < 1e-6f) return -std::min(radii.x, radii.y);
        // Along an axis the result is exact. With radii (0.5, 0.78) and a point 0.6 to the right,
        // k is 1.2 and the divisor 2.4, which gives 0.2 * 1.2 / 2.4 = 0.1.
        return (k - 1.f) * k / glm::length(q / radii);
    };
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b, float& along) {
    const Vector2 pa = p - a, ba = b - a;
    // `along` tells the caller where on the segment the nearest point lies, 0 at a and 1 at b. The
    // tiny floor keeps two equal points from dividing by zero.
    along = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.f, 1.f);
    return glm::length(pa - ba * along);
}

// A stroke through the points whose half width goes from `startHalfWidth` to `endHalfWidth`: horns.
Shape TaperedPath(std::vector<Vector2> points, float startHalfWidth, float endHalfWidth) {
    return [=](Vector2 p) {
        float best = 1e9f;
        // Needs at least two points. The count of pieces is what spreads the taper over the path.
        const float pieces = static_cast<float>(points.size() - 1);
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            float along = 0;
            const float d = SegmentDistance(p, points[i], points[i + 1], along);
            // Each piece takes an equal share of the taper, whatever its length. Halfway along the
            // second of three pieces, t = 1.5 / 3 = 0.5, so a stroke from 0.17 to 0.02 is 0.095
            // wide to each side there.
            const float t = (static_cast<float>(i) + along) / pieces;
            // The width is subtracted before the minimum, so the nearest edge wins and not the
            // nearest centre line.
            best = std::min(best, d - (startHalfWidth + (endHalfWidth - startHalfWidth) * t));
        }
        return best;
    };
}

// Squared length, which lets UnitHeart compare two distances and take one square root at the end.
float Dot2(Vector2 v) {
    return glm::dot(v, v);
}

// A heart from its tip at y = 0 to its lobes at about y = 1.1, x within about ±0.6.
float UnitHeart(Vector2 p) {
    p.x = std::abs(p.x);
    // The lobe: a circle around (0.25, 0.75) with radius about 0.354, used above the line x + y =
    // 1.
    if (p.y + p.x > 1.0f) return std::sqrt(Dot2(p - Vector2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f;
    // Below that line the nearest edge is either the notch at (0, 1) or the slanted side along x =
    // y. The second term measures to that side, stopping at the tip.
    const float d = std::min(Dot2(p - Vector2(0.0f, 1.0f)), Dot2(p - 0.5f * std::max(p.x + p.y, 0.0f)));
    // Points above the slanted side are inside and get the minus sign. For (0, 0.5) the side is
    // nearest, and the result is -0.354.
    return std::sqrt(d) * (p.x - p.y > 0 ? 1.f : -1.f);
}

Shape Heart(Vector2 centre, float height) {
    // The half added to y puts `centre` midway between the tip and the notch, so the lobes rise a
    // little higher than half the height above it. Multiplying by the height turns the unit result
    // back into this picture's distance.
    return [=](Vector2 p) { return UnitHeart((p - centre) / height + Vector2(0, 0.5f)) * height; };
}

// Colours shared by several pictures. A change here shows in each of them.
const Color kTyre = Color::FromHex(0x2b2b30);
const Color kHub = Color::FromHex(0xd9d9de);
const Color kGlass = Color::FromHex(0x9fdcff);
const Color kSteel = Color::FromHex(0x9aa4b2);
const Color kSnow = Color::FromHex(0xf7fbff);
const Color kSnowShade = Color::FromHex(0xbfd8f0);
const Color kDark = Color::FromHex(0x1b1b1e);
const Color kOrange = Color::FromHex(0xff9a1f);
const Color kGold = Color::FromHex(0xffc928);
const Color kRuby = Color::FromHex(0xe63946);
const Color kSapphire = Color::FromHex(0x1d6fe0);
const Color kEmerald = Color::FromHex(0x2bb673);

// Mixes towards white: t = 0 keeps the colour and t = 1 gives white. Shades derived this way
// follow whatever colour the item has.
Color Lighter(const Color& c, float t) {
    return Color::Lerp(c, Color::White(), t);
}
Color Darker(const Color& c, float t) {
    return Color::Lerp(c, Color::Black(), t);
}

// A car seen from the side, facing right, in the paint's colour.
IconPicture PaintedCar(const Color& paint) {
    IconPicture picture;
    // The cabin overlaps the body and has the same paint, so the two read as one. Glass, stripe
    // and lamp go on top.
    picture.Fill(Box({0, -0.18f}, {0.88f, 0.22f}, 0.14f), paint)
        .Fill(Polygon({{-0.52f, -0.02f}, {-0.34f, 0.44f}, {0.22f, 0.44f}, {0.52f, -0.02f}}, 0.05f), paint)
        .Fill(Polygon({{-0.42f, 0.04f}, {-0.29f, 0.36f}, {-0.07f, 0.36f}, {-0.07f, 0.04f}}, 0.02f), kGlass)
        .Fill(Polygon({{0.0f, 0.04f}, {0.0f, 0.36f}, {0.18f, 0.36f}, {0.4f, 0.04f}}, 0.02f), kGlass)
        .Fill(Box({-0.05f, -0.08f}, {0.72f, 0.035f}, 0.03f), Lighter(paint, 0.45f))
        .Fill(Box({0.8f, -0.12f}, {0.06f, 0.05f}, 0.02f), Color::FromHex(0xfff4c2));
    // Wheels come last and cover the body's lower edge, their tops reaching -0.2 where the body
    // ends at -0.4.
    for (float x : {-0.5f, 0.5f})
        picture.Fill(Circle({x, -0.42f}, 0.22f), kTyre).Fill(Circle({x, -0.42f}, 0.1f), kHub);
    return picture;
}

// A slashed ring: nothing worn.
IconPicture Nothing() {
    const Color grey = Color::FromHex(0xa9b4c2);
    return IconPicture()
        .Fill(Ring({0, 0}, 0.62f, 0.1f), grey)
        .Fill(Segment({-0.44f, -0.44f}, {0.44f, 0.44f}, 0.1f), grey);
}

IconPicture AntennaFlag(const Color& flag) {
    // Returning the chain copies the picture out before the temporary it was built on is gone. The
    // light upper half of the flag has no rounding, so it stays within the flag's slightly grown
    // outline.
    return IconPicture()
        .Fill(Box({-0.35f, -0.8f}, {0.26f, 0.08f}, 0.05f), kDark)
        .Fill(Segment({-0.35f, -0.78f}, {-0.35f, 0.76f}, 0.05f), kSteel)
        .Fill(Polygon({{-0.3f, 0.76f}, {0.72f, 0.46f}, {-0.3f, 0.12f}}, 0.03f), flag)
        .Fill(Polygon({{-0.3f, 0.76f}, {0.72f, 0.46f}, {-0.3f, 0.48f}}, 0.0f), Lighter(flag, 0.3f))
        .Fill(Circle({-0.35f, 0.8f}, 0.09f), kGold);
}

IconPicture RoofBox(const Color& box) {
    const Color roof = Color::FromHex(0xdfe5ec);
    // The posts are painted before the box, which hides their upper ends: they reach -0.24 and the
    // box starts at -0.3.
    return IconPicture()
        .Fill(Box({0, -0.62f}, {0.86f, 0.16f}, 0.1f), roof)
        .Fill(Box({-0.45f, -0.36f}, {0.07f, 0.12f}), kDark)
        .Fill(Box({0.45f, -0.36f}, {0.07f, 0.12f}), kDark)
        .Fill(Box({0, 0.02f}, {0.8f, 0.32f}, 0.28f), box)
        .Fill(Box({-0.05f, 0.16f}, {0.56f, 0.06f}, 0.05f), Lighter(box, 0.45f))
        .Fill(Box({0, -0.14f}, {0.7f, 0.025f}), Darker(box, 0.35f));
}

IconPicture Spoiler(const Color& wing) {
    const Color edge = Lighter(wing, 0.55f);
    // The wing rises by 0.08 from left to right and the right end plate sits higher than the left
    // to follow it. The bright edge reuses the wing's two upper corners.
    return IconPicture()
        .Fill(Box({-0.4f, -0.32f}, {0.08f, 0.32f}, 0.03f), kSteel)
        .Fill(Box({0.4f, -0.32f}, {0.08f, 0.32f}, 0.03f), kSteel)
        .Fill(Box({0, -0.66f}, {0.76f, 0.1f}, 0.05f), Color::FromHex(0xdfe5ec))
        .Fill(Polygon({{-0.78f, 0.04f}, {0.78f, 0.12f}, {0.78f, 0.38f}, {-0.78f, 0.3f}}, 0.04f), wing)
        .Fill(Polygon({{-0.76f, 0.26f}, {0.76f, 0.34f}, {0.76f, 0.38f}, {-0.76f, 0.3f}}), edge)
        .Fill(Box({-0.8f, 0.18f}, {0.07f, 0.3f}, 0.03f), Darker(wing, 0.2f))
        .Fill(Box({0.8f, 0.24f}, {0.07f, 0.3f}, 0.03f), Darker(wing, 0.2f));
}

IconPicture BobbleHat(const Color& wool) {
    const Shape dome = Intersect(Circle({0, -0.42f}, 0.72f), Box({0, 0}, {1, 0.9f}));
    // Cutting the stripe out of the dome makes its ends follow the dome's curve, so the wide box
    // needs no exact width.
    const Shape stripe = Intersect(dome, Box({0, -0.02f}, {1, 0.08f}));
    return IconPicture()
        .Fill(dome, wool)
        .Fill(stripe, Lighter(wool, 0.7f))
        .Fill(Box({0, -0.5f}, {0.8f, 0.17f}, 0.1f), kSnow)
        .Fill(Box({0, -0.5f}, {0.8f, 0.03f}), kSnowShade)
        .Fill(Circle({0, 0.5f}, 0.25f), kSnow)
        .Fill(Circle({-0.07f, 0.57f}, 0.08f), Color::White());
}

// An oval link seen face-on, and the next one seen edge-on, along a diagonal.
IconPicture SnowChains(const Color& metal) {
    IconPicture picture;
    picture.Fill(Circle({0, 0}, 0.8f), kTyre)
        .Fill(Ring({0, 0}, 0.58f, 0.04f), Color::FromHex(0x44444c))
        .Fill(Circle({0, 0}, 0.3f), kHub);
    // A unit vector, so the link spacing and lengths below are true distances along the diagonal.
    const Vector2 along = glm::normalize(Vector2(1, 1));
    for (int i = -2; i <= 2; ++i) {
        // Five centres at -0.64, -0.32, 0, 0.32 and 0.64. Links are longer than the 0.32 step, so
        // neighbours overlap.
        const Vector2 c = along * (0.32f * static_cast<float>(i));
        // Testing for zero works for the negative indices too, where i % 2 can be -1. Links -2, 0
        // and 2 face the viewer and the two between them are on edge.
        if (i % 2 == 0) {
            // A thick capsule minus a thin one with the same ends leaves a link with an even wall
            // of 0.09. The tyre shows through the opening.
            const Shape link = Subtract(Segment(c - along * 0.12f, c + along * 0.12f, 0.15f),
                                        Segment(c - along * 0.12f, c + along * 0.12f, 0.06f));
            picture.Fill(link, metal);
        } else {
            picture.Fill(Segment(c - along * 0.17f, c + along * 0.17f, 0.055f), Darker(metal, 0.15f));
        }
    }
    return picture;
}

// A loop of knitted wool with two striped tails hanging from its knot.
IconPicture Scarf(const Color& wool) {
    const Color light = Lighter(wool, 0.75f);
    // The opening sits 0.08 higher than the loop, which makes the wool thicker in front: 0.3 at
    // the bottom against 0.14 at the top.
    const Shape loop = Subtract(Ellipse({0, 0.34f}, {0.74f, 0.42f}), Ellipse({0, 0.42f}, {0.44f, 0.2f}));
    const Shape tailA = Polygon({{0.08f, 0.0f}, {0.4f, 0.02f}, {0.34f, -0.72f}, {0.04f, -0.7f}}, 0.03f);
    const Shape tailB = Polygon({{0.32f, 0.0f}, {0.58f, -0.04f}, {0.74f, -0.6f}, {0.48f, -0.66f}}, 0.03f);
    // Bands far wider than a tail. They are cut to each tail when filled, so one set serves both
    // and stays level across them.
    const Shape stripes = Union(Box({0, -0.3f}, {1, 0.06f}), Box({0, -0.5f}, {1, 0.04f}));
    const Shape loopStripes = Union(Box({-0.4f, 0}, {0.05f, 1}), Box({0.4f, 0}, {0.05f, 1}));
    IconPicture picture;
    // Loop first, then the rear tail in a darker shade, the front tail over it, and last the knot,
    // which hides where the tails begin.
    picture.Fill(loop, wool)
        .Fill(Intersect(loop, loopStripes), light)
        .Fill(tailB, Darker(wool, 0.15f))
        .Fill(Intersect(tailB, stripes), Darker(light, 0.08f))
        .Fill(tailA, wool)
        .Fill(Intersect(tailA, stripes), light)
        .Fill(Circle({0.26f, 0.02f}, 0.17f), Darker(wool, 0.1f));
    // The fringe: three short strokes just below the front tail's lower end.
    for (float x : {0.08f, 0.18f, 0.28f})
        picture.Fill(Segment({x, -0.76f}, {x - 0.01f, -0.86f}, 0.025f), wool);
    return picture;
}

IconPicture Crown(const Color& gold) {
    const Color shade = Darker(gold, 0.2f);
    // The outline zigzags from the left base over three points to the right base. Each ball sits
    // 0.06 above its point and covers it, and the jewels follow the band because they lie on it.
    return IconPicture()
        .Fill(Polygon({{-0.78f, -0.5f},
                       {-0.78f, 0.36f},
                       {-0.4f, 0.02f},
                       {0, 0.56f},
                       {0.4f, 0.02f},
                       {0.78f, 0.36f},
                       {0.78f, -0.5f}},
                      0.03f),
              gold)
        .Fill(Box({0, -0.44f}, {0.78f, 0.14f}, 0.04f), shade)
        .Fill(Circle({-0.78f, 0.42f}, 0.1f), gold)
        .Fill(Circle({0, 0.62f}, 0.1f), gold)
        .Fill(Circle({0.78f, 0.42f}, 0.1f), gold)
        .Fill(Circle({-0.42f, -0.44f}, 0.08f), kSapphire)
        .Fill(Circle({0, -0.44f}, 0.09f), kRuby)
        .Fill(Circle({0.42f, -0.44f}, 0.08f), kEmerald)
        .Fill(Star({-0.2f, 0.05f}, 0.12f, 0.04f, 4), Lighter(gold, 0.8f));
}

IconPicture Horns(const Color& horn) {
    // Starts at the root, 0.17 wide to each side, and narrows to 0.02 at the tip. The right horn
    // is the same path with x negated, so a change to one belongs in both.
    const Shape left =
        TaperedPath({{-0.38f, -0.18f}, {-0.68f, -0.05f}, {-0.82f, 0.3f}, {-0.66f, 0.78f}}, 0.17f, 0.02f);
    const Shape right =
        TaperedPath({{0.38f, -0.18f}, {0.68f, -0.05f}, {0.82f, 0.3f}, {0.66f, 0.78f}}, 0.17f, 0.02f);
    const Shape helmet = Intersect(Circle({0, -0.5f}, 0.6f), Box({0, 0}, {1, 0.9f}));
    // Horns go first so the helmet hides their roots, which start within its circle. The dark
    // bands are cut to the horns and tilted in opposite directions to mirror each other.
    return IconPicture()
        .Fill(left, horn)
        .Fill(right, horn)
        .Fill(Intersect(left, Box({-0.55f, -0.1f}, {0.2f, 0.08f}, 0, -25)), Darker(horn, 0.25f))
        .Fill(Intersect(right, Box({0.55f, -0.1f}, {0.2f, 0.08f}, 0, 25)), Darker(horn, 0.25f))
        .Fill(helmet, kSteel)
        .Fill(Intersect(helmet, Box({0, -0.2f}, {0.1f, 1})), Lighter(kSteel, 0.4f))
        .Fill(Box({0, -0.56f}, {0.66f, 0.1f}, 0.04f), Color::FromHex(0x8a5a2b));
}

IconPicture PenguinBuddy(const Color& body) {
    IconPicture picture;
    // A thinner, bluer contour than the default.
    picture.Outline(0.06f, Color::FromHex(0x0a1a38));
    // Flippers lie under the body so just their outer parts show; the pale belly is painted over
    // it.
    picture.Fill(Ellipse({-0.52f, -0.06f}, {0.14f, 0.34f}), body)
        .Fill(Ellipse({0.52f, -0.06f}, {0.14f, 0.34f}), body)
        .Fill(Ellipse({0, -0.02f}, {0.5f, 0.78f}), body)
        .Fill(Ellipse({0, -0.18f}, {0.34f, 0.54f}), kSnow)
        .Fill(Ellipse({-0.2f, -0.8f}, {0.17f, 0.07f}), kOrange)
        .Fill(Ellipse({0.2f, -0.8f}, {0.17f, 0.07f}), kOrange);
    // The pupils are placed at 1.1 times the eye's x, so they sit slightly outward on both sides,
    // at 0.176 for an eye at 0.16.
    for (float x : {-0.16f, 0.16f})
        picture.Fill(Circle({x, 0.4f}, 0.1f), Color::White()).Fill(Circle({x * 1.1f, 0.39f}, 0.05f), kDark);
    picture.Fill(Polygon({{-0.1f, 0.24f}, {0.1f, 0.24f}, {0, 0.1f}}, 0.02f), kOrange);
    return picture;
}

// A puff of powder snow with flakes falling out of it.
IconPicture SnowPuff(const Color& snow) {
    // Three circles form the top and a rounded box fills the gaps below them, giving a flatter
    // base.
    const Shape cloud =
        Union(Union(Circle({-0.38f, 0.12f}, 0.3f), Circle({0.02f, 0.36f}, 0.4f)),
              Union(Circle({0.42f, 0.16f}, 0.3f), Box({0.02f, -0.02f}, {0.66f, 0.18f}, 0.18f)));
    IconPicture picture;
    // The same cloud twice: a shaded copy 0.08 lower, then the bright one over it, so that shade
    // is left along the underside.
    picture.Fill(Translate(cloud, {0, -0.08f}), kSnowShade).Fill(cloud, snow);
    for (Vector2 flake : {Vector2(-0.42f, -0.5f), Vector2(0.04f, -0.66f), Vector2(0.46f, -0.46f)})
        picture.Fill(Circle(flake, 0.1f), snow);
    return picture;
}

Shape Sparkle(Vector2 centre, float size) {
    // The inner radius is about a quarter of the outer, which gives four thin rays.
    return Star(centre, size, size * 0.24f, 4);
}

IconPicture Sparkles(const Color& spark) {
    return IconPicture()
        .Fill(Sparkle({-0.16f, 0.02f}, 0.7f), spark)
        .Fill(Sparkle({-0.16f, 0.02f}, 0.3f), Lighter(spark, 0.7f))
        .Fill(Sparkle({0.52f, 0.5f}, 0.32f), spark)
        .Fill(Sparkle({0.5f, -0.5f}, 0.26f), spark);
}

// The item's colour is ignored, as the bands are fixed. The parameter keeps the signature in line
// with the other trail pictures.
IconPicture Rainbow(const Color&) {
    const Color bands[] = {Color::FromHex(0xff4d4d), Color::FromHex(0xff9a1f), Color::FromHex(0xffe14d),
                           Color::FromHex(0x3ed67a), Color::FromHex(0x3d8bff), Color::FromHex(0x9b5de5)};
    IconPicture picture;
    // The box's lower edge is at 0.5 - 0.72 = -0.22, the height of the rings' centre, so each ring
    // is cut to a half circle.
    const Shape upper = Box({0, 0.5f}, {1, 0.72f});
    float radius = 0.78f;
    for (const Color& band : bands) {
        picture.Fill(Intersect(Ring({0, -0.22f}, radius, 0.065f), upper), band);
        // The bands are 0.13 thick and step inward by 0.12. The overlap of 0.01 keeps gaps from
        // showing between colours; the radii run from 0.78 down to 0.18.
        radius -= 0.12f;
    }
    // Painted last, so the clouds cover the cut ends of the bands.
    for (float x : {-0.6f, 0.6f})
        picture.Fill(Union(Circle({x - 0.12f, -0.3f}, 0.15f), Circle({x + 0.1f, -0.26f}, 0.19f)), kSnow);
    return picture;
}

IconPicture FrostTrail(const Color& ice) {
    IconPicture picture;
    for (int i = 0; i < 6; ++i) {
        // Steps of 60 degrees starting from straight up, so one arm points to the top.
        const float a = static_cast<float>(i) * 60.f * Engine::Mathf::Deg2Rad + Engine::Mathf::PI / 2;
        const Vector2 dir(std::cos(a), std::sin(a)), side(-dir.y, dir.x);
        picture.Fill(Segment({0, 0}, dir * 0.78f, 0.07f), ice);
        for (float at : {0.38f, 0.6f}) {
            // The branch nearer the centre is longer. Going equally far outward and sideways makes
            // it lean 45 degrees: from 0.38 on the arm it ends at 0.6 outward and 0.22 aside.
            const float branch = at < 0.5f ? 0.22f : 0.15f;
            picture.Fill(Segment(dir * at, dir * (at + branch) + side * branch, 0.05f), ice);
            picture.Fill(Segment(dir * at, dir * (at + branch) - side * branch, 0.05f), ice);
        }
    }
    // Covers the spot where the six arms cross.
    picture.Fill(Star({0, 0}, 0.22f, 0.12f, 6, 30), Lighter(ice, 0.7f));
    return picture;
}

IconPicture Hearts(const Color& pink) {
    // The large heart spans about -0.48 to 0.84 in height. The small circle is a highlight on its
    // left lobe, and the small heart takes a lighter tint so the two stay distinct.
    return IconPicture()
        .Fill(Heart({0.12f, 0.12f}, 1.2f), pink)
        .Fill(Circle({-0.1f, 0.42f}, 0.09f), Lighter(pink, 0.6f))
        .Fill(Heart({-0.6f, -0.58f}, 0.44f), Lighter(pink, 0.3f));
}

IconPicture Stars(const Color& gold) {
    // A lighter star inside the large one gives it depth. The last argument tilts the small stars
    // so they don't look stamped.
    return IconPicture()
        .Fill(Star({0.12f, 0.12f}, 0.72f, 0.32f, 5), gold)
        .Fill(Star({0.12f, 0.12f}, 0.32f, 0.14f, 5), Lighter(gold, 0.55f))
        .Fill(Star({-0.62f, -0.56f}, 0.3f, 0.13f, 5, 15), gold)
        .Fill(Star({0.68f, -0.66f}, 0.2f, 0.09f, 5, -10), gold);
}

IconPicture Flames(const Color& fire) {
    // The notch on the left, where the outline dips to 0.12 and rises again, makes a second tongue
    // of flame.
    const Shape outer = Polygon({{0.02f, 0.82f},
                                 {0.28f, 0.46f},
                                 {0.52f, 0.1f},
                                 {0.52f, -0.32f},
                                 {0.32f, -0.64f},
                                 {0, -0.76f},
                                 {-0.34f, -0.64f},
                                 {-0.52f, -0.3f},
                                 {-0.46f, 0.06f},
                                 {-0.28f, 0.34f},
                                 {-0.18f, 0.12f},
                                 {-0.1f, 0.46f}},
                                0.04f);
    const Shape inner = Polygon(
        {{0.04f, 0.36f}, {0.26f, 0.0f}, {0.3f, -0.4f}, {0, -0.62f}, {-0.3f, -0.42f}, {-0.24f, -0.06f}},
        0.04f);
    // Colours get brighter towards the core. The item's colour reaches just the outer flame; the
    // inner two are fixed.
    return IconPicture()
        .Fill(outer, fire)
        .Fill(inner, Color::FromHex(0xffd23f))
        .Fill(Ellipse({0, -0.44f}, {0.14f, 0.16f}), Color::FromHex(0xfff4c2));
}

IconPicture Bubbles(const Color& water) {
    IconPicture picture;
    // The contour is derived from the bubble colour, darkened by 60%, to suit the translucent
    // fill.
    picture.Outline(0.05f, Darker(water, 0.6f));
    const struct {
        Vector2 centre;
        float radius;
    } bubbles[] = {{{0.08f, 0.06f}, 0.5f}, {{-0.56f, -0.52f}, 0.26f}, {{0.6f, 0.62f}, 0.22f}};
    for (const auto& b : bubbles) {
        // The ring's centre line is set in by its half width, 0.04, so its outer edge falls
        // exactly on the bubble's radius.
        picture.Fill(Circle(b.centre, b.radius), water.WithAlpha(0.45f))
            .Fill(Ring(b.centre, b.radius - 0.04f, 0.04f), water)
            .Fill(Intersect(Ring(b.centre, b.radius * 0.68f, b.radius * 0.08f),
                            Box(b.centre + Vector2(-b.radius, b.radius) * 0.5f, Vector2(b.radius * 0.45f))),
                  Color::White());
    }
    return picture;
}

IconPicture Palette() {
    // The thumb hole is cut from the board itself, so the background shows through and the contour
    // runs around it too.
    const Shape board = Subtract(Ellipse({0, 0}, {0.86f, 0.7f}), Circle({0.34f, -0.34f}, 0.15f));
    return IconPicture()
        .Fill(board, Color::FromHex(0xe8c28a))
        .Fill(Circle({-0.46f, 0.12f}, 0.15f), kRuby)
        .Fill(Circle({-0.16f, 0.4f}, 0.15f), kGold)
        .Fill(Circle({0.24f, 0.42f}, 0.15f), kEmerald)
        .Fill(Circle({0.54f, 0.14f}, 0.14f), kSapphire)
        .Fill(Circle({-0.38f, -0.3f}, 0.14f), Color::FromHex(0x8e5be8));
}

IconPicture TopHat() {
    // The brim goes first and the crown stands on it. The red band has the crown's half width,
    // 0.48, so its ends line up with the sides.
    return IconPicture()
        .Fill(Ellipse({0, -0.52f}, {0.84f, 0.16f}), Color::FromHex(0x2b2d42))
        .Fill(Box({0, 0.04f}, {0.48f, 0.54f}, 0.08f), Color::FromHex(0x2b2d42))
        .Fill(Box({0, -0.26f}, {0.48f, 0.11f}), kRuby)
        .Fill(Box({-0.3f, 0.1f}, {0.06f, 0.36f}, 0.04f), Color::FromHex(0x4a4e6a));
}

IconPicture Comet() {
    // Two tapered strokes share their start behind the head. The pale one is narrower and shorter,
    // so the blue one stays visible around it and beyond its end.
    return IconPicture()
        .Fill(TaperedPath({{0.36f, 0.36f}, {-0.2f, -0.1f}, {-0.78f, -0.62f}}, 0.24f, 0.03f),
              Color::FromHex(0x9fd8f0))
        .Fill(TaperedPath({{0.36f, 0.36f}, {-0.1f, -0.06f}, {-0.5f, -0.5f}}, 0.14f, 0.02f), kSnow)
        .Fill(Circle({0.4f, 0.4f}, 0.28f), kGold)
        .Fill(Sparkle({0.46f, 0.46f}, 0.2f), Color::White())
        .Fill(Sparkle({-0.56f, 0.5f}, 0.2f), kGold)
        .Fill(Sparkle({0.62f, -0.5f}, 0.16f), kGold);
}

IconPicture AccessoryIcon(AccessoryModel model, const Color& color) {
    // The switch has no default, so a compiler that checks enum switches can point out a model
    // added without a picture.
    switch (model) {
    case AccessoryModel::None:
        return Nothing();
    case AccessoryModel::AntennaFlag:
        return AntennaFlag(color);
    case AccessoryModel::RoofBox:
        return RoofBox(color);
    case AccessoryModel::Spoiler:
        return Spoiler(color);
    case AccessoryModel::BobbleHat:
        return BobbleHat(color);
    case AccessoryModel::SnowChains:
        return SnowChains(color);
    case AccessoryModel::Scarf:
        return Scarf(color);
    case AccessoryModel::Crown:
        return Crown(color);
    case AccessoryModel::Horns:
        return Horns(color);
    case AccessoryModel::PenguinBuddy:
        return PenguinBuddy(color);
    }
    // Reached for a value outside the enum, for instance from bad data; it looks the same as None.
    return Nothing();
}

// Follows the same pattern as AccessoryIcon: one picture per effect, and the slashed ring for None
// or a value outside the enum.
IconPicture TrailIcon(TrailEffect effect, const Color& color) {
    switch (effect) {
    case TrailEffect::None:
        return Nothing();
    case TrailEffect::SnowPuff:
        return SnowPuff(color);
    case TrailEffect::Sparkles:
        return Sparkles(color);
    case TrailEffect::Rainbow:
        return Rainbow(color);
    case TrailEffect::FrostTrail:
        return FrostTrail(color);
    case TrailEffect::Hearts:
        return Hearts(color);
    case TrailEffect::Stars:
        return Stars(color);
    case TrailEffect::Flames:
        return Flames(color);
    case TrailEffect::Bubbles:
        return Bubbles(color);
    }
    return Nothing();
}

void AddOnce(Engine::SpriteAtlas& atlas, const std::string& name, const Drawing& drawing) {
    // An empty name is skipped, as nothing could look it up. If two items name the same icon, the
    // first one's picture, with its colour, serves both.
    if (!name.empty() && !atlas.Get(name)) AddDrawing(atlas, name, kItemIconSize, drawing);
}

IconPicture ItemPicture(const UnlockableContent& item) {
    // The look is found by the item's content name. An item without one still gets an icon, the
    // slashed ring, rather than a gap in the shop.
    const ItemLook* look = FindItemLook(item.contentToLoad);
    if (!look) return Nothing();
    // How the item is worn decides which field of the look is read: paint needs just the item's
    // colour, an accessory its model, and an effect its trail.
    switch (look->wornAs) {
    case UnlockableContentInstantiationType::ON_CHARACTER:
        return PaintedCar(item.color);
    case UnlockableContentInstantiationType::FREE_ITEM:
        return AccessoryIcon(look->accessory, item.color);
    case UnlockableContentInstantiationType::FX:
        return TrailIcon(look->trail, item.color);
    }
    return Nothing();
}

IconPicture TabPicture(const UnlockableContentInfo& category) {
    // A tab stands for its whole category, so it has a fixed picture and takes no item's colour.
    switch (category.unlockableContentInstantiationType) {
    case UnlockableContentInstantiationType::ON_CHARACTER:
        return Palette();
    case UnlockableContentInstantiationType::FREE_ITEM:
        return TopHat();
    case UnlockableContentInstantiationType::FX:
        return Comet();
    }
    return Nothing();
}

} // namespace

// Draws nothing yet. The result is a description in units that AddDrawing paints at whatever size
// the caller asks for.
Drawing ItemIcon(const UnlockableContent& item) {
    return ItemPicture(item).Build();
}

Drawing TabIcon(const UnlockableContentInfo& category) {
    return TabPicture(category).Build();
}

void AddItemIcons(Engine::SpriteAtlas& atlas, const GameAssets& assets) {
    for (const UnlockableContentInfo& category : assets.unlockableContentInfoArray) {
        // The tab goes in before its items, so it keeps its picture should an item carry the same
        // name. The drawing is composed on each call, even if AddOnce then finds the name taken,
        // but it is painted just once.
        AddOnce(atlas, category.tabIcon, TabIcon(category));
        for (const UnlockableContent& item : category.unlockableContentArray)
            AddOnce(atlas, item.icon, ItemIcon(item));
    }
}

} // namespace Kestro::Content::Art
