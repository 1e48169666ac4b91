/*
 * Builds the ready-made tweens for UI values such as alpha, colour, fill, position and size. Each
 * public function passes one getter and one setter to Property, which wraps them in a weak
 * reference to the element, hands them to the general To tween and binds the result to that
 * element. Supporting another value only takes another getter and setter pair.
 */
#include "platform/ui/UITweens.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Engine::Tweens {

namespace {
// A tween of one property read and written through `get` and `set` on a live element.
template <class Element, class Value, class Get, class Set>
Tween Property(Element& element, Value end, float duration, Get get, Set set) {
    // The lambdas below outlive this call, so they capture a Ref rather than the plain reference,
    // which would dangle once the element is destroyed.
    Ref<Element> ref(element);
    // The getter must return something even when the element is gone, hence the default value.
    return To([ref, get] { return ref ? get(*ref) : Value{}; },
              [ref, set](Value value) {
                  // Checked on every write, since the element may disappear between two steps of
                  // the tween.
                  if (Element* live = ref.get()) set(*live, value);
              },
              end, duration)
        .SetTarget(element);
}
} // namespace

Tween Fade(CanvasGroup& group, float endAlpha, float duration) {
    return Property(
        group, endAlpha, duration, [](CanvasGroup& g) { return g.alpha(); },
        [](CanvasGroup& g, float a) { g.setAlpha(a); });
}

Tween Fade(Graphic& graphic, float endAlpha, float duration) {
    return Property(
        graphic, endAlpha, duration, [](Graphic& g) { return g.alpha(); },
        [](Graphic& g, float a) { g.setAlpha(a); });
}

Tween ColorTo(Graphic& graphic, Color end, float duration) {
    return Property(
        graphic, end, duration, [](Graphic& g) { return g.color(); },
        [](Graphic& g, Color c) { g.setColor(c); });
}

Tween FillAmount(Image& image, float end, float duration) {
    return Property(
        image, end, duration, [](Image& i) { return i.fillAmount(); },
        [](Image& i, float f) { i.setFillAmount(f); });
}

Tween AnchorPos(RectTransform& rect, Vector2 end, float duration) {
    return Property(
        rect, end, duration, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, Vector2 p) { r.setAnchoredPosition(p); });
}

Tween AnchorPosX(RectTransform& rect, float end, float duration) {
    return Property(
        rect, end, duration, [](RectTransform& r) { return r.anchoredPosition().x; },
        [](RectTransform& r, float x) {
            // Only x comes from the tween; y is read afresh at each step. AnchorPosX and
            // AnchorPosY can therefore run together on one element, where a y captured at the
            // start would undo the other's movement.
            r.setAnchoredPosition({x, r.anchoredPosition().y});
        });
}

Tween AnchorPosY(RectTransform& rect, float end, float duration) {
    return Property(
        rect, end, duration, [](RectTransform& r) { return r.anchoredPosition().y; },
        [](RectTransform& r, float y) {
            r.setAnchoredPosition({r.anchoredPosition().x, y});
        });
}

Tween SizeDelta(RectTransform& rect, Vector2 end, float duration) {
    return Property(
        rect, end, duration, [](RectTransform& r) { return r.sizeDelta(); },
        [](RectTransform& r, Vector2 s) { r.setSizeDelta(s); });
}

} // namespace Engine::Tweens
