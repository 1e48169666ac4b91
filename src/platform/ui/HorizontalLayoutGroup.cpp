/*
 * Lays children out in a row in two independent passes: SpansAlongRow divides the width among all
 * children together, and SpanAcross finds each child's height alone. Both start from ChildSizes,
 * which reduces a child to a minimum, a preferred size and a flexibility. Rebuild then turns the
 * spans into positions from the top-left corner. Setting changes go through SetDirty, while
 * InputsDigest gathers the outside state that ChildSizes and Rebuild read, so the two sides have
 * to be kept in step when a new input is added.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace Engine {

namespace {
void Mix(std::uint64_t& digest, std::uint64_t value) {
    digest ^= value + 0x9E3779B97F4A7C15ull + (digest << 6) + (digest >> 2);
}
void Mix(std::uint64_t& digest, float value) {
    // The float's exact bits are mixed, so even the smallest change of size alters the value fed
    // in.
    Mix(digest, static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value)));
}
void Mix(std::uint64_t& digest, const void* pointer) {
    Mix(digest, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer)));
}

// A negative value means unset and gives way to the fallback; 0 is a real request and is kept.
float Set(float value, float fallback) {
    return value >= 0 ? value : fallback;
}
} // namespace

void HorizontalLayoutGroup::setSpacing(float spacing) {
    m_spacing = spacing;
    SetDirty();
}

void HorizontalLayoutGroup::setPadding(const RectOffset& padding) {
    m_padding = padding;
    SetDirty();
}

void HorizontalLayoutGroup::setChildAlignment(TextAnchor alignment) {
    m_alignment = alignment;
    SetDirty();
}

void HorizontalLayoutGroup::setChildControl(bool width, bool height) {
    m_controlWidth = width;
    m_controlHeight = height;
    SetDirty();
}

void HorizontalLayoutGroup::setChildForceExpand(bool width, bool height) {
    m_expandWidth = width;
    m_expandHeight = height;
    SetDirty();
}

std::vector<RectTransform*> HorizontalLayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> out;
    for (RectTransform* rect : rectTransform().childRects()) {
        if (!rect->gameObject().activeSelf()) continue;
        const LayoutElement* element = rect->parts().layoutElement;
        // A disabled layout element has no say, so its ignoreLayout does not take the child out of
        // the row.
        if (element && element->enabled() && element->ignoreLayout) continue;
        out.push_back(rect);
    }
    return out;
}

HorizontalLayoutGroup::Sizes HorizontalLayoutGroup::ChildSizes(RectTransform& child, int axis) const {
    const bool control = axis == 0 ? m_controlWidth : m_controlHeight;
    const bool expand = axis == 0 ? m_expandWidth : m_expandHeight;
    Sizes sizes;
    // Without control the present size is both minimum and preferred, so a narrow row cannot
    // shrink the child. Force expand below can still enlarge its slot.
    if (!control) {
        sizes.min = sizes.preferred = child.rect().size()[axis];
    } else {
        const UIParts& parts = child.parts();
        // An enabled text is asked before an image, and an image without a sprite asks for
        // nothing. Neither sets a minimum, so unless a layout element gives one, such a child may
        // shrink to zero.
        if (Text* text = parts.text; text && text->enabled())
            sizes.preferred = axis == 0 ? text->preferredWidth() : text->preferredHeight();
        else if (Image* image = parts.image; image && image->enabled() && image->sprite())
            sizes.preferred = image->sprite()->size()[axis];
        // Read after the graphic so that each value set on the element replaces the measured one,
        // while unset values leave it standing.
        if (LayoutElement* element = parts.layoutElement; element && element->enabled()) {
            sizes.min = Set(axis == 0 ? element->minWidth : element->minHeight, sizes.min);
            sizes.preferred =
                Set(axis == 0 ? element->preferredWidth : element->preferredHeight, sizes.preferred);
            sizes.flexible =
                Set(axis == 0 ? element->flexibleWidth : element->flexibleHeight, sizes.flexible);
        }
    }
    // Force expand guarantees a share of at least 1 and leaves a larger flexibility as it is.
    if (expand) sizes.flexible = std::max(sizes.flexible, 1.f);
    // Keeps preferred from falling below min. SpanAcross needs this order, since std::clamp
    // requires its lower bound not to exceed the upper one.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

void HorizontalLayoutGroup::Rebuild() {
    const std::vector<RectTransform*> children = LaidOutChildren();
    // This return also protects SpansAlongRow, where children.size() - 1 would wrap around for an
    // empty list.
    if (children.empty()) return;
    const std::vector<Span> row = SpansAlongRow(children);
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        const Span across = SpanAcross(child);
        const Vector2 size(m_controlWidth ? row[i].size : child.sizeDelta().x,
                           m_controlHeight ? across.size : child.sizeDelta().y);
        // Anchored at the parent's top-left corner: x grows rightwards, y downwards from the top.
        const Vector2 position(row[i].start + row[i].size * child.pivot().x,
                               -across.start - across.size * (1.f - child.pivot().y));
        child.SetPlacement({0, 1}, {0, 1}, position, size);
    }
}

std::vector<HorizontalLayoutGroup::Span>
HorizontalLayoutGroup::SpansAlongRow(const std::vector<RectTransform*>& children) const {
    const float inner = rectTransform().rect().width - m_padding.left - m_padding.right;
    std::vector<Sizes> sizes;
    float totalMin = 0, totalPreferred = 0, totalFlexible = 0;
    for (RectTransform* child : children) {
        sizes.push_back(ChildSizes(*child, 0));
        totalMin += sizes.back().min;
        totalPreferred += sizes.back().preferred;
        totalFlexible += sizes.back().flexible;
    }
    // Gaps go into both totals, so what is left to share out below is room for children alone.
    const float gaps = m_spacing * static_cast<float>(children.size() - 1);
    totalMin += gaps;
    totalPreferred += gaps;
    const float align = AnchorFraction(m_alignment).x;
    float x = m_padding.left;
    // The row as a whole is shifted only when nothing is flexible; otherwise the slots grow to
    // fill the room and no slack remains. A row wider than the room starts at the left padding and
    // runs over to the right.
    if (totalFlexible == 0 && totalPreferred < inner) x += (inner - totalPreferred) * align;
    // Below the preferred width children shrink towards their minimum; above it flexible ones grow.
    const float toPreferred =
        totalPreferred > totalMin ? Mathf::Clamp01((inner - totalMin) / (totalPreferred - totalMin)) : 1.f;
    // With 300 inside, 200 preferred and a total flexibility of 2, each unit of flexibility is
    // worth 50. The test for a positive total also avoids dividing by zero.
    const float perFlexible =
        inner > totalPreferred && totalFlexible > 0 ? (inner - totalPreferred) / totalFlexible : 0;
    std::vector<Span> spans;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // At most one of the two parts varies: flexible room exists only above the preferred
        // width, where toPreferred is already 1. Below it, totals of 100 minimum and 200 preferred
        // in a room of 150 give 0.5, so a child asking for 40 to 80 gets 60.
        const float slot =
            Mathf::Lerp(sizes[i].min, sizes[i].preferred, toPreferred) + sizes[i].flexible * perFlexible;
        // An uncontrolled child keeps its width and is aligned in its slot: 50 wide in a slot of
        // 80 with align 0.5 starts 15 in.
        const float width = m_controlWidth ? slot : children[i]->rect().width;
        spans.push_back({x + (slot - width) * align, width});
        x += slot + m_spacing;
    }
    return spans;
}

HorizontalLayoutGroup::Span HorizontalLayoutGroup::SpanAcross(RectTransform& child) const {
    const float inner = rectTransform().rect().height - m_padding.top - m_padding.bottom;
    const float fromTop = 1.f - AnchorFraction(m_alignment).y;
    const Sizes sizes = ChildSizes(child, 1);
    // With 100 inside, a minimum of 20 and a preferred height of 60, an inflexible child gets 60
    // and a flexible one 100. With 10 inside both get 20, since the minimum wins over the room.
    const float wanted =
        std::clamp(inner, sizes.min, sizes.flexible > 0 ? std::max(inner, sizes.min) : sizes.preferred);
    const float height = m_controlHeight ? wanted : child.rect().height;
    return {m_padding.top + (inner - height) * fromTop, height};
}

std::uint64_t HorizontalLayoutGroup::InputsDigest() const {
    std::uint64_t digest = 0;
    const Rect& own = rectTransform().rect();
    Mix(digest, own.width);
    Mix(digest, own.height);
    for (RectTransform* rect : rectTransform().childRects()) {
        GameObject& object = rect->gameObject();
        const UIParts& parts = rect->parts();
        Mix(digest, static_cast<const void*>(rect));
        Mix(digest, static_cast<std::uint64_t>(object.activeSelf()));
        // An inactive child is not laid out, so its pointer and flag are enough; turning it on
        // changes the flag.
        if (!object.activeSelf()) continue;
        // A size counts as input only on an axis the group does not control. On a controlled axis
        // Rebuild writes it, and mixing it in would make the group's own output look like a new
        // input.
        if (!m_controlWidth) Mix(digest, rect->rect().width);
        if (!m_controlHeight) Mix(digest, rect->rect().height);
        Mix(digest, rect->pivot().x);
        Mix(digest, rect->pivot().y);
        if (const LayoutElement* e = parts.layoutElement; e && e->enabled()) {
            for (float v : {e->minWidth, e->minHeight, e->preferredWidth, e->preferredHeight,
                            e->flexibleWidth, e->flexibleHeight})
                Mix(digest, v);
            Mix(digest, static_cast<std::uint64_t>(e->ignoreLayout));
        }
        // Content affects the layout only through the measured sizes in ChildSizes, which are
        // skipped when neither axis is controlled. Text is tested before image here for the same
        // reason as there.
        if (m_controlWidth || m_controlHeight) {
            if (const Text* text = parts.text; text && text->enabled()) {
                Mix(digest, static_cast<std::uint64_t>(std::hash<std::string>{}(text->text())));
                Mix(digest, text->fontSize());
            } else if (const Image* image = parts.image; image && image->enabled()) {
                Mix(digest, static_cast<const void*>(image->sprite().get()));
            }
        }
    }
    return digest;
}

} // namespace Engine
