/*
 * Routes the close button to the virtual OnCloseButtonPressed, which subclasses may override.
 */
#include "ui/framework/AClosablePopup.h"

namespace Kestro::UI {

void AClosablePopup::OnCreate() {
    AUIPopup::OnCreate();
    Listen(m_closeButton, [this] { OnCloseButtonPressed(); });
}

} // namespace Kestro::UI
