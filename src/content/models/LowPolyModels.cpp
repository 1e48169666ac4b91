#include "content/models/LowPolyModels.h"

#include "content/models/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace Kestro::Content::Models {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

namespace {
const Color kCarRed = Color::FromHex(0xe8463a);
const Color kGlass = Color::FromHex(0x7cc8f2);
const Color kGlassFrame = Color::FromHex(0x2d3440);
const Color kHeadlight = Color::FromHex(0xfff4c2);
const Color kTailLight = Color::FromHex(0xff3b3b);
const Color kGrille = Color::FromHex(0x1e2026);
const Color kHub = Color::FromHex(0x9aa0aa);
const Color kTyre = Color::FromHex(0x2b2b30);
const Color kRim = Color::FromHex(0xd9d9de);
const Color kWood = Color::FromHex(0x9a6434);
const Color kWoodDark = Color::FromHex(0x6e4424);
const Color kLeather = Color::FromHex(0x5a3a22);
const Color kSnow = Color::FromHex(0xf4f8ff);
const Color kSnowShade = Color::FromHex(0xcfe0f2);
const Color kIce = Color::FromHex(0xbfe6fb);
const Color kIceSide = Color::FromHex(0x7cc3ea);
// Ice ground and floes are drawn near white and take the theme's ice colour from their material.
const Color kIceTop = Color::FromHex(0xf4fbff);
const Color kIceEdge = Color::FromHex(0xa9cfe6);
const Color kWater = Color::FromHex(0x124a82);
const Color kHoleWater = Color::FromHex(0x0a2a4e);
const Color kCarrot = Color::FromHex(0xff8a1e);
const Color kCoal = Color::FromHex(0x26262b);
const Color kScarf = Color::FromHex(0xe23b3b);
const Color kGold = Color::FromHex(0xffc928);
const Color kGoldDark = Color::FromHex(0xd9981a);
const Color kKey = Color::FromHex(0xffd84a);
const Color kGreen = Color::FromHex(0x3ed67a);
const Color kWhite = Color::White();
const Color kBeak = Color::FromHex(0xffa31a);
const Color kArrow = Color::FromHex(0xffb21e);
const Color kArrowRim = Color::FromHex(0xc2560f);
const Color kPathRim = Color::FromHex(0x1b2a4a);
} // namespace

namespace {

// The painted shell in the colour given; CarPaintShell builds it white so a material can tint it.
void AddCarShell(MeshBuilder& b, const Color& paint) {
    using D = CarDimensions;
    const float low = -D::bodyHeight * 0.5f;
    // Lower body, then the hood and boot as wedges that slope away from the cabin.
    b.Box({0, 0, 0}, {D::width, D::bodyHeight, D::length * 0.96f}, paint);
    b.Tapered({0, D::bodyHeight * 0.5f, D::length * 0.22f}, {D::width * 0.96f, D::length * 0.5f},
              {D::width * 0.9f, D::length * 0.42f}, -0.04f, 0.08f, paint);
    for (float side : {-1.f, 1.f})
        for (float end : {-1.f, 1.f}) // fenders over the four wheels
            b.Box({side * (D::width * 0.5f + 0.03f), low + 0.42f, end * D::wheelBase * 0.5f},
                  {0.12f, 0.2f, D::wheelRadius * 2.1f}, paint);
    b.Box({0, D::bodyHeight * 0.5f + 0.5f, -0.22f}, {D::width * 0.8f, 0.07f, D::length * 0.36f}, paint);
}

void AddCarTrim(MeshBuilder& b) {
    using D = CarDimensions;
    const float top = D::bodyHeight * 0.5f;
    const Color bumper = Color::FromHex(0x33363d);
    // The glass house: a tapered cabin under the roof.
    b.Tapered({0, top + 0.02f, -0.2f}, {D::width * 0.86f, D::length * 0.5f},
              {D::width * 0.76f, D::length * 0.34f}, -0.04f, 0.46f, kGlass);
    b.Box({0, top + 0.04f, -0.2f}, {D::width * 0.88f, 0.05f, D::length * 0.5f}, kGlassFrame);
    // A racing stripe over hood and roof.
    b.Box({0, top + 0.085f, D::length * 0.24f}, {0.22f, 0.01f, D::length * 0.42f}, kWhite);
    b.Box({0, top + 0.54f, -0.22f}, {0.22f, 0.01f, D::length * 0.34f}, kWhite);
    for (float end : {-1.f, 1.f})
        b.Box({0, -D::bodyHeight * 0.3f, end * D::length * 0.49f}, {D::width * 1.02f, 0.16f, 0.14f}, bumper);
    for (float side : {-1.f, 1.f}) {
        b.Box({side * 0.36f, 0.08f, D::length * 0.49f}, {0.26f, 0.13f, 0.05f}, kHeadlight);
        b.Box({side * 0.4f, 0.1f, -D::length * 0.49f}, {0.22f, 0.1f, 0.05f}, kTailLight);
    }
    b.Box({0, 0.06f, D::length * 0.485f}, {0.34f, 0.12f, 0.04f}, kGrille);
}

} // namespace

