/*
 * Writes a caller's title and message into their labels, skipping a label that is unset.
 */
#include "ui/framework/InformationPopup.h"

#include "platform/ui/Text.h"

namespace Kestro::UI {

void InformationPopup::SetMessage(std::string message) {
    if (m_message) m_message->setText(std::move(message));
}

void InformationPopup::SetTitle(std::string title) {
    if (m_title) m_title->setText(std::move(title));
}

} // namespace Kestro::UI
