/*
 * Builds the particle stream behind a car from an effect and a colour. LookOf turns the effect
 * into a TrailLook, AddParticles copies that into a particle system, and BuildTrailEffect hangs
 * the system on a child of the object it returns. Particle shapes are distance functions that
 * PuffTexture samples into a white picture once and then shares between trails, so the colour has
 * to come from the gradient over each particle's life.
 */
#include "content/look/TrailEffects.h"

#include "content/art/LayeredArt.h"
#include "core/GameLayers.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace Kestro::Content {

using Engine::Color;
using Engine::Vector2;

namespace {

enum class Puff { Soft, Sparkle, Heart, Star, Ring, Flake };

constexpr int kPuffSide = 64;

// The shape takes a point in a square from -1 to 1 and returns its distance to the edge, negative
// inside. Sizes here are therefore fractions of half the picture, and staying below 1 leaves a
// clear margin.
Art::Shape PuffShape(Puff puff) {
    using namespace Art;
    switch (puff) {
    case Puff::Sparkle:
        return Star({0, 0}, 0.92f, 0.22f, 4);
    case Puff::Star:
        return Star({0, -0.05f}, 0.9f, 0.4f, 5);
    case Puff::Ring:
        return Ring({0, 0}, 0.78f, 0.1f);
    case Puff::Heart:
        return [](Vector2 p) {
            // Two lobes over a point, wide enough to read at a few pixels across.
            const Vector2 q(std::abs(p.x), p.y);
            const float lobe = glm::length(q - Vector2(0.38f, 0.3f)) - 0.42f;
            // A slanted edge, mirrored by the absolute x, that meets its twin at the bottom: at x
            // = 0 it crosses zero at y = -0.42 / 0.62, about -0.68.
            const float point = (q.x * 0.78f + (-q.y) * 0.62f) - 0.42f;
            return std::min(lobe, std::max(point, q.y - 0.45f));
        };
    case Puff::Flake:
        return [](Vector2 p) {
            float d = 1e9f;
            for (int i = 0; i < 3; ++i) {
                const float a = static_cast<float>(i) * Engine::Mathf::PI / 3.f;
                const Vector2 axis(std::cos(a), std::sin(a));
                // The distance to a line through the centre, less half a bar's width. The smallest
                // of the three joins bars at 0, 60 and 120 degrees into six arms.
                d = std::min(d, std::abs(glm::dot(p, Vector2(-axis.y, axis.x))) - 0.09f);
            }
            // The bars have no ends of their own; taking the larger distance cuts them off at
            // radius 0.9.
            return std::max(d, glm::length(p) - 0.9f);
        };
    case Puff::Soft:
        break;
    }
    return Circle({0, 0}, 0.9f);
}

// A white shape with smooth edges that the particles' colours tint; null draws the renderer's soft disc.
std::shared_ptr<Engine::Texture> PuffTexture(Puff puff) {
    static std::map<Puff, std::shared_ptr<Engine::Texture>> cache;
    if (puff == Puff::Soft) return nullptr;
    std::shared_ptr<Engine::Texture>& texture = cache[puff];
    if (texture) return texture;
    texture = std::make_shared<Engine::Texture>("Puff", kPuffSide, kPuffSide);
    const Art::Shape shape = PuffShape(puff);
    const float half = kPuffSide * 0.5f;
    for (int y = 0; y < kPuffSide; ++y)
        for (int x = 0; x < kPuffSide; ++x) {
            // Samples at pixel centres, so the picture is symmetric: column 0 gives -0.984 and
            // column 63 gives 0.984.
            const Vector2 unit((x + 0.5f - half) / half, (y + 0.5f - half) / half);
            // Multiplying by half turns the distance into pixels, and the edge fades over one
            // pixel. On the edge coverage is 0.5; half a pixel inside it is 1 and half a pixel
            // outside it is 0.
            const float coverage = std::clamp(0.5f - shape(unit) * half, 0.f, 1.f);
            texture->SetPixel(x, y, Color::White().WithAlpha(coverage));
        }
    return texture;
}

// What sets one trail apart from another.
struct TrailLook {
    Puff puff = Puff::Soft;
    float rate = 30;
    Vector2 lifetime{0.8f, 1.2f};
    Vector2 speed{1, 2};
    Vector2 size{0.4f, 0.6f};
    float gravity = 0;
    float spread = 0.3f; // radius of the cone's base
    float coneAngle = 20;
    // Each look keeps this above its rate times its longest lifetime, or the stream would run out
    // of particles and break up. Rainbow comes closest: 50 * 1.3 = 65 of its 80.
    int maxParticles = 80;
    // Over each particle's life: colours (with the item's own at 0) and size factors.
    std::vector<Engine::GradientColorKey> colours;
    Vector2 sizeFromTo{1, 1};
    bool twinkle = false; // size rises then falls
};

Engine::Gradient Fading(const std::vector<Engine::GradientColorKey>& colours) {
    Engine::Gradient gradient;
    // The second list is opacity and time: full until 0.6 of the life, half at 0.8 and gone at 1,
    // so particles never pop out of sight.
    gradient.SetKeys(colours, {{1, 0}, {1, 0.6f}, {0, 1}});
    return gradient;
}

TrailLook LookOf(TrailEffect effect, const Color& color) {
    const Color white = Color::White();
    TrailLook look;
    switch (effect) {
    case TrailEffect::None:
        break;
    case TrailEffect::SnowPuff:
        look.size = {0.45f, 0.75f};
        look.speed = {1, 2.5f};
        look.gravity = -0.02f;
        look.sizeFromTo = {1, 2.2f};
        break;
    case TrailEffect::Sparkles:
        // These lists fill TrailLook by position, so a field added or moved there shifts the
        // values in every case written this way. Fields left off the end, such as twinkle in most
        // cases, keep their defaults.
        look = {Puff::Sparkle, 36, {0.5f, 0.9f}, {1.5f, 3}, {0.4f, 0.65f}, 0, 0.4f, 35, 60, {}, {1, 1}, true};
        look.colours = {{white, 0}, {color, 0.4f}, {color, 1}};
        break;
    case TrailEffect::Rainbow:
        look = {Puff::Soft, 50, {1.1f, 1.3f}, {0.5f, 0.8f}, {0.55f, 0.65f}, 0, 0.15f, 8, 80, {}, {1, 1.3f}};
        // Colour follows age, so behind a moving car the newest particles are red and the oldest
        // violet. The item's own colour plays no part here.
        look.colours = {{Color::FromHex(0xff4d4d), 0},    {Color::FromHex(0xff9a1f), 0.2f},
                        {Color::FromHex(0xffe14d), 0.4f}, {Color::FromHex(0x3ed67a), 0.6f},
                        {Color::FromHex(0x3d8bff), 0.8f}, {Color::FromHex(0x9b5de5), 1}};
        break;
    case TrailEffect::FrostTrail:
        look = {Puff::Flake, 28, {0.9f, 1.4f}, {0.5f, 1.5f}, {0.4f, 0.65f}, 0.05f,
                0.45f,       30, 60,           {},           {1, 0.6f}};
        look.colours = {{white, 0}, {color, 0.3f}, {color, 1}};
        break;
    case TrailEffect::Hearts:
        look = {Puff::Heart, 14, {0.9f, 1.3f}, {1, 2}, {0.45f, 0.7f}, -0.15f,
                0.35f,       30, 40,           {},     {0.6f, 1.1f}};
        look.colours = {{color, 0}, {Color::Lerp(color, white, 0.4f), 1}};
        break;
    case TrailEffect::Stars:
        look = {Puff::Star, 16, {0.8f, 1.2f}, {1.5f, 3}, {0.45f, 0.7f}, 0.2f, 0.4f, 35, 40, {}, {1, 0.5f}};
        break;
    case TrailEffect::Flames:
        look = {Puff::Soft, 60, {0.35f, 0.6f}, {3, 5}, {0.5f, 0.7f}, -0.4f, 0.25f, 12, 60, {}, {1, 0.3f}};
        look.colours = {{Color::FromHex(0xfff4c2), 0},
                        {color, 0.25f},
                        {Color::FromHex(0xd62828), 0.7f},
                        {Color::FromHex(0x3a1f1f), 1}};
        break;
    case TrailEffect::Bubbles:
        look = {Puff::Ring, 14, {1.2f, 1.8f}, {0.5f, 1.2f}, {0.35f, 0.6f}, -0.08f,
                0.45f,      35, 40,           {},           {0.8f, 1.2f}};
        look.colours = {{Color::Lerp(color, white, 0.4f), 0}, {color, 1}};
        break;
    }
    // Looks that set no colours of their own, such as SnowPuff and Stars, wear the item's colour
    // for their whole life.
    if (look.colours.empty()) look.colours = {{color, 0}, {color, 1}};
    return look;
}

void AddParticles(Engine::GameObject& object, const TrailLook& look) {
    auto& particles = object.AddComponent<Engine::ParticleSystem>();
    particles.main.simulationSpace = Engine::SimulationSpace::World;
    particles.main.startLifetime = Engine::ParticleRange::Between(look.lifetime.x, look.lifetime.y);
    particles.main.startSpeed = Engine::ParticleRange::Between(look.speed.x, look.speed.y);
    particles.main.startSize = Engine::ParticleRange::Between(look.size.x, look.size.y);
    particles.main.gravityModifier = look.gravity;
    particles.main.maxParticles = look.maxParticles;
    particles.emission.rateOverTime = look.rate;
    particles.shape.shapeType = Engine::ParticleShapeType::Cone;
    particles.shape.radius = look.spread;
    particles.shape.angle = look.coneAngle;
    particles.colorOverLifetime.enabled = true;
    particles.colorOverLifetime.color = Fading(look.colours);
    particles.sizeOverLifetime.enabled = true;
    // A twinkle grows from nothing to full size at 0.3 of its life and shrinks back to nothing,
    // and sizeFromTo is then ignored. Other looks go straight from its x to its y.
    particles.sizeOverLifetime.size =
        look.twinkle ? Engine::AnimationCurve({{0, 0, 0, 0}, {0.3f, 1, 0, 0}, {1, 0, 0, 0}})
                     : Engine::AnimationCurve::Linear(0, look.sizeFromTo.x, 1, look.sizeFromTo.y);
    object.AddComponent<Engine::ParticleRenderer>().texture = PuffTexture(look.puff);
}

} // namespace

Engine::GameObject& BuildTrailEffect(TrailEffect effect, const Color& color) {
    Engine::GameObject& trail = Engine::GameObject::Create("Trail");
    trail.setLayer(Layers::Effects);
    if (effect == TrailEffect::None) return trail;
    // The cone opens along +z: turned about, it streams out of the back.
    Engine::GameObject& stream = Engine::GameObject::Create("TrailParticles", &trail.transform());
    stream.setLayer(Layers::Effects);
    // The turn sits on the child, so a caller can set the returned object's rotation without
    // undoing it.
    stream.transform().setLocalEulerAngles({0, 180, 0});
    AddParticles(stream, LookOf(effect, color));
    return trail;
}

} // namespace Kestro::Content
