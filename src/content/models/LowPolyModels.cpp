#include "content/models/LowPolyModels.h"

#include "content/models/MeshBuilder.h"

#include <cmath>

namespace Kestro::Content::Models {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

namespace {
const Color kCarRed = Color::FromHex(0xe8463a);
const Color kCarDark = Color::FromHex(0x9c2a22);
const Color kGlass = Color::FromHex(0x8fd3ff);
const Color kTyre = Color::FromHex(0x2b2b30);
const Color kRim = Color::FromHex(0xd9d9de);
const Color kWood = Color::FromHex(0x9a6434);
const Color kWoodDark = Color::FromHex(0x6e4424);
const Color kLeather = Color::FromHex(0x5a3a22);
const Color kSnow = Color::FromHex(0xf4f8ff);
const Color kSnowShade = Color::FromHex(0xcfe0f2);
const Color kIce = Color::FromHex(0xbfe6fb);
const Color kIceSide = Color::FromHex(0x7cc3ea);
const Color kWater = Color::FromHex(0x1f6fb2);
const Color kCarrot = Color::FromHex(0xff8a1e);
const Color kCoal = Color::FromHex(0x26262b);
const Color kGold = Color::FromHex(0xffc928);
const Color kGoldDark = Color::FromHex(0xd9981a);
const Color kKey = Color::FromHex(0xffd84a);
const Color kGreen = Color::FromHex(0x3ed67a);
const Color kWhite = Color::White();
const Color kBeak = Color::FromHex(0xffa31a);
} // namespace

std::shared_ptr<Engine::Mesh> CarBody() {
    using D = CarDimensions;
    MeshBuilder b("CarBody");
    b.Box({0, 0, 0}, {D::width, D::bodyHeight, D::length}, kCarRed);
    b.Box({0, D::bodyHeight * 0.5f + 0.2f, -0.15f}, {D::width * 0.8f, 0.4f, D::length * 0.5f}, kGlass);
    b.Box({0, D::bodyHeight * 0.5f + 0.42f, -0.15f}, {D::width * 0.82f, 0.06f, D::length * 0.52f}, kCarRed);
    b.Box({0, -D::bodyHeight * 0.35f, D::length * 0.5f}, {D::width * 0.9f, 0.18f, 0.12f}, kCarDark);
    b.Box({0, -D::bodyHeight * 0.35f, -D::length * 0.5f}, {D::width * 0.9f, 0.18f, 0.12f}, kCarDark);
    b.Box({-0.38f, 0.05f, D::length * 0.5f + 0.01f}, {0.22f, 0.12f, 0.04f}, kGold);
    b.Box({0.38f, 0.05f, D::length * 0.5f + 0.01f}, {0.22f, 0.12f, 0.04f}, kGold);
    return b.Build();
}

std::shared_ptr<Engine::Mesh> Wheel() {
    using D = CarDimensions;
    MeshBuilder b("Wheel");
    b.Disc({0, 0, 0}, D::wheelRadius, D::wheelWidth, 10, kTyre);
    b.Disc({0, 0, 0}, D::wheelRadius * 0.55f, D::wheelWidth + 0.04f, 6, kRim);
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

std::shared_ptr<Engine::Mesh> Igloo() {
    MeshBuilder b("Igloo");
    b.Ball({0, 0, 0}, {1.5f, 1.3f, 1.5f}, 9, 6, kSnow);
    b.Box({0, 0.35f, 1.35f}, {0.9f, 0.8f, 0.6f}, kSnowShade);
    b.Box({0, 0.3f, 1.66f}, {0.55f, 0.6f, 0.04f}, Color::FromHex(0x3a5878));
    b.Box({0, -0.4f, 0}, {3.2f, 0.8f, 3.2f}, kSnowShade);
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
    return b.Build();
}

std::shared_ptr<Engine::Mesh> Penguin() {
    MeshBuilder b("Penguin");
    b.Ball({0, 0.45f, 0}, {0.35f, 0.45f, 0.3f}, 8, 5, kCoal);
    b.Ball({0, 0.42f, 0.1f}, {0.26f, 0.36f, 0.22f}, 8, 5, kWhite);
    b.Ball({0, 0.98f, 0}, {0.24f, 0.22f, 0.22f}, 7, 4, kCoal);
    b.Cylinder({0, 0.95f, 0.2f}, 0.06f, 0.0f, 0.16f, 4, kBeak);
    b.Box({-0.12f, 0.03f, 0.12f}, {0.14f, 0.06f, 0.2f}, kBeak);
    b.Box({0.12f, 0.03f, 0.12f}, {0.14f, 0.06f, 0.2f}, kBeak);
    b.Box({-0.36f, 0.5f, 0}, {0.06f, 0.4f, 0.16f}, kCoal);
    b.Box({0.36f, 0.5f, 0}, {0.06f, 0.4f, 0.16f}, kCoal);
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
    b.Cylinder({0, 0, 0}, 0.0f, 0.6f, 0.9f, 4, kGreen);
    b.Box({0, 1.2f, 0}, {0.45f, 0.6f, 0.45f}, kGreen);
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
    b.Slab({{-h, 0}, {h, 0}, {h, length}, {-h, length}}, 0, 0.4f, kIce, kIceSide);
    // A few cracks in a slightly darker tone break up the flat top.
    const Color crack = Color::FromHex(0xa8d9f5);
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
    b.Slab(outline, 0, 0.35f, kIce, kIceSide);
    return b.Build();
}

std::shared_ptr<Engine::Mesh> Water(float size) {
    MeshBuilder b("Water");
    const float h = size * 0.5f;
    b.Quad({-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, kWater);
    return b.Build();
}

std::shared_ptr<Engine::Mesh> AimArrow() {
    MeshBuilder b("AimArrow");
    b.Triangle({-0.5f, 0.02f, 0.6f}, {0, 0.02f, 1.0f}, {0.5f, 0.02f, 0.6f}, kWhite);
    b.Quad({-0.18f, 0.02f, 0}, {-0.18f, 0.02f, 0.6f}, {0.18f, 0.02f, 0.6f}, {0.18f, 0.02f, 0}, kWhite);
    return b.Build();
}

std::shared_ptr<Engine::Mesh> AimPath() {
    MeshBuilder b("AimPath");
    b.Quad({-0.6f, 0.01f, 0}, {-0.6f, 0.01f, 1}, {0.6f, 0.01f, 1}, {0.6f, 0.01f, 0}, kWhite);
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
