/*
 * Turns pixel regions into texture coordinates by dividing by the texture's size; without a
 * texture the size counts as 1 x 1 and pixel values pass through.
 */
#include "platform/ui/Sprite.h"

namespace Engine {

namespace {
Vector2 TextureSize(const Sprite& sprite) {
    return sprite.texture ? Vector2(sprite.texture->width(), sprite.texture->height()) : Vector2(1, 1);
}
} // namespace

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
