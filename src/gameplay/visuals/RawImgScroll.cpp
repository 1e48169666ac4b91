/*
 * Offsets the image's UV rectangle by unscaled time, so the background keeps moving when game time
 * is slowed or stopped.
 */
#include "gameplay/visuals/RawImgScroll.h"

#include "platform/core/Time.h"
#include "platform/ui/RawImage.h"

namespace Kestro {

void RawImgScroll::OnUpdate() {
    Engine::RawImage* image = _img.get();
    if (!image) return;
    const float time = static_cast<float>(Engine::Time::unscaledTime());
    Engine::Rect rect = image->uvRect();
    rect.x = time * scroolSpeedX;
    rect.y = time * scroolSpeedY;
    image->setUvRect(rect);
}

} // namespace Kestro
