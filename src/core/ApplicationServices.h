#pragma once

namespace Engine {
class RatingPrompt;
}

namespace Kestro::ApplicationServices {

// The platform services the application manager starts and asks, behind one seam so that a run
// without a service still boots.
void InitializeAnalytics();
// Reports an app activation once the social-network SDK has finished its start.
void InitializeSocialSdk();
// The rating prompt: no custom events needed, two minutes after launch, eight hours between postponements.
void ConfigureRatingPrompt(Engine::RatingPrompt& prompt);
void SetHapticsEnabled(bool enabled);
bool HasNetworkConnection();

} // namespace Kestro::ApplicationServices
