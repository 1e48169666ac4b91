/*
 * Records the requested visibility and eases the bar to its matching position.
 */
#include "ui/framework/OptionsTopCanvas.h"

#include "ui/framework/RectPositionsLerp.h"

namespace Kestro::UI {

void OptionsTopCanvas::SetVisible(bool visible) {
    m_visible = visible;
    if (m_posLerp) m_posLerp->SetPos(visible ? 1 : 0, false);
}

} // namespace Kestro::UI