std::shared_ptr<Engine::Mesh> CarBody() {
    MeshBuilder b("CarBody");
    AddCarShell(b, kCarRed);
    AddCarTrim(b);
    return b.Build();
}

std::shared_ptr<Engine::Mesh> CarPaintShell() {
    MeshBuilder b("CarPaint");
    AddCarShell(b, kWhite);
    return b.Build();
}

std::shared_ptr<Engine::Mesh> CarTrim() {
    MeshBuilder b("CarTrim");
    AddCarTrim(b);
    return b.Build();
}

std::shared_ptr<Engine::Mesh> Wheel() {
    using D = CarDimensions;
    MeshBuilder b("Wheel");
    b.Disc({0, 0, 0}, D::wheelRadius, D::wheelWidth, 12, kTyre);
    b.Disc({0, 0, 0}, D::wheelRadius * 0.6f, D::wheelWidth + 0.03f, 6, kRim);
    // A hub cap off centre shows the wheel turning.
    b.Box({0, D::wheelRadius * 0.3f, 0}, {D::wheelWidth + 0.06f, 0.1f, 0.1f}, kHub);
    return b.Build();
}

std::shared_ptr<Engine::Mesh> Slingshot() {
    using S = SlingshotDimensions;
    MeshBuilder b("Slingshot");
    const float x = S::postSpacing * 0.5f;
    b.Box({0, 0.1f, 0}, {S::postSpacing + 0.6f, 0.2f, 0.6f}, kWoodDark);
    for (float side : {-1.f, 1.f}) {
        b.Cylinder({side * x, 0.2f, 0}, 0.16f, 0.12f, S::anchorHeight - 0.1f, 6, kWood);
        b.Ball({side * x, S::anchorHeight + 0.05f, 0}, {0.17f, 0.17f, 0.17f}, 6, 4, kWoodDark);
    }
    return b.Build();
}

std::shared_ptr<Engine::Mesh> RopePad() {
    MeshBuilder b("RopePad");
    b.Box({0, 0, 0}, {0.7f, 0.25f, 0.2f}, kLeather);
    return b.Build();
}

