/*
 * Finds the settings service of a given world and announces updates, logging first and then
 * raising the event.
 */
#include "platform/services/RemoteSettings.h"

#include "platform/core/World.h"
#include "platform/services/Log.h"

namespace Engine {

RemoteSettings& RemoteSettings::Of(World& world) {
    return world.Service<RemoteSettings>();
}

void RemoteSettings::NotifyUpdated() {
    Log::Debug("remote settings: updated");
    updated.Invoke();
}

} // namespace Engine
