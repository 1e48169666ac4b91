/*
 * Places a graphic's corners in world space and answers where it sits, which canvas draws it and
 * whether a point hits it. Geometry goes through rectTransform(): AddRect spreads two opposite
 * corners into four and hands them to AddQuad, which applies the rectangle's world matrix.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

RectTransform& Graphic::rectTransform() const {
    // The cache is compared with the object's current transform, so a replaced transform is
    // noticed on the next call instead of leaving a stale pointer.
    if (!m_rect || &gameObject().transform() != m_rect) m_rect = &RectTransform::Ensure(gameObject());
    return *m_rect;
}

Canvas* Graphic::canvas() const {
    Canvas* nearest = GetComponentInParent<Canvas>();
    return nearest ? nearest->rootCanvas() : nullptr;
}

void Graphic::OnCreate() {
    // Called for its side effect, so the object has its RectTransform from creation.
    rectTransform();
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint);
}

void Graphic::AddQuad(std::vector<UIQuad>& out, const std::array<Vector2, 4>& local,
                      const std::array<Vector2, 4>& uv, const Color& color) const {
    const Matrix4& m = rectTransform().localToWorldMatrix();
    UIQuad quad;
    for (int i = 0; i < 4; ++i)
        quad.vertices[i] = {Vector2(m * Vector4(local[i], 0, 1)), uv[i], color};
    out.push_back(quad);
}

void Graphic::AddRect(std::vector<UIQuad>& out, Vector2 lo, Vector2 hi, Vector2 uvLo, Vector2 uvHi,
                      const Color& color) const {
    AddQuad(
        out, {Vector2(lo.x, lo.y), Vector2(lo.x, hi.y), Vector2(hi.x, hi.y), Vector2(hi.x, lo.y)},
        {Vector2(uvLo.x, uvLo.y), Vector2(uvLo.x, uvHi.y), Vector2(uvHi.x, uvHi.y), Vector2(uvHi.x, uvLo.y)},
        color);
}

} // namespace Engine