// Courses of ice blocks a shade apart over a darker skirt, so the dome stands out from pale ice in any
// theme's tint.
std::shared_ptr<Engine::Mesh> Igloo() {
    MeshBuilder b("Igloo");
    const Color light = Color::FromHex(0xf2f8fc), shade = Color::FromHex(0xaecbe0);
    const Color skirt = Color::FromHex(0x6d8fab), door = Color::FromHex(0x23405c);
    constexpr float radius = 1.5f, height = 1.35f;
    constexpr int courses = 5;
    auto across = [&](float y) { return radius * std::sqrt(std::max(0.f, 1 - (y / height) * (y / height))); };
    b.Cylinder({0, -0.05f, 0}, radius + 0.08f, radius + 0.04f, 0.2f, 12, skirt);
    for (int i = 0; i < courses; ++i) {
        const float y0 = height * static_cast<float>(i) / courses,
                    y1 = height * static_cast<float>(i + 1) / courses;
        b.Cylinder({0, y0, 0}, across(y0), std::max(across(y1), 0.18f), y1 - y0, 12,
                   i % 2 == 0 ? light : shade);
    }
    b.Box({0, 0.42f, 1.4f}, {0.95f, 0.84f, 0.7f}, shade);
    b.Box({0, 0.36f, 1.76f}, {0.62f, 0.66f, 0.04f}, door);
    return b.Build();
}

std::shared_ptr<Engine::Mesh> Snowman() {
    MeshBuilder b("Snowman");
    b.Ball({0, 0.55f, 0}, {0.6f, 0.55f, 0.6f}, 8, 5, kSnow);
    b.Ball({0, 1.35f, 0}, {0.42f, 0.4f, 0.42f}, 8, 5, kSnow);
    b.Ball({0, 1.95f, 0}, {0.3f, 0.3f, 0.3f}, 7, 4, kSnow);
    b.Cylinder({0, 1.95f, 0.25f}, 0.07f, 0.0f, 0.3f, 5, kCarrot);
    b.Box({-0.1f, 2.05f, 0.27f}, {0.06f, 0.06f, 0.04f}, kCoal);
    b.Box({0.1f, 2.05f, 0.27f}, {0.06f, 0.06f, 0.04f}, kCoal);
    b.Cylinder({0, 2.2f, 0}, 0.25f, 0.25f, 0.06f, 8, kCoal);
    b.Cylinder({0, 2.25f, 0}, 0.17f, 0.17f, 0.3f, 8, kCoal);
    // A red scarf with a loose end, twig arms and coal buttons.
    b.Cylinder({0, 1.66f, 0}, 0.34f, 0.3f, 0.12f, 8, kScarf);
    b.Box({0.18f, 1.5f, 0.3f}, {0.14f, 0.3f, 0.05f}, kScarf, 15);
    b.Box({-0.62f, 1.45f, 0}, {0.5f, 0.05f, 0.05f}, kWood, 0);
    b.Box({0.62f, 1.5f, 0}, {0.5f, 0.05f, 0.05f}, kWood, 0);
    b.Box({0, 1.3f, 0.4f}, {0.07f, 0.07f, 0.04f}, kCoal);
    b.Box({0, 1.12f, 0.38f}, {0.07f, 0.07f, 0.04f}, kCoal);
    return b.Build();
}

namespace {
// Body, belly, head, beak and feet, shared by the standing and the walking penguin.
void AddPenguinBody(MeshBuilder& b) {
    b.Ball({0, 0.45f, 0}, {0.35f, 0.45f, 0.3f}, 8, 5, kCoal);
    b.Ball({0, 0.42f, 0.1f}, {0.26f, 0.36f, 0.22f}, 8, 5, kWhite);
    b.Ball({0, 0.98f, 0}, {0.24f, 0.22f, 0.22f}, 7, 4, kCoal);
    b.Cylinder({0, 0.95f, 0.2f}, 0.06f, 0.0f, 0.16f, 4, kBeak);
    b.Box({-0.12f, 0.03f, 0.12f}, {0.14f, 0.06f, 0.2f}, kBeak);
    b.Box({0.12f, 0.03f, 0.12f}, {0.14f, 0.06f, 0.2f}, kBeak);
}
} // namespace

std::shared_ptr<Engine::Mesh> Penguin() {
    MeshBuilder b("Penguin");
    AddPenguinBody(b);
    b.Box({-0.36f, 0.5f, 0}, {0.06f, 0.4f, 0.16f}, kCoal);
    b.Box({0.36f, 0.5f, 0}, {0.06f, 0.4f, 0.16f}, kCoal);
    return b.Build();
}

