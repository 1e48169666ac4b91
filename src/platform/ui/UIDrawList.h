#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Engine {

class Graphic;
class Texture;

struct UIVertex {
    Vector2 position; // screen pixels from the bottom left
    Vector2 uv;
    Color color; // group alpha already applied
    // Added to the tinted texture's colour: what dims drawn once, under it, stand for above it.
    Vector3 lift{0};
};

// Bottom-left, top-left, top-right, bottom-right: triangles (0, 1, 2) and (2, 3, 0). Fills may repeat a
// vertex to make a triangle.
struct UIQuad {
    std::array<UIVertex, 4> vertices;
    bool solid = false; // samples only opaque white texels: it draws as its colour alone

    bool fullAlpha() const {
        for (const UIVertex& corner : vertices)
            if (corner.color.a < 1) return false;
        return true;
    }
    // A rectangle with its sides along the screen's.
    bool upright() const {
        const auto& v = vertices;
        return v[0].position.x == v[1].position.x && v[2].position.x == v[3].position.x &&
               v[0].position.y == v[3].position.y && v[1].position.y == v[2].position.y;
    }
};

// The quads of one graphic, in drawing order; batching by texture and clip is the renderer's.
struct UIDrawCommand {
    const Graphic* graphic = nullptr;
    const Texture* texture = nullptr; // null draws plain colour
    Rect clip;                        // screen pixels, meaningful when `clipped`
    bool clipped = false;
    int sortOrder = 0; // of the canvas
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
};

struct UIDrawList {
    std::vector<UIQuad> quads;
    std::vector<UIDrawCommand> commands;
    void Clear() {
        quads.clear();
        commands.clear();
    }
};

} // namespace Engine
