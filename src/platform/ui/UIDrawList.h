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
};

// Bottom-left, top-left, top-right, bottom-right: triangles (0, 1, 2) and (2, 3, 0). Fills may repeat a
// vertex to make a triangle.
struct UIQuad {
    std::array<UIVertex, 4> vertices;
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
