/*
 * Builds the icons of the settings as flat white shapes and packs them into an atlas of their own.
 * Small builders return a Shape in coordinates centred on the icon, y pointing up, and
 * AddPictogram wraps each one in a single-layer drawing. The "off" icons reuse the builder of
 * their "on" icon and pass through CrossedOut.
 */
#include "content/art/SettingsArt.h"

#include "content/art/LayeredArt.h"
#include "platform/ui/SpriteAtlas.h"

namespace Kestro::Content {

namespace {

using namespace Art;
using Engine::Vector2;

constexpr int kIconSide = 128;
constexpr int kAtlasSide = 512; // room for nine pictograms with their padding
// In shape units, like the coordinates below, not in pixels.
constexpr float kStroke = 0.075f;

// A bar across the pictogram, cut clear of what it crosses, for the "off" state.
Shape CrossedOut(const Shape& picture) {
    // The grown copy of the bar is cut out before the bar is added. Both are white, so without
    // that gap of 0.075 * 1.4 = 0.105 on each side the bar would melt into the picture.
    const Shape bar = Capsule({-0.72f, -0.72f}, {0.72f, 0.72f}, kStroke);
    return Union({Subtract(picture, Grow(bar, kStroke * 1.4f)), bar});
}

Shape Speaker() {
    // Box takes a centre and half sizes, so this one spans x from -0.68 to -0.32. The cone starts
    // at -0.36, and the overlap keeps the two joined.
    const Shape box = Box({-0.5f, 0}, {0.18f, 0.22f}, 0.04f);
    const Shape cone = Polygon({{-0.36f, -0.22f}, {0.02f, -0.55f}, {0.02f, 0.55f}, {-0.36f, 0.22f}});
    return Union({box, cone});
}

Shape SoundWaves() {
    // Spans x from 0.15 to 1.25, which keeps just the right-hand arcs of the two rings. Both rings
    // are centred on x = 0.02, the wide end of the cone.
    const Shape rightHalf = Box({0.7f, 0}, {0.55f, 1});
    return Union({Intersect(Ring({0.02f, 0}, 0.36f, kStroke), rightHalf),
                  Intersect(Ring({0.02f, 0}, 0.64f, kStroke), rightHalf)});
}

Shape MusicNote() {
    // The stem spans x from -0.175 to -0.025 and reaches up to y = 0.63, where the flag's first
    // corner sits.
    return Union({Circle({-0.3f, -0.45f}, 0.24f), Box({-0.1f, 0.08f}, {0.075f, 0.55f}),
                  Polygon({{-0.175f, 0.63f}, {0.45f, 0.3f}, {0.45f, 0.05f}, {-0.175f, 0.38f}})});
}

Shape Phone() {
    // The screen is a hole, so the background shows through. It sits 0.03 above the middle,
    // leaving a border of 0.2 below and 0.14 above.
    return Subtract(Box({0, 0}, {0.3f, 0.55f}, 0.1f), Box({0, 0.03f}, {0.19f, 0.38f}, 0.03f));
}

// Zigzags either side of the phone: it shakes.
Shape Shakes() {
    std::vector<Shape> strokes;
    // Each pass mirrors the same four strokes. Every stroke starts where the last one ended, so
    // they read as one line.
    for (float side : {-1.f, 1.f}) {
        const float inner = side * 0.5f, outer = side * 0.64f;
        strokes.push_back(Capsule({inner, 0.36f}, {outer, 0.18f}, 0.05f));
        strokes.push_back(Capsule({outer, 0.18f}, {inner, 0}, 0.05f));
        strokes.push_back(Capsule({inner, 0}, {outer, -0.18f}, 0.05f));
        strokes.push_back(Capsule({outer, -0.18f}, {inner, -0.36f}, 0.05f));
    }
    return Union(strokes);
}

Shape Pencil() {
    const Shape body = Box({0.1f, 0}, {0.52f, 0.16f}, 0.03f);
    const Shape tip = Polygon({{-0.42f, -0.16f}, {-0.78f, 0}, {-0.42f, 0.16f}});
    // Drawn lying flat, then turned as a whole, so the tip stays fitted to the body.
    return Rotate(Union({body, tip}), 40);
}

void AddPictogram(Engine::SpriteAtlas& atlas, const std::string& name, Shape shape) {
    const Engine::Color white = Engine::Color::White();
    // The white fill lets a tint set the final colour, and the contour width is 0.
    AddDrawing(atlas, name, kIconSide, Drawing{{{std::move(shape), white, false}}, white, 0});
}

} // namespace

std::shared_ptr<Engine::SpriteAtlas> MakeSettingsArt() {
    auto holder = std::make_shared<Engine::SpriteAtlas>("ui_settings", kAtlasSide, kAtlasSide);
    Engine::SpriteAtlas& atlas = *holder;
    AddPictogram(atlas, "icon_sound_on", Union({Speaker(), SoundWaves()}));
    AddPictogram(atlas, "icon_sound_off", CrossedOut(Speaker()));
    AddPictogram(atlas, "icon_music_on", MusicNote());
    AddPictogram(atlas, "icon_music_off", CrossedOut(MusicNote()));
    AddPictogram(atlas, "icon_vibration_on", Union({Phone(), Shakes()}));
    AddPictogram(atlas, "icon_vibration_off", CrossedOut(Phone()));
    AddPictogram(atlas, "icon_pencil", Pencil());
    return holder;
}

} // namespace Kestro::Content
