#pragma once

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

#include <memory>

namespace Engine {

// A whole texture (or the part of it `uvRect` selects) stretched over the rectangle.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    void setTexture(std::shared_ptr<Texture> texture) { m_texture = std::move(texture); }
    // In texture coordinates: x, y of the bottom-left corner, then width and height.
    const Rect& uvRect() const { return m_uvRect; }
    void setUvRect(const Rect& uv) { m_uvRect = uv; }
    void SetNativeSize();

    void PopulateQuads(std::vector<UIQuad>& out, float alpha) override;
    const Texture* mainTexture() const override { return m_texture.get(); }

private:
    std::shared_ptr<Texture> m_texture;
    Rect m_uvRect{0, 0, 1, 1};
};

} // namespace Engine
