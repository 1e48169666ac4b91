#pragma once

#include <functional>

namespace Engine {

// The social-network SDK with no network behind it: initialisation completes at once, and app
// activations are counted and logged.
class SocialSdk {
public:
    // Calls onInitialized (if any) once initialisation is done, here before returning.
    static void Initialize(const std::function<void()>& onInitialized = {});
    static bool initialized();
    // Reports that the app came to the foreground; ignored (with a warning) before Initialize.
    static void ActivateApp();
    static int activationCount();
    // Back to the state of a fresh process, for tests.
    static void Reset();
};

} // namespace Engine
