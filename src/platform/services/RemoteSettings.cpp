#include "platform/services/RemoteSettings.h"

#include "platform/services/Log.h"

namespace Engine {

Event<>& RemoteSettings::updated() {
    static Event<> event;
    return event;
}

void RemoteSettings::NotifyUpdated() {
    Log::Debug("remote settings: updated");
    updated().Invoke();
}

} // namespace Engine
