/*
 * Draws the game's icon as layered shapes in a temporary atlas and copies the pixels out as RGBA
 * bytes. The atlas gives the drawing the same painter as other layered art; it is dropped when the
 * function returns, so the image carries its own copy. The copy turns the rows over.
 */
#include "content/art/GameIcon.h"

#include "content/art/LayeredArt.h"

#include <algorithm>
#include <cmath>

namespace Kestro::Content::Art {

namespace {

using Engine::Color;
using Engine::Vector2;

Drawing IconDrawing() {
    const Color sky = Color::FromHex(0x2f7fe0);
    const Color ice = Color::FromHex(0xe4f5ff);
    const Color body = Color::FromHex(0xe0334a);
    const Color glass = Color::FromHex(0x9ad8ff);
    const Color tyre = Color::FromHex(0x232b38);
    const Color gold = Color::FromHex(0xffc93a);
    Drawing drawing;
    drawing.ink = Color::FromHex(0x10233d);
    drawing.inkWidth = 0.035f;
    // Painted back to front: the body comes after the tyres, so it covers their tops from -0.35 to
    // -0.27. Layers marked false get no ink contour.
    drawing.layers = {
        {Box({0, 0}, {0.9f, 0.9f}, 0.28f), sky},
        {Box({0, -0.52f}, {0.9f, 0.26f}, 0.02f), ice, false},
        {Circle({-0.26f, -0.4f}, 0.13f), tyre},
        {Circle({0.26f, -0.4f}, 0.13f), tyre},
        {Box({0, -0.18f}, {0.46f, 0.17f}, 0.08f), body},
        {Box({0, 0.09f}, {0.28f, 0.14f}, 0.07f), body},
        {Box({0, 0.1f}, {0.2f, 0.08f}, 0.03f), glass, false},
        {Star({0, 0.56f}, 0.24f, 0.11f), gold},
    };
    return drawing;
}

std::uint8_t Byte(float value) {
    // Clamping first keeps the rounded result within 0 to 255; 0.5 becomes 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255));
}

} // namespace

Engine::RgbaImage DrawGameIcon(int side) {
    // Slightly larger than the drawing, so the sprite has room to spare around it.
    Engine::SpriteAtlas atlas("icon", side + 4, side + 4);
    AddDrawing(atlas, "icon", side, IconDrawing());
    const auto sprite = atlas.Get("icon");
    // The bytes start at zero, so a sprite that could not be added yields a fully transparent
    // image of the right size. Widening before the multiplication avoids overflow in int.
    Engine::RgbaImage image{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side * 4)};
    if (!sprite) return image;
    const int x0 = static_cast<int>(sprite->pixelRect.x), y0 = static_cast<int>(sprite->pixelRect.y);
    // Texture rows count from the bottom; a picture's from the top.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // With side 4, output row 0 reads texture row y0 + 3 and output row 3 reads y0.
            const Color c = atlas.texture()->GetPixel(x0 + x, y0 + side - 1 - y);
            std::uint8_t* out = &image.rgba[(static_cast<std::size_t>(y) * side + x) * 4];
            out[0] = Byte(c.r), out[1] = Byte(c.g), out[2] = Byte(c.b), out[3] = Byte(c.a);
        }
    return image;
}

} // namespace Kestro::Content::Art
