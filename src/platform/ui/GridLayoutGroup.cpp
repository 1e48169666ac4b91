/*
 * Computes a fixed-size cell for each laid-out child and writes it through SetPlacement.
 * LaidOutChildren filters the children, then Rebuild derives the row count, aligns the whole block
 * vertically and aligns each row horizontally by itself. The setters mark the group dirty, while
 * InputsDigest covers what can change without passing through them: the group's own size and the
 * children's state.
 */
#include "platform/ui/GridLayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <bit>

namespace Engine {

namespace {
// The running digest is shifted into each step, so the order of the values matters as well as the
// values themselves.
void Mix(std::uint64_t& digest, std::uint64_t value) {
    digest ^= value + 0x9E3779B97F4A7C15ull + (digest << 6) + (digest >> 2);
}
void Mix(std::uint64_t& digest, float value) {
    Mix(digest, static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value)));
}
} // namespace

void GridLayoutGroup::setCellSize(Vector2 size) {
    m_cellSize = size;
    SetDirty();
}

void GridLayoutGroup::setSpacing(Vector2 spacing) {
    m_spacing = spacing;
    SetDirty();
}

void GridLayoutGroup::setColumns(int columns) {
    // Rebuild divides by the column count, so it must not drop below one.
    m_columns = std::max(1, columns);
    SetDirty();
}

void GridLayoutGroup::setPadding(const RectOffset& padding) {
    m_padding = padding;
    SetDirty();
}

void GridLayoutGroup::setChildAlignment(TextAnchor alignment) {
    m_alignment = alignment;
    SetDirty();
}

std::vector<RectTransform*> GridLayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> out;
    for (RectTransform* rect : rectTransform().childRects()) {
        if (!rect->gameObject().activeSelf()) continue;
        const LayoutElement* element = rect->parts().layoutElement;
        if (element && element->enabled() && element->ignoreLayout) continue;
        out.push_back(rect);
    }
    return out;
}

void GridLayoutGroup::Rebuild() {
    const std::vector<RectTransform*> children = LaidOutChildren();
    if (children.empty()) return;
    const int count = static_cast<int>(children.size());
    // Division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (count + m_columns - 1) / m_columns;
    const Rect& own = rectTransform().rect();
    const Vector2 inner(own.width - m_padding.left - m_padding.right,
                        own.height - m_padding.top - m_padding.bottom);
    const Vector2 align = AnchorFraction(m_alignment);
    const float blockHeight = rows * m_cellSize.y + (rows - 1) * m_spacing.y;
    // Spare height is shared by the alignment: with 300 inside, a block of 200 and align.y 0.5,
    // the block starts 50 below the top padding. A block taller than the room makes the spare part
    // negative and spills over.
    const float top = m_padding.top + (inner.y - blockHeight) * (1.f - align.y);
    for (int row = 0; row < rows; ++row) {
        // The last row may be short: 7 children in 3 columns leave 7 - 6 = 1 in row 2, and its
        // width is measured from that one cell.
        const int inRow = std::min(m_columns, count - row * m_columns);
        const float rowWidth = inRow * m_cellSize.x + (inRow - 1) * m_spacing.x;
        const float left = m_padding.left + (inner.x - rowWidth) * align.x;
        for (int column = 0; column < inRow; ++column) {
            RectTransform& child = *children[static_cast<std::size_t>(row * m_columns + column)];
            // Anchored at the parent's top-left corner: x grows rightwards, y downwards from the top.
            const Vector2 position(
                left + column * (m_cellSize.x + m_spacing.x) + m_cellSize.x * child.pivot().x,
                -top - row * (m_cellSize.y + m_spacing.y) - m_cellSize.y * (1.f - child.pivot().y));
            child.SetPlacement({0, 1}, {0, 1}, position, m_cellSize);
        }
    }
}

std::uint64_t GridLayoutGroup::InputsDigest() const {
    std::uint64_t digest = 0;
    const Rect& own = rectTransform().rect();
    Mix(digest, own.width);
    Mix(digest, own.height);
    for (RectTransform* rect : rectTransform().childRects()) {
        // The children's sizes are left out, because Rebuild overwrites them with the cell size;
        // the pivots count, as they shift the position written.
        Mix(digest, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(rect)));
        Mix(digest, static_cast<std::uint64_t>(rect->gameObject().activeSelf()));
        Mix(digest, rect->pivot().x);
        Mix(digest, rect->pivot().y);
        if (const LayoutElement* e = rect->parts().layoutElement; e && e->enabled())
            Mix(digest, static_cast<std::uint64_t>(e->ignoreLayout));
    }
    return digest;
}

} // namespace Engine
