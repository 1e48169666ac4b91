/*
 * Models each car accessory as one mesh made of simple solids. Accessory picks the function for
 * the model, which adds its parts to a shared MeshBuilder, and Build turns them into the mesh.
 * Parts are placed from CarDimensions and from the roof, deck and rear constants below, which
 * repeat numbers in AddCarShell, so a change to the shell has to be carried over here. The item's
 * colour is the base for lighter and darker shades, next to fixed colours for things like steel
 * and snow.
 */
#include "content/models/AccessoryModels.h"

#include "content/models/LowPolyModels.h"
#include "content/models/MeshBuilder.h"

#include <cmath>

namespace Kestro::Content::Models {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

namespace {

using D = CarDimensions;

// The roof's top face and its centre along z, as the car shell is built.
constexpr float kRoofTop = D::bodyHeight * 0.5f + 0.5f + 0.035f;
// The shell's roof is centred here and is 0.07 thick; half of that is the 0.035 in kRoofTop.
constexpr float kRoofZ = -0.22f;
constexpr float kDeckTop = D::bodyHeight * 0.5f;
// Slightly inside the body, whose back face lies at 0.48 of the length.
constexpr float kRearZ = -D::length * 0.46f;
const Color kSteel = Color::FromHex(0x9aa4b2);
const Color kDark = Color::FromHex(0x2b2d42);
const Color kSnow = Color::FromHex(0xf7fbff);
const Color kGoldBall = Color::FromHex(0xffc928);
const Color kOrange = Color::FromHex(0xff9a1f);

Color Lighter(const Color& c, float t) {
    return Color::Lerp(c, Color::White(), t);
}
Color Darker(const Color& c, float t) {
    return Color::Lerp(c, Color::Black(), t);
}

void AntennaFlag(MeshBuilder& b, const Color& flag) {
    const Vector3 foot{D::width * 0.32f, kRoofTop, kRoofZ - 0.28f};
    const float height = 1.1f;
    b.Cylinder(foot, 0.05f, 0.05f, 0.05f, 6, kDark);
    b.Cylinder(foot, 0.025f, 0.018f, height, 5, kSteel);
    b.Ball(foot + Vector3(0, height, 0), {0.05f, 0.05f, 0.05f}, 6, 3, kGoldBall);
    // The flag streams backwards, as it would in the wind of the drive; both faces are drawn.
    const Vector3 top = foot + Vector3(0, height - 0.03f, 0);
    // The edge at the mast is 0.35 tall, from 0.03 to 0.38 below the top of the pole.
    const Vector3 low = foot + Vector3(0, height - 0.38f, 0);
    const Vector3 tip = foot + Vector3(0.02f, height - 0.2f, -0.55f);
    b.Triangle(top, low, tip, flag).Triangle(top, tip, low, flag);
    const Vector3 mid = (top + tip) * 0.5f;
    b.Triangle(top, (top + low) * 0.5f, mid, Lighter(flag, 0.3f))
        .Triangle(top, mid, (top + low) * 0.5f, Lighter(flag, 0.3f));
}

void RoofBox(MeshBuilder& b, const Color& box) {
    for (float x : {-0.34f, 0.34f})
        b.Box({x, kRoofTop + 0.025f, kRoofZ}, {0.05f, 0.05f, 0.78f}, kDark);
    b.Tapered({0, kRoofTop + 0.05f, kRoofZ}, {0.78f, 1.0f}, {0.66f, 0.84f}, -0.04f, 0.26f, box);
    // Slightly larger than the 0.78 by 1.0 base, so the band stands out all round as the lid's
    // seam.
    b.Box({0, kRoofTop + 0.13f, kRoofZ}, {0.8f, 0.03f, 1.02f}, Darker(box, 0.3f));
    // The box starts at 0.05 and is 0.26 high, so its top is at 0.31 and has moved back by 0.04.
    // This strip follows that shift and spans 0.309 to 0.321, sinking in just enough to leave no
    // gap.
    b.Box({0, kRoofTop + 0.315f, kRoofZ - 0.04f}, {0.3f, 0.012f, 0.6f}, Lighter(box, 0.45f));
}

void Spoiler(MeshBuilder& b, const Color& wing) {
    const float z = kRearZ + 0.06f, y = kDeckTop + 0.28f;
    // Struts 0.28 tall, centred at 0.14, stand on the deck and end at the middle of the wing's
    // thickness, so they always meet it.
    for (float x : {-0.36f, 0.36f})
        b.Box({x, kDeckTop + 0.14f, z}, {0.07f, 0.28f, 0.1f}, kSteel);
    b.Box({0, y, z}, {D::width * 1.02f, 0.06f, 0.34f}, wing);
    b.Box({0, y + 0.035f, z + 0.1f}, {D::width * 1.0f, 0.012f, 0.1f}, Lighter(wing, 0.5f));
    // The wing ends at 0.51 of the width to each side, so plates centred at 0.52 cap its ends.
    for (float x : {-1.f, 1.f})
        b.Box({x * D::width * 0.52f, y - 0.02f, z}, {0.04f, 0.22f, 0.4f}, Darker(wing, 0.2f));
}

void BobbleHat(MeshBuilder& b, const Color& wool) {
    const Vector3 centre{0, kRoofTop, kRoofZ};
    b.Ball(centre + Vector3(0, 0.1f, 0), {0.44f, 0.42f, 0.44f}, 10, 5, wool);
    // Tapers with the ball beneath and stays just outside it: the ball is about 0.415 wide from
    // its axis at 0.24 and 0.36 at 0.34, against 0.43 and 0.38 here.
    b.Cylinder(centre + Vector3(0, 0.24f, 0), 0.43f, 0.38f, 0.1f, 10, Lighter(wool, 0.7f));
    b.Cylinder(centre, 0.47f, 0.47f, 0.16f, 10, kSnow);
    // The wool ends at 0.1 + 0.42 = 0.52 and the bobble starts at 0.44, so the two overlap.
    b.Ball(centre + Vector3(0, 0.6f, 0), {0.16f, 0.16f, 0.16f}, 7, 4, kSnow);
}

void SnowChains(MeshBuilder& b, const Color& metal) {
    // Bars across the tread all round each wheel, and a ring on its outer side.
    constexpr int bars = 10;
    const float attachY = -0.1f;
    for (float side : {-1.f, 1.f})
        for (float end : {-1.f, 1.f}) {
            const Vector3 hub{side * D::track * 0.5f, attachY, end * D::wheelBase * 0.5f};
            for (int i = 0; i < bars; ++i) {
                const float a = 2 * Engine::Mathf::PI * static_cast<float>(i) / bars;
                // The circle lies in the y-z plane because wheels turn about x. The bars
                // themselves are not tilted to follow it; their square section keeps that from
                // showing much.
                const Vector3 at = hub + Vector3(0, std::cos(a), std::sin(a)) * (D::wheelRadius + 0.01f);
                b.Box(at, {D::wheelWidth + 0.04f, 0.045f, 0.045f}, metal);
            }
            // Multiplying by side puts the disc on the face that points away from the car, far
            // enough out to clear the wheel's rim.
            b.Disc(hub + Vector3(side * (D::wheelWidth * 0.5f + 0.03f), 0, 0), D::wheelRadius * 0.82f, 0.02f,
                   10, Darker(metal, 0.15f));
        }
}

void Scarf(MeshBuilder& b, const Color& wool) {
    // A band round the top of the cabin, knotted at the back with two tails in the wind.
    const float y = kRoofTop - 0.1f, halfX = D::width * 0.41f, halfZ = D::length * 0.18f;
    // The extra 0.1 is half a side band's thickness at each end, which closes the corners.
    b.Box({0, y, kRoofZ + halfZ}, {halfX * 2 + 0.1f, 0.12f, 0.1f}, wool);
    b.Box({0, y, kRoofZ - halfZ}, {halfX * 2 + 0.1f, 0.12f, 0.1f}, wool);
    for (float side : {-1.f, 1.f})
        b.Box({side * halfX, y, kRoofZ}, {0.1f, 0.12f, halfZ * 2}, wool);
    const Vector3 knot{0.22f, y, kRoofZ - halfZ - 0.06f};
    b.Ball(knot, {0.1f, 0.09f, 0.08f}, 6, 3, Darker(wool, 0.1f));
    const Color stripe = Lighter(wool, 0.75f);
    for (int tail = 0; tail < 2; ++tail) {
        const float x = knot.x + (tail == 0 ? -0.06f : 0.08f);
        for (int piece = 0; piece < 4; ++piece) {
            const float t = static_cast<float>(piece);
            // Each piece lies 0.12 behind the last and is 0.13 long, so the tail has no gaps. The
            // first tail drops 0.06 a piece and the second 0.08, and their opposite turns spread
            // them apart.
            const Vector3 at{x + t * 0.015f, y - 0.05f - t * (0.06f + 0.02f * tail),
                             knot.z - 0.1f - t * 0.12f};
            b.Box(at, {0.12f, 0.035f, 0.13f}, piece % 2 == 1 ? stripe : wool, tail == 0 ? -8.f : 12.f);
        }
    }
}

void Crown(MeshBuilder& b, const Color& gold) {
    const Vector3 centre{0, kRoofTop, kRoofZ};
    b.Cylinder(centre, 0.32f, 0.34f, 0.14f, 10, gold);
    constexpr int spikes = 5;
    for (int i = 0; i < spikes; ++i) {
        const float a = 2 * Engine::Mathf::PI * static_cast<float>(i) / spikes;
        const Vector3 at = centre + Vector3(std::sin(a) * 0.28f, 0.14f, std::cos(a) * 0.28f);
        // A top radius of zero makes a four-sided point. It stands on the band's 0.14 top, and the
        // ball above is centred 0.01 over its tip.
        b.Cylinder(at, 0.08f, 0.0f, 0.22f, 4, gold);
        b.Ball(at + Vector3(0, 0.23f, 0), {0.035f, 0.035f, 0.035f}, 5, 3, Lighter(gold, 0.5f));
        const Color jewel = i % 2 == 0 ? Color::FromHex(0xe63946) : Color::FromHex(0x1d6fe0);
        // At mid-height the band's radius is 0.33, so a jewel centred at 0.335 is about half sunk
        // into it. Turning it by the same angle as its position makes it face outwards.
        b.Box(centre + Vector3(std::sin(a) * 0.335f, 0.07f, std::cos(a) * 0.335f), {0.06f, 0.06f, 0.06f},
              jewel, a * Engine::Mathf::Rad2Deg);
    }
}

void Horns(MeshBuilder& b, const Color& horn) {
    // Each horn curls outwards and up in three tapering pieces from a band at its root.
    struct Piece {
        Vector2 at; // outward and up from the root
        float r0, r1, height;
    };
    // Each piece starts with the radius the last one ended on and 0.02 below its top, so the bends
    // stay closed: the first ends at 0.16 and the second starts at 0.14.
    const Piece pieces[] = {{{0.0f, 0}, 0.11f, 0.08f, 0.16f},
                            {{0.07f, 0.14f}, 0.08f, 0.055f, 0.15f},
                            {{0.15f, 0.27f}, 0.055f, 0.0f, 0.2f}};
    for (float side : {-1.f, 1.f}) {
        const Vector3 root{side * 0.3f, kRoofTop, kRoofZ + 0.16f};
        b.Cylinder(root, 0.13f, 0.13f, 0.05f, 8, Color::FromHex(0x8a5a2b));
        // Side mirrors only the outward offset, so both horns curl away from the middle; the 0.04
        // starts them inside the 0.05 root band.
        for (const Piece& p : pieces)
            b.Cylinder(root + Vector3(side * p.at.x, p.at.y + 0.04f, 0), p.r0, p.r1, p.height, 7, horn);
    }
}

void PenguinBuddy(MeshBuilder& b, const Color& body) {
    // A small penguin riding on the roof, looking ahead.
    const Vector3 o{0, kRoofTop, kRoofZ - 0.05f};
    const float s = 0.55f;
    // Takes positions in the full-size penguin's own measures and scales them onto the roof. It
    // covers positions only, so each size below needs its own factor of s.
    const auto at = [&](float x, float y, float z) { return o + Vector3(x, y, z) * s; };
    b.Ball(at(0, 0.45f, 0), Vector3(0.35f, 0.45f, 0.3f) * s, 8, 5, body);
    b.Ball(at(0, 0.42f, 0.1f), Vector3(0.26f, 0.36f, 0.22f) * s, 8, 5, kSnow);
    b.Ball(at(0, 0.98f, 0), Vector3(0.24f, 0.22f, 0.22f) * s, 7, 4, body);
    b.Cylinder(at(0, 0.95f, 0.2f), 0.06f * s, 0.0f, 0.16f * s, 4, kOrange);
    // One pass makes a foot, an eye and a flipper per side, all from the foot's x: 0.12 becomes
    // 0.084 for the eye and 0.36 for the flipper.
    for (float x : {-0.12f, 0.12f}) {
        b.Box(at(x, 0.03f, 0.12f), Vector3(0.14f, 0.06f, 0.2f) * s, kOrange);
        b.Box(at(x * 0.7f, 1.03f, 0.2f), Vector3(0.05f, 0.05f, 0.02f) * s, kSnow);
        b.Box(at(x * 3, 0.5f, 0), Vector3(0.06f, 0.4f, 0.16f) * s, body);
    }
}

} // namespace

std::shared_ptr<Engine::Mesh> Accessory(AccessoryModel model, const Color& color) {
    MeshBuilder b("Accessory");
    switch (model) {
    case AccessoryModel::None:
        return nullptr;
    case AccessoryModel::AntennaFlag:
        AntennaFlag(b, color);
        break;
    case AccessoryModel::RoofBox:
        RoofBox(b, color);
        break;
    case AccessoryModel::Spoiler:
        Spoiler(b, color);
        break;
    case AccessoryModel::BobbleHat:
        BobbleHat(b, color);
        break;
    case AccessoryModel::SnowChains:
        SnowChains(b, color);
        break;
    case AccessoryModel::Scarf:
        Scarf(b, color);
        break;
    case AccessoryModel::Crown:
        Crown(b, color);
        break;
    case AccessoryModel::Horns:
        Horns(b, color);
        break;
    case AccessoryModel::PenguinBuddy:
        PenguinBuddy(b, color);
        break;
    }
    return b.Build();
}

} // namespace Kestro::Content::Models
