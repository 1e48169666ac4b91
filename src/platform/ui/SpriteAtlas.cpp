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
    : m_name(std::move(name)), m_width(width), m_height(height) {
    AddPage();
}

// The first page with room for the region, a new one when all are full; null when none can hold it.
SpriteAtlas::Page* SpriteAtlas::PageWithRoomFor(int width, int height) {
    if (width > m_width || height > m_height) return nullptr;
    for (Page& page : m_pages) {
        ShelfPacker trial = page.packer;
        int x = 0, y = 0;
        if (trial.Pack(width, height, x, y)) return &page;
    }
    if (m_pages.size() >= kMaxPages) return nullptr;
    AddPage();
    return &m_pages.back();
}

void SpriteAtlas::AddPage() {
    const std::string name = m_pages.empty() ? m_name : m_name + "#" + std::to_string(m_pages.size() + 1);
    Page page{std::make_shared<Texture>(name, m_width, m_height), ShelfPacker(m_width, m_height, 2)};
    page.texture->Fill(Color::White().WithAlpha(0));
    m_pages.push_back(std::move(page));
}

std::shared_ptr<const Sprite> SpriteAtlas::Add(const std::string& name, int width, int height,
                                               const Painter& paint, Vector4 border, Vector2 pivot) {
    if (m_sprites.count(name)) {
        Log::Error("SpriteAtlas ", m_name, ": sprite '", name, "' already exists");
        return nullptr;
    }
    Page* page = width > 0 && height > 0 ? PageWithRoomFor(width + 2, height + 2) : nullptr;
    int x = 0, y = 0;
    if (!page || !page->packer.Pack(width + 2, height + 2, x, y)) {
        Log::Error("SpriteAtlas ", m_name, ": no room for '", name, "' (", width, "x", height, ")");
        return nullptr;
    }
    Texture& texture = *page->texture;
    // Painted off the frame; the texture writes it in when its pixels are first used.
    texture.PaintLater(
        x, y, BackgroundJobs::Run([paint, width, height] { return PaintFramed(paint, width, height); }));
    texture.MarkChanged();
    ++x;
    ++y;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->texture = page->texture;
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
