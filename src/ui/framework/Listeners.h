#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"

#include <functional>
#include <type_traits>
#include <vector>

namespace Kestro::UI {

class PushButton;

// The handlers an owner keeps on buttons and events it does not own: each runs until the set is cleared
// or goes with its owner. A button the owner was built without is skipped.
class Listeners {
public:
    void Listen(PushButton* button, std::function<void()> handler);
    void Listen(const Engine::Ref<PushButton>& button, std::function<void()> handler) {
        Listen(button.get(), std::move(handler));
    }
    template <class... Args>
    void Listen(Engine::Event<Args...>& event, std::type_identity_t<std::function<void(Args...)>> handler) {
        m_subscriptions.push_back(event.Add(std::move(handler)));
    }

    void StopListening() { m_subscriptions.clear(); }
    bool listening() const { return !m_subscriptions.empty(); }

private:
    std::vector<Engine::Subscription> m_subscriptions;
};

} // namespace Kestro::UI
