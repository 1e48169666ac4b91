/*
 * Puts the caller's text on the overlay's label, if one is set.
 */
#include "ui/framework/ProcessingPopup.h"

#include "platform/ui/Text.h"

namespace Kestro::UI {

void ProcessingPopup::SetMessage(std::string message) {
    if (m_message) m_message->setText(std::move(message));
}

} // namespace Kestro::UI
