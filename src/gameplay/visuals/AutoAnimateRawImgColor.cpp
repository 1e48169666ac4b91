/*
 * Recomputes the blend from global time each frame, so equal settings stay in phase.
 */
#include "gameplay/visuals/AutoAnimateRawImgColor.h"

#include "gameplay/visuals/ColorAnimation.h"
#include "platform/ui/RawImage.h"

namespace Kestro {

void AutoAnimateRawImgColor::OnUpdate() {
    if (Engine::RawImage* image = img.get()) image->setColor(AnimatedColor(colors, curve, speed));
}

} // namespace Kestro
