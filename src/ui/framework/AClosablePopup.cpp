/*
 * Routes clicks on the optional close button to the overridable OnCloseButtonPressed, once the
 * base is created.
 */
#include "ui/framework/AClosablePopup.h"

#include "ui/framework/PushButton.h"

namespace Kestro::UI {

void AClosablePopup::OnCreate() {
    AUIPopup::OnCreate();
    if (m_closeButton)
        m_closeClickSubscription = m_closeButton->onClick.Add([this] { OnCloseButtonPressed(); });
}

} // namespace Kestro::UI