// The penguin in a red knitted hat with a white bobble, so that the one that walks reads apart.
std::shared_ptr<Engine::Mesh> WaddlingPenguin() {
    MeshBuilder b("WaddlingPenguin");
    AddPenguinBody(b);
    b.Cylinder({0, 1.1f, 0}, 0.2f, 0.08f, 0.22f, 8, kScarf);
    b.Ball({0, 1.36f, 0}, {0.08f, 0.08f, 0.08f}, 6, 3, kWhite);
    b.Cylinder({0, 0.74f, 0}, 0.27f, 0.25f, 0.08f, 8, kScarf);
    // Flippers held out for balance.
    b.Box({-0.4f, 0.55f, 0}, {0.06f, 0.36f, 0.16f}, kCoal, -35);
    b.Box({0.4f, 0.55f, 0}, {0.06f, 0.36f, 0.16f}, kCoal, 35);
    return b.Build();
}

// A low bank of snow across the way, wider than it is deep, with a shaded windward side.
std::shared_ptr<Engine::Mesh> Snowdrift() {
    MeshBuilder b("Snowdrift");
    b.Ball({0, 0.05f, 0}, {1.3f, 0.45f, 0.8f}, 10, 4, kSnow);
    b.Ball({-0.7f, 0.02f, 0.15f}, {0.7f, 0.3f, 0.55f}, 8, 4, kSnow);
    b.Ball({0.75f, 0.02f, -0.1f}, {0.65f, 0.32f, 0.5f}, 8, 4, kSnow);
    b.Ball({0.1f, 0.0f, -0.45f}, {1.1f, 0.28f, 0.4f}, 8, 3, kSnowShade);
    return b.Build();
}

std::shared_ptr<Engine::Mesh> OpenWater() {
    MeshBuilder b("OpenWater");
    // A ragged oval of dark water inside a pale rim of broken ice, with two chunks afloat.
    std::vector<Vector2> water, rim;
    constexpr int corners = 14;
    for (int i = 0; i < corners; ++i) {
        const float a = 2 * Engine::Mathf::PI * static_cast<float>(i) / corners;
        const float wobble = 0.9f + 0.1f * std::sin(static_cast<float>(i) * 2.7f);
        const Vector2 direction(std::cos(a) * 1.6f, std::sin(a) * 1.8f);
        water.push_back(direction * wobble);
        rim.push_back(direction * (wobble + 0.12f));
    }
    b.Slab(rim, 0.015f, 0.015f, kIceEdge, kIceEdge);
    b.Slab(water, 0.03f, 0.015f, kHoleWater, kHoleWater);
    b.Slab({{-0.35f, -0.2f}, {0.2f, -0.35f}, {0.4f, 0.1f}, {-0.1f, 0.35f}}, 0.06f, 0.05f, kIceTop, kIceEdge);
    b.Slab({{0.6f, 0.7f}, {0.9f, 0.6f}, {0.95f, 0.9f}, {0.7f, 1.0f}}, 0.06f, 0.05f, kIceTop, kIceEdge);
    return b.Build();
}

std::shared_ptr<Engine::Mesh> Coin() {
    MeshBuilder b("Coin");
    b.Disc({0, 0, 0}, 0.4f, 0.1f, 10, kGold);
    b.Disc({0, 0, 0}, 0.26f, 0.13f, 10, kGoldDark);
    return b.Build();
}

std::shared_ptr<Engine::Mesh> Key() {
    MeshBuilder b("Key");
    b.Disc({0, 0.35f, 0}, 0.22f, 0.08f, 8, kKey);
    b.Box({0, -0.1f, 0}, {0.08f, 0.7f, 0.08f}, kKey);
    b.Box({0, -0.35f, 0.09f}, {0.08f, 0.08f, 0.14f}, kKey);
    b.Box({0, -0.2f, 0.07f}, {0.08f, 0.08f, 0.1f}, kKey);
    return b.Build();
}

