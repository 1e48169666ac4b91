/*
 * Draws the shop's coloured pictures and adds them to an atlas that the caller supplies. Each
 * builder returns a Drawing whose layers are painted in the order they are pushed, so parts at the
 * back must come first. AddTo passes every drawing through AddOnce, which leaves a name the atlas
 * already holds as it is.
 */
#include "content/art/ShopArt.h"

#include "content/art/LayeredArt.h"
#include "platform/ui/SpriteAtlas.h"

#include <string>

namespace Kestro::Content::ShopArt {

namespace {

using namespace Art;
using Engine::Color;

constexpr int kSide = 96;
constexpr Color kInk{0.04f, 0.10f, 0.22f, 1};
// In the same units as the shapes, so the contour scales with the picture.
constexpr float kInkWidth = 0.07f;
constexpr Color kGold{1.0f, 0.78f, 0.16f, 1};
constexpr Color kGoldDeep{0.88f, 0.56f, 0.06f, 1};
constexpr Color kGoldShine{1.0f, 0.95f, 0.62f, 1};
constexpr Color kScreen{0.16f, 0.62f, 0.98f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{0.95f, 0.27f, 0.3f, 1};
constexpr Color kPole{0.78f, 0.86f, 0.94f, 1};
constexpr Color kBox{0.55f, 0.36f, 0.9f, 1};
constexpr Color kBoxDeep{0.4f, 0.24f, 0.72f, 1};

// For the small details laid on a larger shape, such as the stars and the gloss. It sets the
// layer's third field to false, where the other layers keep its default.
Layer Plain(Shape shape, Color color) {
    return {std::move(shape), color, false};
}

Drawing Video() {
    Drawing d{{}, kInk, kInkWidth};
    d.layers.push_back({Box({0, 0}, {0.86f, 0.62f}, 0.18f), kScreen});
    d.layers.push_back({Polygon({{-0.22f, -0.34f}, {-0.22f, 0.34f}, {0.38f, 0}}), kWhite});
    // A half-transparent streak near the top left edge, pushed last so that it lies over the
    // screen colour.
    d.layers.push_back(Plain(Capsule({-0.6f, 0.42f}, {-0.3f, 0.42f}, 0.05f), Color(1, 1, 1, 0.6f)));
    return d;
}

Drawing Trophy() {
    // The circle spans y from -0.26 to 0.86 and the box cuts it off at 0.6, which leaves a bowl
    // with a flat top. The rim bar covers 0.6 to 0.8, so it sits exactly on that cut.
    const Shape cup =
        Union({Intersect(Circle({0, 0.3f}, 0.56f), Box({0, 0}, {1, 0.6f})), Box({0, 0.7f}, {0.56f, 0.1f})});
    const Shape handles = Union({Ring({-0.58f, 0.38f}, 0.2f, 0.06f), Ring({0.58f, 0.38f}, 0.2f, 0.06f)});
    Drawing d{{}, kInk, kInkWidth};
    // The handles are whole rings. The cup is pushed after them and hides their inner halves.
    d.layers.push_back({handles, kGold});
    // The stem runs from y = -0.62 to -0.22, reaching into both the foot, whose top is at -0.6,
    // and the bowl, whose bottom is at -0.26.
    d.layers.push_back({Box({0, -0.42f}, {0.1f, 0.2f}), kGoldDeep});
    d.layers.push_back({Box({0, -0.72f}, {0.44f, 0.12f}, 0.04f), kGoldDeep});
    d.layers.push_back({cup, kGold});
    d.layers.push_back(Plain(Star({0, 0.24f}, 0.26f, 0.11f), kGoldShine));
    return d;
}

Drawing Mission() {
    // The point at x = 0.5 between two corners at 0.7 makes the notch in the flag's free end.
    const Shape flag =
        Polygon({{-0.34f, 0.82f}, {0.7f, 0.62f}, {0.5f, 0.38f}, {0.7f, 0.14f}, {-0.34f, 0.2f}});
    Drawing d{{}, kInk, kInkWidth};
    d.layers.push_back({Capsule({-0.42f, -0.82f}, {-0.42f, 0.84f}, 0.07f), kPole});
    d.layers.push_back({flag, kRed});
    // Pushed after the pole to cover its lower end: the base spans y from -0.9 to -0.7 and the
    // pole stops inside it.
    d.layers.push_back({Box({-0.2f, -0.8f}, {0.52f, 0.1f}, 0.05f), kPole});
    d.layers.push_back(Plain(Star({0.12f, 0.5f}, 0.16f, 0.07f), kWhite));
    return d;
}

// A gift box with a question mark: what the random unlock gives is a surprise.
Drawing MysteryBox() {
    const Shape question =
        Union({Intersect(Ring({0, -0.1f}, 0.22f, 0.075f), Box({0.1f, -0.08f}, {0.34f, 0.36f})),
               Capsule({0.02f, -0.32f}, {0.02f, -0.42f}, 0.075f), Circle({0.02f, -0.64f}, 0.08f)});
    Drawing d{{}, kInk, kInkWidth};
    // The two loops of the bow go in first, so the lid covers whatever it overlaps.
    d.layers.push_back(
        {Union({Ring({-0.2f, 0.66f}, 0.16f, 0.06f), Ring({0.2f, 0.66f}, 0.16f, 0.06f)}), kGold});
    d.layers.push_back({Box({0, -0.34f}, {0.74f, 0.52f}, 0.08f), kBox});
    // The lid is wider than the box, 0.86 against 0.74 to each side, and overlaps its top by 0.04.
    d.layers.push_back({Box({0, 0.3f}, {0.86f, 0.16f}, 0.06f), kBoxDeep});
    d.layers.push_back({question, kWhite});
    return d;
}

// Makes repeated AddTo calls on one atlas harmless. The caller has already built the drawing by
// then, so a known name skips just the adding.
void AddOnce(Engine::SpriteAtlas& atlas, std::string_view name, const Drawing& drawing) {
    if (!atlas.Get(name)) AddDrawing(atlas, std::string(name), kSide, drawing);
}

} // namespace

void AddTo(Engine::SpriteAtlas& atlas) {
    AddOnce(atlas, kVideo, Video());
    AddOnce(atlas, kTrophy, Trophy());
    AddOnce(atlas, kMission, Mission());
    AddOnce(atlas, kMysteryBox, MysteryBox());
}

} // namespace Kestro::Content::ShopArt
