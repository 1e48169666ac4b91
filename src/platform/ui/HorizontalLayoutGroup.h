#pragma once

#include "platform/ui/LayoutGroup.h"
#include "platform/ui/TextLayout.h"

#include <vector>

namespace Engine {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children left to right in sibling order, `spacing` apart inside `padding`.
// With child control a child's width (height) comes from its layout element or graphic and shares the
// free room by flexibility; without it the child keeps its size and is aligned within its slot.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return m_spacing; }
    void setSpacing(float spacing);
    const RectOffset& padding() const { return m_padding; }
    void setPadding(const RectOffset& padding);
    TextAnchor childAlignment() const { return m_alignment; }
    void setChildAlignment(TextAnchor alignment);
    bool childControlWidth() const { return m_controlWidth; }
    bool childControlHeight() const { return m_controlHeight; }
    void setChildControl(bool width, bool height);
    bool childForceExpandWidth() const { return m_expandWidth; }
    bool childForceExpandHeight() const { return m_expandHeight; }
    void setChildForceExpand(bool width, bool height);

    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    // What a child asks for along an axis (0 width, 1 height) under this group's settings.
    Sizes ChildSizes(RectTransform& child, int axis) const;

protected:
    void Rebuild() override;
    std::uint64_t InputsDigest() const override;

private:
    struct Span {
        float start, size; // from the left (row) or from the top (across), inside the rectangle
    };
    std::vector<RectTransform*> LaidOutChildren() const;
    std::vector<Span> SpansAlongRow(const std::vector<RectTransform*>& children) const;
    Span SpanAcross(RectTransform& child) const;

    float m_spacing = 0;
    RectOffset m_padding;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_controlWidth = false;
    bool m_controlHeight = false;
    bool m_expandWidth = true;
    bool m_expandHeight = true;
};

} // namespace Engine
