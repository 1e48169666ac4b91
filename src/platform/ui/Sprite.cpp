/*
 * Turns a sprite's pixel region into texture coordinates, and scans its texels once to tell
 * whether the whole region or its middle is opaque white, keeping the answer in the sprite so that
 * later changes to its region or borders do not alter it.
 */
#include "platform/ui/Sprite.h"

#include <algorithm>

namespace Engine {

namespace {
Vector2 TextureSize(const Sprite& sprite) {
    return sprite.texture ? Vector2(sprite.texture->width(), sprite.texture->height()) : Vector2(1, 1);
}

bool SolidWhite(const Texture& texture, int x0, int y0, int x1, int y1) {
    // An empty region would pass the loop untested, so it is refused here.
    if (x0 >= x1 || y0 >= y1) return false;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (texture.GetPixel(x, y) != Color::White()) return false;
    return true;
}
} // namespace

const Sprite::Solidity& Sprite::solidity() const {
    static const Solidity kNotYet;
    if (m_solidity) return *m_solidity;
    // Not worth waiting for a texture still being painted: until it is, the sprite draws as textured.
    if (texture && !texture->painted()) return kNotYet;
    // Stored before the texture check, so a sprite without a texture keeps false for both.
    m_solidity.emplace();
    if (!texture) return *m_solidity;
    const int x0 = static_cast<int>(pixelRect.x), y0 = static_cast<int>(pixelRect.y);
    const int x1 = static_cast<int>(pixelRect.x + pixelRect.width),
              y1 = static_cast<int>(pixelRect.y + pixelRect.height);
    m_solidity->whole = SolidWhite(*texture, x0, y0, x1, y1);
    // With x from 10 to 30 and side borders of 4, columns 13 to 26 are tested: the middle, 14 to
    // 25, and one more on each side.
    m_solidity->middle =
        m_solidity->whole || SolidWhite(*texture, std::max(x0, x0 + static_cast<int>(border.x) - 1),
                                        std::max(y0, y0 + static_cast<int>(border.y) - 1),
                                        std::min(x1, x1 - static_cast<int>(border.z) + 1),
                                        std::min(y1, y1 - static_cast<int>(border.w) + 1));
    return *m_solidity;
}

Vector2 Sprite::uvMin() const {
    return pixelRect.min() / TextureSize(*this);
}
Vector2 Sprite::uvMax() const {
    return pixelRect.max() / TextureSize(*this);
}
Vector2 Sprite::UvAt(Vector2 fraction) const {
    return uvMin() + (uvMax() - uvMin()) * fraction;
}

} // namespace Engine
