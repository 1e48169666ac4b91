#pragma once

#include "platform/ui/ShelfPacker.h"
#include "platform/ui/Sprite.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Textures of one size (pages) holding many generated sprites, each a named region painted once, on a
// worker thread: a painter must own what it draws from (capture by value). A page is added when the
// sprites fill the ones there are.
class SpriteAtlas {
public:
    // Paints a w x h region whose bottom-left texel is (x0, y0).
    using Painter = std::function<void(Texture& texture, int x0, int y0, int w, int h)>;

    SpriteAtlas(std::string name, int width, int height);

    // Null (logged) when the sprite is larger than a page, the pages are all full or the name is taken.
    std::shared_ptr<const Sprite> Add(const std::string& name, int width, int height, const Painter& paint,
                                      Vector4 border = Vector4(0), Vector2 pivot = {0.5f, 0.5f});
    // Null when there is no sprite of that name.
    std::shared_ptr<const Sprite> Get(std::string_view name) const;
    // The first page.
    const std::shared_ptr<Texture>& texture() const { return m_pages.front().texture; }
    std::size_t pageCount() const { return m_pages.size(); }

    static constexpr std::size_t kMaxPages = 8;

private:
    struct Page {
        std::shared_ptr<Texture> texture;
        ShelfPacker packer;
    };
    Page* PageWithRoomFor(int width, int height);
    void AddPage();

    std::string m_name;
    int m_width, m_height;
    std::vector<Page> m_pages;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> m_sprites;
};

} // namespace Engine
