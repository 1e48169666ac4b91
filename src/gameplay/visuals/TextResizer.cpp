/*
 * Gives all listed texts one of two font sizes, chosen by the screen's aspect.
 */
#include "gameplay/visuals/TextResizer.h"

#include "platform/core/Screen.h"
#include "platform/ui/Text.h"

namespace Kestro {

void TextResizer::Resize() const {
    const int height = Engine::Screen::height();
    // 1920x1080 is 1.78 and wide, 1024x768 is 1.33 and not; zero height counts as not wide.
    const bool wide = height > 0 && static_cast<float>(Engine::Screen::width()) / height >= kWideAspect;
    for (const Engine::Ref<Engine::Text>& entry : texts)
        if (Engine::Text* text = entry.get())
            text->setFontSize(static_cast<float>(wide ? bigSize : smallSize));
}

} // namespace Kestro
