/*
 * Fills the area shelf by shelf and does not return to a closed shelf, so the room above its
 * shorter rectangles stays empty.
 */
#include "platform/ui/ShelfPacker.h"

#include <algorithm>

namespace Engine {

bool ShelfPacker::Pack(int w, int h, int& x, int& y) {
    const int paddedW = w + m_padding, paddedH = h + m_padding;
    if (w <= 0 || h <= 0 || paddedW > m_width) return false;
    if (m_cursorX + paddedW > m_width) {
        m_shelfY += m_shelfHeight;
        m_shelfHeight = 0;
        m_cursorX = 0;
    }
    if (m_shelfY + paddedH > m_height) return false;
    x = m_cursorX;
    y = m_shelfY;
    m_cursorX += paddedW;
    m_shelfHeight = std::max(m_shelfHeight, paddedH);
    return true;
}

} // namespace Engine
