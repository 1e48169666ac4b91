#pragma once

#include "platform/tween/Tweens.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Shortcuts for UI values. Each tween is bound to the element it animates (killed with it); a caller
// may re-bind it with SetTarget, the setters stay safe if the element goes first.
namespace Tweens {

Tween Fade(CanvasGroup& group, float endAlpha, float duration);
Tween Fade(Graphic& graphic, float endAlpha, float duration);
Tween ColorTo(Graphic& graphic, Color end, float duration);
Tween FillAmount(Image& image, float end, float duration);
Tween AnchorPos(RectTransform& rect, Vector2 end, float duration);
Tween AnchorPosX(RectTransform& rect, float end, float duration);
Tween AnchorPosY(RectTransform& rect, float end, float duration);
Tween SizeDelta(RectTransform& rect, Vector2 end, float duration);

} // namespace Tweens
} // namespace Engine
