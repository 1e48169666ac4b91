#include "platform/ui/StackedDims.h"

#include "platform/ui/Graphic.h"

#include <algorithm>

namespace Engine::StackedDims {

namespace {
// What the dims above a point do to the colour c drawn there: lift + keep * c.
struct DimEffect {
    Vector3 lift{0};
    float keep = 1;

    // This effect with a dim of colour `dim` under it, so applied first.
    DimEffect Under(const Color& dim) const {
        return {lift + keep * dim.a * Vector3(dim.r, dim.g, dim.b), keep * (1 - dim.a)};
    }
    void ApplyTo(UIVertex& corner) const {
        corner.lift = lift + keep * corner.lift;
        corner.color.r *= keep;
        corner.color.g *= keep;
        corner.color.b *= keep;
    }
};

// The lowest dim at or after `firstQuad` when at least one more lies over it; else the quad count.
std::uint32_t LowestOfAStack(const UIDrawList& list, std::uint32_t firstQuad, int width, int height) {
    std::uint32_t lowest = static_cast<std::uint32_t>(list.quads.size());
    for (const UIDrawCommand& command : list.commands)
        for (std::uint32_t q = std::max(command.firstQuad, firstQuad);
             q < command.firstQuad + command.quadCount; ++q) {
            if (!IsDim(list.quads[q], command, width, height)) continue;
            if (lowest < list.quads.size()) return lowest;
            lowest = q;
        }
    return static_cast<std::uint32_t>(list.quads.size());
}
} // namespace

bool IsDim(const UIQuad& quad, const UIDrawCommand& command, int screenWidth, int screenHeight) {
    if (command.clipped || !command.graphic || !command.graphic->drawsPlainColour() || !quad.upright())
        return false;
    const auto& v = quad.vertices;
    const Color& colour = v[0].color;
    if (!(colour.a > 0 && colour.a < 1)) return false;
    for (const UIVertex& corner : v)
        if (corner.color != colour || corner.lift != Vector3(0)) return false;
    constexpr float kSlack = 0.25f; // of a pixel: every pixel centre is still inside
    const auto [left, right] = std::minmax(v[0].position.x, v[2].position.x);
    const auto [bottom, top] = std::minmax(v[0].position.y, v[2].position.y);
    return left <= kSlack && bottom <= kSlack && right >= screenWidth - kSlack &&
           top >= screenHeight - kSlack;
}

void Merge(UIDrawList& list, std::uint32_t firstQuad, int screenWidth, int screenHeight) {
    const std::uint32_t lowest = LowestOfAStack(list, firstQuad, screenWidth, screenHeight);
    if (lowest >= list.quads.size()) return;
    // From the top down to the lowest dim, so that each quad learns what the dims above it do.
    DimEffect above;
    for (auto command = list.commands.rbegin(); command != list.commands.rend(); ++command)
        for (std::uint32_t q = command->firstQuad + command->quadCount; q-- > command->firstQuad;) {
            if (q <= lowest) break;
            UIQuad& quad = list.quads[q];
            if (IsDim(quad, *command, screenWidth, screenHeight)) {
                above = above.Under(quad.vertices[0].color);
                for (UIVertex& corner : quad.vertices)
                    corner.color.a = 0;
            } else {
                for (UIVertex& corner : quad.vertices)
                    above.ApplyTo(corner);
            }
        }
    const DimEffect all = above.Under(list.quads[lowest].vertices[0].color);
    const float alpha = 1 - all.keep;
    const Color merged(all.lift.x / alpha, all.lift.y / alpha, all.lift.z / alpha, alpha);
    for (UIVertex& corner : list.quads[lowest].vertices)
        corner.color = merged;
}

} // namespace Engine::StackedDims
