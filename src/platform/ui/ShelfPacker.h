#pragma once

namespace Engine {

// Places rectangles row by row in a fixed area; enough for glyphs and generated sprites.
class ShelfPacker {
public:
    ShelfPacker(int width, int height, int padding = 1)
        : m_width(width), m_height(height), m_padding(padding) {}

    // The bottom-left corner of a free w x h region; false when the area is full.
    bool Pack(int w, int h, int& x, int& y);
    void Reset() { m_shelfY = m_shelfHeight = m_cursorX = 0; }

private:
    int m_width, m_height, m_padding;
    int m_shelfY = 0, m_shelfHeight = 0, m_cursorX = 0;
};

} // namespace Engine
