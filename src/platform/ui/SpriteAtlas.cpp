#include "platform/ui/SpriteAtlas.h"

#include "platform/core/BackgroundJobs.h"
#include "platform/core/Log.h"

namespace Engine {

namespace {

// Copies the edge texels one texel outwards, so filtering at a sprite's edge never reads a neighbour.
void Extrude(Texture& t, int x, int y, int w, int h) {
    for (int i = 0; i < w; ++i) {
        t.SetPixel(x + i, y - 1, t.GetPixel(x + i, y));
        t.SetPixel(x + i, y + h, t.GetPixel(x + i, y + h - 1));
    }
    for (int j = -1; j <= h; ++j) {
        t.SetPixel(x - 1, y + j, t.GetPixel(x, y + j));
        t.SetPixel(x + w, y + j, t.GetPixel(x + w - 1, y + j));
    }
}

// The sprite with its one-texel frame, painted on a texture of its own.
std::shared_ptr<const Texture> PaintFramed(const SpriteAtlas::Painter& paint, int w, int h) {
    auto framed = std::make_shared<Texture>("sprite", w + 2, h + 2);
    framed->Fill(Color::White().WithAlpha(0));
    paint(*framed, 1, 1, w, h);
    Extrude(*framed, 1, 1, w, h);
    return framed;
}

} // namespace

SpriteAtlas::SpriteAtlas(std::string name, int width, int height)
    : m_texture(std::make_shared<Texture>(std::move(name), width, height)), m_packer(width, height, 2) {
    m_texture->Fill(Color::White().WithAlpha(0));
}

std::shared_ptr<const Sprite> SpriteAtlas::Add(const std::string& name, int width, int height,
                                               const Painter& paint, Vector4 border, Vector2 pivot) {
    if (m_sprites.count(name)) {
        Log::Error("SpriteAtlas ", m_texture->name(), ": sprite '", name, "' already exists");
        return nullptr;
    }
    int x = 0, y = 0;
    if (width <= 0 || height <= 0 || !m_packer.Pack(width + 2, height + 2, x, y)) {
        Log::Error("SpriteAtlas ", m_texture->name(), ": no room for '", name, "' (", width, "x", height,
                   ")");
        return nullptr;
    }
    // Painted off the frame; the texture writes it in when its pixels are first used.
    m_texture->PaintLater(
        x, y, BackgroundJobs::Run([paint, width, height] { return PaintFramed(paint, width, height); }));
    m_texture->MarkChanged();
    ++x;
    ++y;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->texture = m_texture;
    sprite->pixelRect = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                         static_cast<float>(height)};
    sprite->border = border;
    sprite->pivot = pivot;
    m_sprites.emplace(name, sprite);
    return sprite;
}

std::shared_ptr<const Sprite> SpriteAtlas::Get(std::string_view name) const {
    auto it = m_sprites.find(name);
    return it == m_sprites.end() ? nullptr : it->second;
}

} // namespace Engine