std::shared_ptr<Engine::Mesh> ArrivalMarker() {
    MeshBuilder b("ArrivalMarker");
    // A pin pointing down at the zone: a cone tip under a short shaft with a white collar.
    b.Cylinder({0, 0, 0}, 0.0f, 0.42f, 0.6f, 6, kGreen);
    b.Cylinder({0, 0.6f, 0}, 0.46f, 0.46f, 0.08f, 6, kWhite);
    b.Cylinder({0, 0.68f, 0}, 0.2f, 0.2f, 0.5f, 6, kGreen);
    return b.Build();
}

std::shared_ptr<Engine::Mesh> ArrivalPad(float width, float length) {
    MeshBuilder b("ArrivalPad");
    const int stripes = std::max(2, static_cast<int>(length / 1.5f));
    const float step = length / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i) {
        const Color c = i % 2 == 0 ? kGreen : kWhite;
        b.Box({0, 0.02f, step * (static_cast<float>(i) + 0.5f)}, {width, 0.04f, step}, c);
    }
    return b.Build();
}

std::shared_ptr<Engine::Mesh> IceGroundPiece(float width, float length) {
    MeshBuilder b("IceGround");
    const float h = width * 0.5f;
    b.Slab({{-h, 0}, {h, 0}, {h, length}, {-h, length}}, 0, 0.4f, kIceTop, kIceEdge);
    // A few cracks in a slightly darker tone break up the flat top.
    const Color crack = Color::FromHex(0xc4e2f4);
    b.Box({-h * 0.4f, 0.005f, length * 0.3f}, {0.08f, 0.01f, length * 0.35f}, crack, 20);
    b.Box({h * 0.35f, 0.005f, length * 0.7f}, {0.08f, 0.01f, length * 0.3f}, crack, -25);
    return b.Build();
}

std::shared_ptr<Engine::Mesh> Floe(float size, unsigned variant) {
    MeshBuilder b("Floe");
    std::vector<Vector2> outline;
    const int corners = 6 + static_cast<int>(variant % 3);
    for (int i = 0; i < corners; ++i) {
        // A fixed wobble per corner keeps floes ragged without a random draw.
        const float wobble = 0.75f + 0.25f * std::sin(static_cast<float>(variant * 7 + i * 3));
        const float a = 2 * Engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(corners);
        outline.push_back(Vector2(std::cos(a), std::sin(a)) * (size * 0.5f * wobble));
    }
    b.Slab(outline, 0, 0.35f, kIceTop, kIceEdge);
    return b.Build();
}

std::shared_ptr<Engine::Mesh> IceHole(float radius) {
    MeshBuilder b("IceHole");
    std::vector<Vector2> outline;
    constexpr int corners = 11;
    for (int i = 0; i < corners; ++i) {
        const float wobble = 0.8f + 0.2f * std::sin(static_cast<float>(i) * 2.3f);
        const float a = 2 * Engine::Mathf::PI * static_cast<float>(i) / corners;
        outline.push_back(Vector2(std::cos(a), std::sin(a)) * (radius * wobble));
    }
    b.Slab(outline, 0.03f, 0.03f, kHoleWater, kHoleWater);
    return b.Build();
}

