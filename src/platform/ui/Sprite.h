#pragma once

#include "platform/core/Math.h"
#include "platform/render/Texture.h"
#include "platform/ui/Rect.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {

// A named region of a texture. Texture rows count from the bottom, like texture coordinates.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect pixelRect;             // in texture pixels
    Vector4 border{0, 0, 0, 0}; // left, bottom, right, top in pixels, kept whole when sliced
    Vector2 pivot{0.5f, 0.5f};

    Vector2 size() const { return pixelRect.size(); }
    Vector2 uvMin() const;
    Vector2 uvMax() const;
    // Texture coordinate of a point given as a fraction of the region.
    Vector2 UvAt(Vector2 fraction) const;
    // Every texel of the region opaque white, so that it draws as its tint alone; and the same of the
    // middle inside the borders with one texel around it, which filtering reads. Worked out from the
    // texture when first asked once it is painted (a sprite is painted once); false before.
    bool solidWhite() const { return solidity().whole; }
    bool solidWhiteMiddle() const { return solidity().middle; }

private:
    struct Solidity {
        bool whole = false, middle = false;
    };
    const Solidity& solidity() const;
    mutable std::optional<Solidity> m_solidity;
};

} // namespace Engine
