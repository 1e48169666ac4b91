/*
 * Writes a colour to the image, either one picked by index or the animated blend.
 */
#include "gameplay/visuals/AutoAnimateColor.h"

#include "gameplay/visuals/ColorAnimation.h"
#include "platform/ui/Image.h"

namespace Kestro {

// The next OnUpdate writes the animated colour over this one.
void AutoAnimateColor::SetValue(int index) {
    if (index < 0 || index >= static_cast<int>(colors.size())) return;
    if (Engine::Image* image = img.get()) image->setColor(colors[static_cast<std::size_t>(index)]);
}

void AutoAnimateColor::OnUpdate() {
    if (Engine::Image* image = img.get()) image->setColor(AnimatedColor(colors, curve, speed));
}

} // namespace Kestro
