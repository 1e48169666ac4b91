/*
 * Fits a screen-space canvas to the screen and keeps it listed in the CanvasRegistry while it is
 * enabled. The setters for the reference resolution, match mode and match value store their value
 * and refit at once through ApplyScreenSize, which the registry also calls on a resize. Only a
 * root canvas is fitted; one nested in another is left as it is.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/World.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float Canvas::ComputeScaleFactor(Vector2 screen, Vector2 reference, float match) {
    // The negated test also catches NaN sizes. Returning 1 means a screen of size 0 does not lead
    // ApplyScreenSize to divide by zero.
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1;
    const float t = std::isfinite(match) ? Mathf::Clamp01(match) : 0.5f;
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // Blending logarithms lets double and half cancel out: ratios 2 and 0.5 at match 0.5 give 1,
    // where a plain average would give 1.25.
    return std::exp2(Mathf::Lerp(logWidth, logHeight, t));
}

float Canvas::ComputeExpandScaleFactor(Vector2 screen, Vector2 reference) {
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1;
    // A 2160x1920 screen with a 1080x1920 reference has ratios 2 and 1, so the factor is 1 and
    // width is left over.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

void Canvas::ForceUpdateCanvases() {
    CanvasRegistry::Of(World::Current()).UpdateLayout();
}

RectTransform& Canvas::rectTransform() const {
    return RectTransform::Ensure(gameObject());
}

bool Canvas::isRootCanvas() const {
    const Transform* parent = transform().parent();
    // The search starts at the parent, or the canvas would find itself.
    return !parent || !parent->gameObject().GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // There is no early exit: the last canvas met on the way up is the topmost one.
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* above = t->gameObject().GetComponent<Canvas>()) root = above;
    return root;
}

void Canvas::setSortOrder(int order) {
    m_sortOrder = order;
    // Without a registry nothing is lost, since registering a canvas marks the order dirty as
    // well.
    if (auto* registry = world().FindService<CanvasRegistry>()) registry->MarkOrderDirty();
}

void Canvas::setReferenceResolution(Vector2 resolution) {
    m_referenceResolution = resolution;
    ApplyScreenSize(world().screenWidth(), world().screenHeight());
}

void Canvas::setScreenMatchMode(ScreenMatchMode mode) {
    m_screenMatchMode = mode;
    ApplyScreenSize(world().screenWidth(), world().screenHeight());
}

void Canvas::setMatchWidthOrHeight(float match) {
    m_match = std::isfinite(match) ? Mathf::Clamp01(match) : 0.5f;
    ApplyScreenSize(world().screenWidth(), world().screenHeight());
}

void Canvas::ApplyScreenSize(int width, int height) {
    if (!isRootCanvas()) return;
    const Vector2 screen(static_cast<float>(width), static_cast<float>(height));
    m_scaleFactor = m_screenMatchMode == ScreenMatchMode::Expand
                        ? ComputeExpandScaleFactor(screen, m_referenceResolution)
                        : ComputeScaleFactor(screen, m_referenceResolution, m_match);
    RectTransform& rect = rectTransform();
    // Each transform write marks the whole tree below: write only what changed.
    const Vector3 scale(m_scaleFactor, m_scaleFactor, 1);
    if (rect.localScale() != scale) rect.setLocalScale(scale);
    if (rect.localRotation() != Quaternion(1, 0, 0, 0)) rect.setLocalRotation(Quaternion(1, 0, 0, 0));
    rect.setPivot({0.5f, 0.5f});
    // Dividing by the scale makes the scaled rectangle cover the screen exactly: 2160x3840 at
    // factor 2 gives 1080x1920 units.
    rect.SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, rect.anchoredPosition(), screen / m_scaleFactor);
    const Vector3 centre(screen * 0.5f, 0);
    if (rect.position() != centre) rect.setPosition(centre);
}

void Canvas::OnCreate() {
    rectTransform();
}

void Canvas::OnEnable() {
    // Resize events reach only registered canvases, so one that was disabled catches up with the
    // current size here.
    ApplyScreenSize(world().screenWidth(), world().screenHeight());
    EventSystem::Of(world()); // a canvas without an event system could not be touched
    CanvasRegistry::Of(world()).Register(*this);
    m_registered = true;
}

void Canvas::OnDisable() {
    // A second disable, or one without an enable before it, does nothing.
    if (!m_registered) return;
    m_registered = false;
    if (auto* registry = world().FindService<CanvasRegistry>()) registry->Unregister(*this);
}

} // namespace Engine
