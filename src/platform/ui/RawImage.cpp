/*
 * Draws a texture region as one quad over the rectangle.
 */
#include "platform/ui/RawImage.h"

#include "platform/ui/RectTransform.h"

namespace Engine {

void RawImage::SetNativeSize() {
    if (!m_texture) return;
    // A 200 by 100 texture with a uvRect 0.5 wide and 1 high gives 100 by 100.
    rectTransform().setSizeDelta(
        {m_texture->width() * m_uvRect.width, m_texture->height() * m_uvRect.height});
}

void RawImage::PopulateQuads(std::vector<UIQuad>& out, float alpha) {
    const Rect& r = rectTransform().rect();
    if (r.width <= 0 || r.height <= 0) return;
    AddRect(out, r.min(), r.max(), m_uvRect.min(), m_uvRect.max(), TintedColor(alpha));
}

} // namespace Engine
