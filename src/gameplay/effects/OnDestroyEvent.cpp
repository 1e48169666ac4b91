/*
 * Raises its event with its own object once, even if OnDestroy runs again.
 */
#include "gameplay/effects/OnDestroyEvent.h"

#include "platform/core/GameObject.h"

namespace Kestro::Helpers {

void OnDestroyEvent::OnDestroy() {
    if (m_raised) return;
    m_raised = true;
    onDestroy.Invoke(gameObject());
}

} // namespace Kestro::Helpers
