/*
 * Looks up the settings service of a given world and raises its update event when asked to.
 */
#include "platform/services/RemoteSettings.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Engine {

RemoteSettings& RemoteSettings::Of(World& world) {
    return world.Service<RemoteSettings>();
}

void RemoteSettings::NotifyUpdated() {
    Log::Debug("remote settings: updated");
    updated.Invoke();
}

} // namespace Engine
