#pragma once

#include "platform/core/Transform.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UIParts.h"

#include <array>
#include <cstdint>

namespace Engine {

class GameObject;

// The transform of a UI element: a rectangle placed by anchors in its parent's rectangle.
// The rectangle and the local position are recomputed when an input changes (its own anchors,
// pivot, position or size, its parent, or its parent's size), never per frame.
class RectTransform : public Transform {
public:
    RectTransform() = default;

    // The object's RectTransform, replacing a plain Transform the first time.
    static RectTransform& Ensure(GameObject& object);
    static RectTransform* Of(const GameObject& object);

    const Vector2& anchorMin() const { return m_anchorMin; }
    const Vector2& anchorMax() const { return m_anchorMax; }
    const Vector2& pivot() const { return m_pivot; }
    const Vector2& anchoredPosition() const { return m_anchoredPosition; }
    const Vector2& sizeDelta() const { return m_sizeDelta; }
    void setAnchorMin(Vector2 value);
    void setAnchorMax(Vector2 value);
    void setAnchors(Vector2 min, Vector2 max);
    void setPivot(Vector2 value);
    void setAnchoredPosition(Vector2 value);
    void setSizeDelta(Vector2 value);
    // Lower-left and upper-right edges relative to the anchors.
    Vector2 offsetMin() const { return m_anchoredPosition - m_sizeDelta * m_pivot; }
    Vector2 offsetMax() const { return m_anchoredPosition + m_sizeDelta * (Vector2(1) - m_pivot); }
    void setOffsets(Vector2 min, Vector2 max);
    // Everything a layout sets, applied at once.
    void SetPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta);
    // Stretches over the whole parent rectangle.
    void Stretch();
    // Sets the width (axis 0) or height (axis 1) with the anchors left as they are.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // In local space: the pivot is at the origin.
    const Rect& rect() const { return m_rect; }
    // Bottom-left, top-left, top-right, bottom-right, in world space (screen pixels on an overlay canvas).
    std::array<Vector3, 4> GetWorldCorners() const;
    // The screen-space bounds of the world corners.
    Rect worldRect() const;
    // Bumped whenever the rectangle's size or placement changes.
    std::uint64_t layoutVersion() const { return m_layoutVersion; }

    // The parent, when it is a rectangle too.
    RectTransform* parentRect() const;
    // The children that are rectangles, in sibling order.
    const std::vector<RectTransform*>& childRects() const;
    // The UI components on this object (enabled or not, destroyed ones excluded).
    const UIParts& parts() const;

protected:
    void OnTransformChanged() override;
    void OnChildrenChanged() override;

private:
    Rect ParentRect() const;
    void Refresh();
    void RefreshChildren();

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition{0, 0};
    Vector2 m_sizeDelta{100, 100};
    Rect m_rect{-50, -50, 100, 100};
    Transform* m_knownParent = nullptr;
    mutable Transform* m_parentRectOf = nullptr; // the parent m_parentRect was found for
    mutable RectTransform* m_parentRect = nullptr;
    mutable std::vector<RectTransform*> m_childRects;
    mutable bool m_childRectsDirty = true;
    mutable UIParts m_parts;
    mutable std::uint64_t m_partsSignature = ~0ull;
    Vector3 m_appliedLocalPosition{0, 0, 0};
    std::uint64_t m_layoutVersion = 0;
    bool m_applying = false;
    bool m_placed = false;
};

// Conversions between screen points and rectangles of an overlay canvas.
namespace RectTransformUtility {
// The point of `rect`'s plane under the screen point, in the rectangle's local space. False when the
// rectangle is seen edge-on or is scaled to nothing.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& localPoint);
Vector2 LocalPointToScreenPoint(const RectTransform& rect, Vector2 localPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
} // namespace RectTransformUtility

} // namespace Engine
