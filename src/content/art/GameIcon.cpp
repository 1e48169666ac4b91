/*
 * Draws the game's icon from a single list of parts, either as pixels or as SVG text. IconParts
 * gives shapes and colours in a unit square. DrawGameIcon turns them into layers, renders those
 * through a temporary atlas and copies the pixels out, while GameIconSvg writes the same parts as
 * elements. A change to the list therefore reaches both pictures, but a new kind of part needs a
 * case in both ShapeOf and SvgShape.
 */
#include "content/art/GameIcon.h"

#include "content/art/LayeredArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace Kestro::Content::Art {

namespace {

using Engine::Color;
using Engine::Vector2;

// One part of the icon, in the unit square (-1..1, y up), as both renderers draw it.
struct IconPart {
    enum class Kind { RoundedBox, Disc, Star } kind;
    Vector2 centre;
    Vector2 size; // a box's half size; a disc's radius in x; a star's outer and inner radius
    float cornerRadius = 0;
    Color color;
    // Whether the part gets a dark rim; the ice and the window go without.
    bool inked = true;
};

const Color kInk = Color::FromHex(0x10233d);
// How far the ink reaches beyond a part's edge. An SVG stroke straddles its outline, so
// GameIconSvg asks for twice this, 0.07, and the inner half disappears under the part's own paint.
constexpr float kInkWidth = 0.035f;

// The order is back to front, and later parts cover earlier ones. The tyres reach up to -0.4 +
// 0.13 = -0.27 and the body down to -0.35, so the body hides their tops.
std::vector<IconPart> IconParts() {
    using Kind = IconPart::Kind;
    const Color sky = Color::FromHex(0x2f7fe0);
    const Color ice = Color::FromHex(0xe4f5ff);
    const Color body = Color::FromHex(0xe0334a);
    const Color glass = Color::FromHex(0x9ad8ff);
    const Color tyre = Color::FromHex(0x232b38);
    const Color gold = Color::FromHex(0xffc93a);
    return {
        {Kind::RoundedBox, {0, 0}, {0.9f, 0.9f}, 0.28f, sky},
        {Kind::RoundedBox, {0, -0.52f}, {0.9f, 0.26f}, 0.02f, ice, false},
        {Kind::Disc, {-0.26f, -0.4f}, {0.13f, 0}, 0, tyre},
        {Kind::Disc, {0.26f, -0.4f}, {0.13f, 0}, 0, tyre},
        {Kind::RoundedBox, {0, -0.18f}, {0.46f, 0.17f}, 0.08f, body},
        {Kind::RoundedBox, {0, 0.09f}, {0.28f, 0.14f}, 0.07f, body},
        {Kind::RoundedBox, {0, 0.1f}, {0.2f, 0.08f}, 0.03f, glass, false},
        {Kind::Star, {0, 0.56f}, {0.24f, 0.11f}, 0, gold},
    };
}

Shape ShapeOf(const IconPart& part) {
    switch (part.kind) {
    case IconPart::Kind::RoundedBox:
        return Box(part.centre, part.size, part.cornerRadius);
    case IconPart::Kind::Disc:
        return Circle(part.centre, part.size.x);
    case IconPart::Kind::Star:
        return Star(part.centre, part.size.x, part.size.y);
    }
    return {};
}

std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255));
}

std::string Hex(const Color& c) {
    // Exactly enough for the hash sign, six digits and the closing zero; Byte keeps each channel
    // to two digits. Alpha is left out.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", Byte(c.r), Byte(c.g), Byte(c.b));
    return text;
}

std::string Number(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

// The part's outline as an SVG element without its paint; `paint` closes it.
std::string SvgShape(const IconPart& part, const std::string& paint) {
    const Vector2 c = part.centre, s = part.size;
    switch (part.kind) {
    case IconPart::Kind::RoundedBox:
        // SVG wants a corner and full sizes where the part has a centre and half sizes. The lower
        // body, centred at (0, -0.18) with halves 0.46 and 0.17, becomes x -0.46, y -0.35, width
        // 0.92, height 0.34.
        return "<rect x=\"" + Number(c.x - s.x) + "\" y=\"" + Number(c.y - s.y) + "\" width=\"" +
               Number(2 * s.x) + "\" height=\"" + Number(2 * s.y) + "\" rx=\"" + Number(part.cornerRadius) +
               "\" " + paint + "/>";
    case IconPart::Kind::Disc:
        return "<circle cx=\"" + Number(c.x) + "\" cy=\"" + Number(c.y) + "\" r=\"" + Number(s.x) + "\" " +
               paint + "/>";
    case IconPart::Kind::Star: {
        std::string points;
        for (const Vector2 p : StarCorners(c, s.x, s.y))
            points += (points.empty() ? "" : " ") + Number(p.x) + "," + Number(p.y);
        return "<polygon points=\"" + points + "\" " + paint + "/>";
    }
    }
    return {};
}

} // namespace

Engine::RgbaImage DrawGameIcon(int side) {
    Drawing drawing;
    drawing.ink = kInk;
    drawing.inkWidth = kInkWidth;
    for (const IconPart& part : IconParts())
        drawing.layers.push_back({ShapeOf(part), part.color, part.inked});
    // A temporary atlas with room for this one picture and four pixels to spare each way.
    Engine::SpriteAtlas atlas("icon", side + 4, side + 4);
    AddDrawing(atlas, "icon", side, drawing);
    const auto sprite = atlas.Get("icon");
    Engine::RgbaImage image{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side * 4)};
    // If the atlas holds no such sprite, the caller still gets an image of the right size, fully
    // transparent.
    if (!sprite) return image;
    // The sprite's corner within the atlas; the reads below start from it rather than from the
    // texture's own corner.
    const int x0 = static_cast<int>(sprite->pixelRect.x), y0 = static_cast<int>(sprite->pixelRect.y);
    // Texture rows count from the bottom; a picture's from the top.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const Color c = atlas.texture()->GetPixel(x0 + x, y0 + side - 1 - y);
            // Four bytes a pixel, row by row: at side 256, x = 2 and y = 1 start at byte (256 + 2)
            // * 4 = 1032.
            std::uint8_t* out = &image.rgba[(static_cast<std::size_t>(y) * side + x) * 4];
            out[0] = Byte(c.r), out[1] = Byte(c.g), out[2] = Byte(c.b), out[3] = Byte(c.a);
        }
    return image;
}

std::string GameIconSvg() {
    // An inked part is first drawn grown by the ink's width in the ink's colour, as the pixels are.
    const std::string inkPaint = "fill=\"" + Hex(kInk) + "\" stroke=\"" + Hex(kInk) + "\" stroke-width=\"" +
                                 Number(2 * kInkWidth) + "\" stroke-linejoin=\"round\"";
    // The view box maps the unit square onto the whole picture, and the group's flip turns SVG's
    // downward y into the parts' upward one.
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                      "viewBox=\"-1 -1 2 2\">\n<g transform=\"scale(1,-1)\">\n";
    for (const IconPart& part : IconParts()) {
        // The ink goes just before its own part, not in a pass ahead of all of them, so it also
        // outlines the part against those already drawn.
        if (part.inked) svg += SvgShape(part, inkPaint) + "\n";
        svg += SvgShape(part, "fill=\"" + Hex(part.color) + "\"") + "\n";
    }
    return svg + "</g>\n</svg>\n";
}

} // namespace Kestro::Content::Art
