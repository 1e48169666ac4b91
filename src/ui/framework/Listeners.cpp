/*
 * Ties a handler to a button's own onClick by keeping the returned subscription.
 */
#include "ui/framework/Listeners.h"

#include "ui/framework/PushButton.h"

namespace Kestro::UI {

void Listeners::Listen(PushButton* button, std::function<void()> handler) {
    if (button) m_subscriptions.push_back(button->onClick.Add(std::move(handler)));
}

} // namespace Kestro::UI
