#pragma once

#include "platform/core/Math.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/TextLayout.h"

#include <vector>

namespace Engine {

class RectTransform;

// Places the active children in cells of one size, row by row from the top left, `columns` to a row,
// `spacing` apart. The block of cells is aligned inside the padding as `childAlignment` says, and a
// last row that is not full is aligned the same way.
class GridLayoutGroup : public LayoutGroup {
public:
    const Vector2& cellSize() const { return m_cellSize; }
    void setCellSize(Vector2 size);
    const Vector2& spacing() const { return m_spacing; }
    void setSpacing(Vector2 spacing);
    int columns() const { return m_columns; }
    // At least one.
    void setColumns(int columns);
    const RectOffset& padding() const { return m_padding; }
    void setPadding(const RectOffset& padding);
    TextAnchor childAlignment() const { return m_alignment; }
    void setChildAlignment(TextAnchor alignment);

protected:
    void Rebuild() override;
    std::uint64_t InputsDigest() const override;

private:
    std::vector<RectTransform*> LaidOutChildren() const;

    Vector2 m_cellSize{100, 100};
    Vector2 m_spacing{0, 0};
    int m_columns = 1;
    RectOffset m_padding;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
};

} // namespace Engine
