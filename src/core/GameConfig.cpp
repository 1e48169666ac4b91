#include "core/GameConfig.h"

#include "platform/core/Log.h"
#include "platform/services/RemoteSettings.h"

namespace Kestro {

void GameConfig::Inititialize(Engine::World& world) {
    m_isInitialized = false;
    OnRemoteSettingsUpdate();
    // Nothing is read from the remote settings: the configuration is already ready when they arrive.
    if (application.enableRemoteSettings && !m_remoteSettingsSubscription)
        m_remoteSettingsSubscription =
            Engine::RemoteSettings::Of(world).updated.Add([this] { OnRemoteSettingsUpdate(); });
}

void GameConfig::OnRemoteSettingsUpdate() {
    if (m_isInitialized) return;
    m_isInitialized = true;
    Engine::Log::Info("GameConfig - OnRemoteSettingsUpdate()");
    if (!onInitialized.empty()) onInitialized.Invoke();
    onInitialized.Clear();
}

void GameConfig::OnDisable() {
    m_remoteSettingsSubscription.Reset();
}

} // namespace Kestro
