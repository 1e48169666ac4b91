/*
 * Computes a UI rectangle and its local position from anchors, pivot, anchored position and size
 * delta. The setters store their inputs and hand over to Refresh, which sizes the rectangle from
 * the parent's, moves the transform and, when the rectangle itself changed, goes on into the child
 * rectangles. Direct moves of the transform flow the other way: OnTransformChanged folds them back
 * into the anchored position. Parent, children and component lookups are cached and refilled on
 * demand. The utilities at the end map between screen and local points.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace Engine {

RectTransform& RectTransform::Ensure(GameObject& object) {
    if (auto* existing = dynamic_cast<RectTransform*>(&object.transform())) return *existing;
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(const GameObject& object) {
    return dynamic_cast<RectTransform*>(&object.transform());
}

void RectTransform::setAnchorMin(Vector2 value) {
    // An equal value may be skipped only once Refresh has run: before that, even setting the
    // default has to compute the placement. The other setters with this test follow the same rule.
    if (value == m_anchorMin && m_placed) return;
    m_anchorMin = value;
    Refresh();
}

void RectTransform::setAnchorMax(Vector2 value) {
    if (value == m_anchorMax && m_placed) return;
    m_anchorMax = value;
    Refresh();
}

void RectTransform::setAnchors(Vector2 min, Vector2 max) {
    if (min == m_anchorMin && max == m_anchorMax && m_placed) return;
    m_anchorMin = min;
    m_anchorMax = max;
    Refresh();
}

void RectTransform::setPivot(Vector2 value) {
    if (value == m_pivot && m_placed) return;
    m_pivot = value;
    Refresh();
}

void RectTransform::setAnchoredPosition(Vector2 value) {
    if (value == m_anchoredPosition && m_placed) return;
    m_anchoredPosition = value;
    Refresh();
}

void RectTransform::setSizeDelta(Vector2 value) {
    if (value == m_sizeDelta && m_placed) return;
    m_sizeDelta = value;
    Refresh();
}

void RectTransform::setOffsets(Vector2 min, Vector2 max) {
    m_sizeDelta = max - min;
    // The pivot sits at its fraction of the size delta above the lower-left offset. Offsets (10,
    // 20) and (-10, -20) give size delta (-20, -40) and, with a centred pivot, anchored position
    // (0, 0).
    m_anchoredPosition = min + m_sizeDelta * m_pivot;
    Refresh();
}

void RectTransform::SetPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition,
                                 Vector2 sizeDelta) {
    if (m_placed && anchorMin == m_anchorMin && anchorMax == m_anchorMax &&
        anchoredPosition == m_anchoredPosition && sizeDelta == m_sizeDelta)
        return;
    m_anchorMin = anchorMin;
    m_anchorMax = anchorMax;
    m_anchoredPosition = anchoredPosition;
    m_sizeDelta = sizeDelta;
    Refresh();
}

void RectTransform::Stretch() {
    // The anchors are written directly, not through setAnchors, so that a single Refresh, the one
    // in setOffsets, sees all the new inputs.
    m_anchorMin = {0, 0};
    m_anchorMax = {1, 1};
    setOffsets({0, 0}, {0, 0});
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const int a = axis == 0 ? 0 : 1;
    const float parentSize = ParentRect().size()[a];
    // The size delta is what the anchors' share of the parent leaves over. With a parent 400 wide,
    // anchors 0 to 1 and a wanted width of 300 it becomes -100.
    m_sizeDelta[a] = size - parentSize * (m_anchorMax[a] - m_anchorMin[a]);
    Refresh();
}

RectTransform* RectTransform::parentRect() const {
    // The cast is repeated only when the parent pointer differs from the one it was last done for.
    if (parent() != m_parentRectOf) {
        m_parentRectOf = parent();
        m_parentRect = dynamic_cast<RectTransform*>(parent());
    }
    return m_parentRect;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = parentRect();
    // Without a rectangle as parent the anchors have no effect: the size is the size delta alone
    // and the anchor point is the origin.
    return parent ? parent->rect() : Rect{};
}

const std::vector<RectTransform*>& RectTransform::childRects() const {
    if (m_childRectsDirty) {
        m_childRects.clear();
        for (Transform* child : children())
            if (auto* rect = dynamic_cast<RectTransform*>(child)) m_childRects.push_back(rect);
        m_childRectsDirty = false;
    }
    return m_childRects;
}

void RectTransform::OnChildrenChanged() {
    m_childRectsDirty = true;
}

const UIParts& RectTransform::parts() const {
    // Components are only ever appended or removed, and ids are never reused: the count and the last
    // one's id tell whether the list changed.
    const auto& components = gameObject().components();
    // Removing one component and appending another keeps the count, but the last id is then a new
    // one, so the signature still changes.
    const std::uint64_t signature =
        components.size() * 0x9E3779B97F4A7C15ull ^ components.back()->instanceId();
    if (signature == m_partsSignature) return m_parts;
    m_partsSignature = signature;
    m_parts = UIParts{};
    for (const auto& owned : components) {
        Component* c = owned.get();
        if (c == this) continue;
        // Graphics are all collected, while for the other kinds the first one in component order
        // wins. Text and Image are tested inside this branch because they are graphics themselves.
        if (auto* graphic = dynamic_cast<Graphic*>(c)) {
            m_parts.graphics.push_back(graphic);
            if (!m_parts.text) m_parts.text = dynamic_cast<Text*>(c);
            if (!m_parts.image) m_parts.image = dynamic_cast<Image*>(c);
        } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
            if (!m_parts.group) m_parts.group = group;
        } else if (auto* mask = dynamic_cast<RectMask*>(c)) {
            if (!m_parts.mask) m_parts.mask = mask;
        } else if (auto* element = dynamic_cast<LayoutElement*>(c)) {
            if (!m_parts.layoutElement) m_parts.layoutElement = element;
        } else if (auto* layout = dynamic_cast<LayoutGroup*>(c)) {
            if (!m_parts.layoutGroup) m_parts.layoutGroup = layout;
        } else if (auto* canvas = dynamic_cast<Canvas*>(c)) {
            if (!m_parts.canvas) m_parts.canvas = canvas;
        }
    }
    return m_parts;
}

// Recomputes the rectangle and local position from the stored inputs, then the children if they
// are affected.
void RectTransform::Refresh() {
    m_placed = true;
    if (m_knownParent != parent())
        if (RectTransform* newParent = parentRect())
            newParent->m_childRectsDirty = true; // it may have adopted us
    m_knownParent = parent();
    const Rect parentRect = ParentRect();
    const Rect previous = m_rect;
    // With a parent 400 wide, anchors 0.25 to 0.75 and size delta 20, the width is 400 * 0.5 + 20
    // = 220. A centred pivot then makes the rectangle run from -110 to 110.
    const Vector2 size = parentRect.size() * (m_anchorMax - m_anchorMin) + m_sizeDelta;
    m_rect = {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
    // The point the anchored position is measured from lies between the anchors at the pivot's
    // fraction. In the same example, with the parent running from -200 to 200, it is -200 + 400 *
    // 0.5 = 0.
    const Vector2 anchorPoint =
        parentRect.min() + parentRect.size() * (m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot);
    const Vector3 target(anchorPoint + m_anchoredPosition, localPosition().z);
    ++m_layoutVersion;
    m_appliedLocalPosition = target;
    if (target != localPosition()) {
        // The flag makes OnTransformChanged ignore this move, which would otherwise be handled as
        // a change from outside.
        m_applying = true;
        setLocalPosition(target);
        m_applying = false;
    }
    // Children depend on this rectangle, not on where it sits, so a plain move stops here. A pivot
    // change shifts the rectangle's corner and does reach them.
    if (!(m_rect == previous)) RefreshChildren();
}

void RectTransform::RefreshChildren() {
    for (RectTransform* child : childRects())
        child->Refresh();
}

void RectTransform::OnTransformChanged() {
    if (m_applying) return;
    // A first placement or a new parent keeps the anchored position and recomputes the local one
    // from it.
    if (!m_placed || parent() != m_knownParent) {
        Refresh();
        return;
    }
    // Someone moved the local position directly (a tween, a script): keep the anchored position in step.
    if (localPosition() != m_appliedLocalPosition) {
        // The anchor point has not moved, so the difference carries over unchanged: a tween from x
        // 50 to 70 adds 20 to the anchored x.
        m_anchoredPosition += Vector2(localPosition() - m_appliedLocalPosition);
        m_appliedLocalPosition = localPosition();
        ++m_layoutVersion;
    }
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect& r = m_rect;
    return {TransformPoint({r.x, r.y, 0}), TransformPoint({r.x, r.y + r.height, 0}),
            TransformPoint({r.x + r.width, r.y + r.height, 0}), TransformPoint({r.x + r.width, r.y, 0})};
}

Rect RectTransform::worldRect() const {
    // Only x and y of the corners matter: origin + x axis * u + y axis * v.
    const Matrix4& m = localToWorldMatrix();
    const Vector2 axisX(m[0]), axisY(m[1]), origin(m[3]);
    const Vector2 bottomLeft = origin + axisX * m_rect.x + axisY * m_rect.y;
    const Vector2 right = axisX * m_rect.width, up = axisY * m_rect.height;
    // Under rotation or negative scale any corner can be the extreme one, so all four are
    // compared.
    const Vector2 lo = glm::min(glm::min(bottomLeft, bottomLeft + right),
                                glm::min(bottomLeft + up, bottomLeft + right + up));
    const Vector2 hi = glm::max(glm::max(bottomLeft, bottomLeft + right),
                                glm::max(bottomLeft + up, bottomLeft + right + up));
    return Rect::MinMax(lo, hi);
}

namespace RectTransformUtility {

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& localPoint) {
    const Matrix4& m = rect.localToWorldMatrix();
    const Vector3 axisX(m[0]), axisY(m[1]), origin(m[3]);
    const Vector3 normal = glm::cross(axisX, axisY);
    const float normalLength = glm::length(normal);
    // Overlay canvases are seen along +z; a plane containing that direction has no single point under the
    // finger.
    if (!(normalLength > 1e-12f) || std::abs(normal.z) < 1e-6f * normalLength) return false;
    const Vector3 start(screenPoint, 0);
    // Distance along z from the screen point to the plane. The ray's direction is (0, 0, 1), so
    // its dot product with the normal is just normal.z.
    const float t = glm::dot(origin - start, normal) / normal.z;
    const Vector3 offset = start + Vector3(0, 0, t) - origin;
    // Solves offset = axisX * u + axisY * v by dot products, which also holds for skewed or scaled
    // axes. With axes (2, 0, 0) and (0, 2, 0) and offset (10, 4, 0), det is 16 and the result is
    // (5, 2).
    const float xx = glm::dot(axisX, axisX), xy = glm::dot(axisX, axisY), yy = glm::dot(axisY, axisY);
    const float det = xx * yy - xy * xy;
    if (!(std::abs(det) > 1e-12f)) return false;
    const float dx = glm::dot(axisX, offset), dy = glm::dot(axisY, offset);
    localPoint = {(dx * yy - dy * xy) / det, (dy * xx - dx * xy) / det};
    return std::isfinite(localPoint.x) && std::isfinite(localPoint.y);
}

Vector2 LocalPointToScreenPoint(const RectTransform& rect, Vector2 localPoint) {
    return Vector2(rect.TransformPoint({localPoint, 0}));
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    // Testing in local space respects rotation, unlike worldRect's bounds. Points on the edge
    // count as inside.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.rect().Contains(local);
}

} // namespace RectTransformUtility

} // namespace Engine
