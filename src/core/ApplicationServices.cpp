/*
 * Passes start-up calls and queries on to the engine's services and keeps no state of its own.
 */
#include "core/ApplicationServices.h"

#include "platform/services/Analytics.h"
#include "platform/services/Haptics.h"
#include "platform/services/Network.h"
#include "platform/services/RatingPrompt.h"
#include "platform/services/SocialSdk.h"

namespace Kestro::ApplicationServices {

void InitializeAnalytics() {
    Engine::Analytics::Initialize();
}

void InitializeSocialSdk() {
    Engine::SocialSdk::Initialize([] { Engine::SocialSdk::ActivateApp(); });
}

void ConfigureRatingPrompt(Engine::RatingPrompt& prompt) {
    prompt.settings.minimumCustomEvents = 0;
    // The unit is hours: 0.0333 × 60 gives the two minutes.
    prompt.settings.delayAfterLaunchHours = 0.033333335f;
    prompt.settings.postponeCooldownHours = 8.f;
    // Runs last, so the settings above are in place when it starts.
    prompt.Initialize();
}

void SetHapticsEnabled(bool enabled) {
    Engine::Haptics::SetEnabled(enabled);
}

bool HasNetworkConnection() {
    // Anything but NotReachable counts as connected, whatever the kind of link.
    return Engine::Network::reachability() != Engine::NetworkReachability::NotReachable;
}

} // namespace Kestro::ApplicationServices
