/*
 * Composes the reward and menu icons and the treasure chests from flat layers and adds them to a
 * sprite atlas. Each picture has a function that returns a Drawing, whose layers are listed back
 * to front, so the order of the push_back calls decides what hides what. Main parts carry an ink
 * contour, while details made with Plain do not. The chests share the body, strap and key plate
 * helpers, and the three open ones also share AddOpenChest, which slips their contents in between
 * the cavity and the body. AddRewardArt rasterises the results under fixed sprite names.
 */
#include "content/art/RewardArt.h"

#include "content/art/LayeredArt.h"

#include <cmath>

namespace Kestro::Content {

namespace {

using namespace Art;
using Engine::Color;
using Engine::Vector2;

constexpr int kIconSide = 128;
constexpr int kChestSide = 192;

constexpr Color kInk{0.16f, 0.08f, 0.05f, 1};
constexpr Color kGold{1.0f, 0.78f, 0.16f, 1};
constexpr Color kGoldDeep{0.88f, 0.56f, 0.06f, 1};
constexpr Color kGoldShine{1.0f, 0.95f, 0.62f, 1};
constexpr Color kWood{0.74f, 0.38f, 0.16f, 1};
constexpr Color kWoodLight{0.86f, 0.50f, 0.22f, 1};
constexpr Color kWoodShine{0.96f, 0.66f, 0.36f, 1};
constexpr Color kWoodGroove{0.56f, 0.27f, 0.10f, 1};
constexpr Color kWoodInside{0.60f, 0.30f, 0.12f, 1};
constexpr Color kCavity{0.13f, 0.05f, 0.03f, 1};
constexpr Color kSteel{0.78f, 0.86f, 0.94f, 1};
constexpr Color kSteelShade{0.55f, 0.64f, 0.76f, 1};
constexpr Color kRoof{0.95f, 0.33f, 0.24f, 1};
constexpr Color kWall{1.0f, 0.97f, 0.90f, 1};
constexpr Color kDoor{0.18f, 0.55f, 0.95f, 1};
constexpr Color kGreen{0.32f, 0.84f, 0.36f, 1};
constexpr Color kGreenShine{0.70f, 0.98f, 0.62f, 1};
// Slightly see-through, so the lid behind the rays still shows faintly.
constexpr Color kGlow{1.0f, 0.86f, 0.30f, 0.9f};
constexpr Color kSparkle{1, 1, 1, 1};

// Ink widths are fractions of half the sprite's side: 0.075 on a 128 pixel icon is 4.8 pixels, and
// 0.045 on a 192 pixel chest is 4.32, so the contours come out nearly equal in pixels.
constexpr float kIconInk = 0.075f;
constexpr float kChestInk = 0.045f;

// Leaves out the ink contour, for shading and details that lie on top of an inked part.
Layer Plain(Shape shape, Color color) {
    return {std::move(shape), color, false};
}

// A four-pointed glint.
Shape Sparkle(Vector2 centre, float size) {
    return Star(centre, size, size * 0.28f, 4);
}

// A coin seen from the front: rim, face and a star pressed into it.
void AddCoin(std::vector<Layer>& layers, Vector2 centre, float radius) {
    // Only this outer disc is inked. The face at 0.8 of the radius leaves the rim visible, and the
    // star, reaching 0.5, stays clear of the shine ring, whose inner edge is at 0.61.
    layers.push_back({Circle(centre, radius), kGoldDeep});
    layers.push_back(Plain(Circle(centre, radius * 0.8f), kGold));
    layers.push_back(
        Plain(Star(centre + Vector2(0, -radius * 0.04f), radius * 0.5f, radius * 0.22f), kGoldDeep));
    layers.push_back(Plain(Ring(centre, radius * 0.66f, radius * 0.05f), kGoldShine));
}

Drawing Coin() {
    Drawing d{{}, kInk, kIconInk};
    // Radius 0.84 plus the ink of 0.075 ends at 0.915, inside the sprite's edge at 1.
    AddCoin(d.layers, {0, 0}, 0.84f);
    d.layers.push_back(Plain(Capsule({-0.42f, 0.28f}, {-0.2f, 0.5f}, 0.07f), Color(1, 1, 1, 0.8f)));
    return d;
}

Drawing Key() {
    // Drawn lying along x, then turned so that it fills the square diagonally.
    const Shape bow = Subtract(Circle({-0.5f, 0}, 0.36f), Circle({-0.5f, 0}, 0.15f));
    const Shape shaft = Box({0.22f, 0}, {0.5f, 0.11f}, 0.05f);
    const Shape bit =
        Union({Box({0.56f, -0.2f}, {0.08f, 0.15f}, 0.03f), Box({0.32f, -0.17f}, {0.07f, 0.1f}, 0.03f)});
    const float turn = 40;
    Drawing d{{}, kInk, kIconInk};
    // Bow, shaft and bit are joined before inking, so one contour runs around the whole key and no
    // ink line appears where they meet. Every layer is turned by the same angle to keep the
    // details in place.
    d.layers.push_back({Rotate(Union({bow, shaft, bit}), turn), kGold});
    // The groove's radius of 0.255 is midway between the hole at 0.15 and the bow's edge at 0.36.
    d.layers.push_back(Plain(Rotate(Ring({-0.5f, 0}, 0.255f, 0.035f), turn), kGoldDeep));
    d.layers.push_back(Plain(Rotate(Capsule({-0.06f, 0.035f}, {0.6f, 0.035f}, 0.03f), turn), kGoldShine));
    return d;
}

Drawing Lock() {
    const Shape shackle = Intersect(Ring({0, 0.2f}, 0.38f, 0.1f), Box({0, 0.6f}, {1, 0.6f}));
    // The legs carry the arch straight down to -0.02. The lock's body has its top at 0.08 and is
    // painted later, so it hides their ends.
    const Shape legs = Union({Box({-0.38f, 0.1f}, {0.1f, 0.12f}), Box({0.38f, 0.1f}, {0.1f, 0.12f})});
    Drawing d{{}, kInk, kIconInk};
    d.layers.push_back({Union({shackle, legs}), kSteel});
    // The clipping box spans x from -1 to 0, which keeps the shade line on the left half of the
    // shackle.
    d.layers.push_back(
        Plain(Intersect(Ring({0, 0.2f}, 0.38f, 0.035f), Box({-0.5f, 0.6f}, {0.5f, 0.6f})), kSteelShade));
    d.layers.push_back({Box({0, -0.38f}, {0.66f, 0.46f}, 0.14f), kGold});
    d.layers.push_back(Plain(Box({0, -0.12f}, {0.5f, 0.05f}, 0.05f), kGoldShine));
    d.layers.push_back(
        Plain(Union({Circle({0, -0.34f}, 0.13f), Box({0, -0.52f}, {0.06f, 0.16f}, 0.03f)}), kInk));
    return d;
}

Drawing Home() {
    const Shape roof = Polygon({{-0.92f, 0.06f}, {0, 0.86f}, {0.92f, 0.06f}});
    const Shape chimney = Box({0.5f, 0.54f}, {0.1f, 0.2f}, 0.03f);
    Drawing d{{}, kInk, kIconInk};
    // Goes in before the roof, so that the roof and its contour cover the chimney's foot.
    d.layers.push_back({chimney, kWall});
    d.layers.push_back({Box({0, -0.4f}, {0.62f, 0.46f}, 0.06f), kWall});
    // Pulled in by 0.03, so the 0.075 ink ends 0.045 outside the polygon, at 0.965 on either side,
    // and stays within the sprite.
    d.layers.push_back({Grow(roof, -0.03f), kRoof});
    // The door's foot is at -0.86, level with the bottom of the walls.
    d.layers.push_back({Box({0.18f, -0.5f}, {0.17f, 0.36f}, 0.07f), kDoor});
    d.layers.push_back({Box({-0.32f, -0.3f}, {0.13f, 0.13f}, 0.03f), kDoor});
    return d;
}

Drawing Check() {
    // Both strokes share the point (-0.2, -0.42), and their round ends form a smooth joint there.
    // Joining them before inking avoids a contour across the bend.
    const Shape tick = Union(
        {Capsule({-0.62f, 0.02f}, {-0.2f, -0.42f}, 0.17f), Capsule({-0.2f, -0.42f}, {0.66f, 0.5f}, 0.17f)});
    Drawing d{{}, kInk, kIconInk};
    d.layers.push_back({tick, kGreen});
    d.layers.push_back(Plain(Capsule({-0.08f, -0.2f}, {0.56f, 0.48f}, 0.045f), kGreenShine));
    return d;
}

// The chest's body, shared by every chest so that closed and open line up.
constexpr float kBodyTop = -0.08f;
constexpr float kBodyBottom = -0.86f;
constexpr float kHalfWidth = 0.86f;
constexpr float kStrapX = 0.56f;
constexpr float kStrapHalf = 0.07f;

// Turns the top and bottom edges into a centre and half height: -0.08 and -0.86 give a centre of
// -0.47 and a half height of 0.39.
Shape BodyShape() {
    return Box({0, (kBodyTop + kBodyBottom) * 0.5f}, {kHalfWidth, (kBodyTop - kBodyBottom) * 0.5f}, 0.07f);
}

// Makes a mirrored pair of upright bands between two heights, centred at -x and x. With kStrapX
// they cover 0.49 to 0.63 on each side.
Shape Straps(float bottom, float top, float x) {
    const float middle = (bottom + top) * 0.5f, half = (top - bottom) * 0.5f;
    return Union({Box({-x, middle}, {kStrapHalf, half}), Box({x, middle}, {kStrapHalf, half})});
}

void AddBody(std::vector<Layer>& layers) {
    const Shape body = BodyShape();
    layers.push_back({body, kWood});
    layers.push_back(Plain(Box({0, -0.47f}, {kHalfWidth, 0.014f}), kWoodGroove));
    layers.push_back(Plain(Box({0, -0.68f}, {kHalfWidth, 0.014f}), kWoodGroove));
    layers.push_back({Intersect(Straps(kBodyBottom, kBodyTop, kStrapX), body), kGold});
}

// Sizes all follow from half, so the plate scales as one piece. The slot's top at 0.2 of half
// overlaps the circle's bottom at -0.02, which makes them one keyhole.
void AddKeyPlate(std::vector<Layer>& layers, Vector2 centre, float half) {
    layers.push_back({Box(centre, {half, half * 1.15f}, half * 0.35f), kGold});
    layers.push_back(Plain(Union({Circle(centre + Vector2(0, half * 0.3f), half * 0.32f),
                                  Box(centre + Vector2(0, -half * 0.25f), {half * 0.14f, half * 0.45f})}),
                           kInk));
}

Drawing ClosedChest() {
    // The first box rounds the lid's corners by 0.23, and the second, with the same bottom at
    // -0.1, squares off the lower ones so that the lid sits flush on the body.
    const Shape lid =
        Union({Box({0, 0.15f}, {kHalfWidth, 0.25f}, 0.23f), Box({0, -0.01f}, {kHalfWidth, 0.09f})});
    Drawing d{{}, kInk, kChestInk};
    AddBody(d.layers);
    // Painted after the body, because the lid's bottom at -0.1 overlaps the body's top at -0.08
    // and has to hide that edge.
    d.layers.push_back({lid, kWoodLight});
    d.layers.push_back(Plain(Box({0, 0.28f}, {0.62f, 0.045f}, 0.045f), kWoodShine));
    d.layers.push_back({Intersect(Straps(-0.1f, 0.4f, kStrapX), lid), kGold});
    // Centred on the lid's lower edge, so the plate bridges lid and body, and added last so that
    // nothing covers it.
    AddKeyPlate(d.layers, {0, -0.1f}, 0.16f);
    return d;
}

// The lid thrown back shows its inside above the body, and the dark inside of the chest between them.
void AddOpenChest(std::vector<Layer>& layers, Color cavity, const std::vector<Layer>& contents) {
    const Shape lidInside = Polygon({{-0.8f, -0.05f}, {0.8f, -0.05f}, {0.92f, 0.62f}, {-0.92f, 0.62f}});
    // The box spans 0.5 to 0.66 and the lid ends at 0.62, so the clip leaves a band along the top
    // that follows the slanted sides.
    const Shape lidRim = Intersect(lidInside, Box({0, 0.58f}, {1, 0.08f}));
    layers.push_back({lidInside, kWoodInside});
    for (float y : {0.18f, 0.38f})
        layers.push_back(Plain(Intersect(lidInside, Box({0, y}, {1, 0.014f})), kWoodGroove));
    layers.push_back({lidRim, kGold});
    layers.push_back({Box({0, -0.02f}, {0.8f, 0.09f}, 0.04f), cavity});
    // Contents go over the cavity but under the body added next, which hides their lower parts and
    // makes them seem to stand inside. They must come from a different vector than layers, since a
    // vector cannot insert its own range.
    layers.insert(layers.end(), contents.begin(), contents.end());
    AddBody(layers);
    // Slightly wider than the body and laid across its top edge, so it covers the seam between
    // body and cavity.
    layers.push_back({Box({0, kBodyTop - 0.01f}, {kHalfWidth + 0.02f, 0.045f}, 0.02f), kGold});
    AddKeyPlate(layers, {0, -0.26f}, 0.13f);
}

Drawing OpenChest() {
    Drawing d{{}, kInk, kChestInk};
    AddOpenChest(d.layers, kCavity, {});
    return d;
}

Drawing CoinsChest() {
    std::vector<Layer> coins;
    // Later coins overlap earlier ones, so the low outer coins come first and the upper ones last.
    // The four low coins reach below the body's top edge, which cuts them off: the first spans
    // down to 0.06 - 0.2 = -0.14.
    const std::pair<Vector2, float> heap[] = {
        {{-0.52f, 0.06f}, 0.2f}, {{0.5f, 0.05f}, 0.2f},    {{-0.2f, 0.14f}, 0.23f}, {{0.2f, 0.16f}, 0.23f},
        {{0, 0.4f}, 0.22f},      {{-0.36f, 0.34f}, 0.17f}, {{0.38f, 0.36f}, 0.17f}};
    for (auto [centre, radius] : heap)
        AddCoin(coins, centre, radius);
    Drawing d{{}, kInk, kChestInk};
    AddOpenChest(d.layers, kCavity, coins);
    // Added after the whole chest, so that neither the lid nor the coins can cover the glints.
    d.layers.push_back(Plain(Sparkle({-0.7f, 0.62f}, 0.13f), kSparkle));
    d.layers.push_back(Plain(Sparkle({0.72f, 0.74f}, 0.1f), kSparkle));
    return d;
}

Drawing ItemChest() {
    std::vector<Shape> rays;
    for (int i = -2; i <= 2; ++i) {
        // The five directions are 26 degrees apart and centred on straight up: 38, 64, 90, 116 and
        // 142 degrees. The spread is in radians, like the converted angle.
        const float angle = (90 + i * 26) * Engine::Mathf::Deg2Rad, spread = 0.1f;
        const Vector2 base(0, -0.02f);
        rays.push_back(Polygon({base + Vector2(-0.12f, 0), base + Vector2(0.12f, 0),
                                base + Vector2(std::cos(angle + spread), std::sin(angle + spread)) * 1.05f,
                                base + Vector2(std::cos(angle - spread), std::sin(angle - spread)) * 1.05f}));
    }
    Drawing d{{}, kInk, kChestInk};
    // The rays are joined into one layer because the glow is translucent: painted separately, two
    // overlapping rays would build up from 0.9 to 0.99 opacity. The box trims their reach of 1.05
    // to just inside the sprite, and the bright cavity colour replaces the dark one.
    AddOpenChest(d.layers, kGoldShine, {Plain(Intersect(Union(rays), Box({0, 0}, {0.98f, 0.98f})), kGlow)});
    d.layers.push_back(Plain(Sparkle({-0.66f, 0.7f}, 0.14f), kSparkle));
    d.layers.push_back(Plain(Sparkle({0.68f, 0.56f}, 0.11f), kSparkle));
    d.layers.push_back(Plain(Sparkle({0.3f, 0.86f}, 0.08f), kSparkle));
    return d;
}

} // namespace

// Chests get a larger sprite than icons, 192 pixels against 128. The shapes are in unit
// coordinates, so a side can change without touching the drawings, though the ink's pixel width
// changes with it.
void AddRewardArt(Engine::SpriteAtlas& atlas) {
    AddDrawing(atlas, "icon_coin", kIconSide, Coin());
    AddDrawing(atlas, "icon_key", kIconSide, Key());
    AddDrawing(atlas, "icon_lock", kIconSide, Lock());
    AddDrawing(atlas, "icon_home", kIconSide, Home());
    AddDrawing(atlas, "icon_check", kIconSide, Check());
    AddDrawing(atlas, "chest_closed", kChestSide, ClosedChest());
    AddDrawing(atlas, "chest_open", kChestSide, OpenChest());
    AddDrawing(atlas, "chest_coins", kChestSide, CoinsChest());
    AddDrawing(atlas, "chest_item", kChestSide, ItemChest());
}

} // namespace Kestro::Content