std::shared_ptr<Engine::Mesh> Water(float size) {
    MeshBuilder b("Water");
    const float h = size * 0.5f;
    b.Quad({-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, kWater);
    return b.Build();
}

// The depth under the surface, both faces dark: whatever looks down through a hole finds deep water.
std::shared_ptr<Engine::Mesh> DeepWater(float size) {
    MeshBuilder b("DeepWater");
    const float h = size * 0.5f;
    b.Quad({-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, kHoleWater);
    b.Quad({-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}, kHoleWater);
    return b.Build();
}

// The slingshot shows the arrow at 0.15 of its size and stretches its aim along z by the pull, so the
// arrow is authored large and starts well ahead of its origin, clear of the car's nose.
std::shared_ptr<Engine::Mesh> AimArrow() {
    MeshBuilder b("AimArrow");
    const float y = 0.4f, shaft = 1.3f, head = 3.6f;
    b.Quad({-shaft, y, 10}, {-shaft, y, 20}, {shaft, y, 20}, {shaft, y, 10}, kArrow);
    b.Triangle({-head, y, 20}, {0, y, 28}, {head, y, 20}, kArrow);
    // A darker rim under the arrow keeps it readable on white ice.
    const float rim = 0.5f, ry = 0.05f;
    b.Quad({-shaft - rim, ry, 9.5f}, {-shaft - rim, ry, 20}, {shaft + rim, ry, 20}, {shaft + rim, ry, 9.5f},
           kArrowRim);
    b.Triangle({-head - rim * 2, ry, 19.5f}, {0, ry, 29.2f}, {head + rim * 2, ry, 19.5f}, kArrowRim);
    return b.Build();
}

// Dashes from z = 0 to z = 1, stretched to where the pull would stop the car; each has a dark rim so it
// reads on white ice as on dark.
std::shared_ptr<Engine::Mesh> AimPath() {
    MeshBuilder b("AimPath");
    constexpr int dashes = 24;
    const float w = 0.3f, rim = 0.1f, y = 0.02f, ry = 0.01f;
    for (int i = 0; i < dashes; ++i) {
        const float z0 = static_cast<float>(i) / dashes;
        const float z1 = z0 + 0.55f / dashes;
        b.Quad({-w, y, z0}, {-w, y, z1}, {w, y, z1}, {w, y, z0}, kWhite);
        b.Quad({-w - rim, ry, z0}, {-w - rim, ry, z1}, {w + rim, ry, z1}, {w + rim, ry, z0}, kPathRim);
    }
    return b.Build();
}

// Where the car would come to rest: a broad ring on the ice with a dark outline and a small pennant standing
// in it. White, so the renderer's colour says whether the stop is in the arrival zone.
std::shared_ptr<Engine::Mesh> StopMarker() {
    MeshBuilder b("StopMarker");
    constexpr int sides = 20;
    const auto ring = [&](float inner, float outer, float y, const Color& colour) {
        for (int i = 0; i < sides; ++i) {
            const float a0 = 2 * Engine::Mathf::PI * static_cast<float>(i) / sides;
            const float a1 = 2 * Engine::Mathf::PI * static_cast<float>(i + 1) / sides;
            const Vector3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
            const Vector3 up(0, y, 0);
            b.Quad(d0 * inner + up, d0 * outer + up, d1 * outer + up, d1 * inner + up, colour);
        }
    };
    ring(1.0f, 1.6f, 0.04f, kWhite);
    ring(0.85f, 1.8f, 0.02f, kPathRim);
    b.Box({0, 0.6f, 0}, {0.08f, 1.2f, 0.08f}, kPathRim);
    b.Triangle({0, 1.2f, 0}, {0.6f, 1.0f, 0}, {0, 0.8f, 0}, kWhite);
    b.Triangle({0, 0.8f, 0}, {0.6f, 1.0f, 0}, {0, 1.2f, 0}, kWhite);
    return b.Build();
}

std::shared_ptr<Engine::Mesh> IceShard() {
    MeshBuilder b("IceShard");
    b.Cylinder({0, -0.1f, 0}, 0.12f, 0.0f, 0.3f, 3, kIce);
    return b.Build();
}

std::shared_ptr<Engine::Mesh> UpgraderButton() {
    MeshBuilder b("Upgrader");
    b.Cylinder({0, 0, 0}, 0.55f, 0.55f, 0.12f, 10, kGold);
    b.Box({0, 0.2f, 0}, {0.5f, 0.12f, 0.12f}, kWhite);
    b.Box({0, 0.2f, 0}, {0.12f, 0.12f, 0.5f}, kWhite);
    return b.Build();
}

} // namespace Kestro::Content::Models
