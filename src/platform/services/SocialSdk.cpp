/*
 * Tracks initialisation and app activations in one process-wide state. Initialize must come before
 * ActivateApp for an activation to count.
 */
#include "platform/services/SocialSdk.h"

#include "platform/core/Log.h"

namespace Engine {

namespace {
struct SocialState {
    bool initialized = false;
    int activations = 0;
};

SocialState& State() {
    static SocialState state;
    return state;
}
} // namespace

void SocialSdk::Initialize(const std::function<void()>& onInitialized) {
    if (!State().initialized) {
        State().initialized = true;
        Log::Debug("social SDK: initialised locally");
    }
    // Runs on every call, including repeated ones, and after the flag is set, so the callback may
    // itself report an activation.
    if (onInitialized) onInitialized();
}

bool SocialSdk::initialized() {
    return State().initialized;
}

void SocialSdk::ActivateApp() {
    if (!State().initialized) {
        Log::Warning("social SDK: app activation reported before initialisation; ignored");
        return;
    }
    ++State().activations;
    Log::Debug("social SDK: app activation ", State().activations);
}

int SocialSdk::activationCount() {
    return State().activations;
}

void SocialSdk::Reset() {
    // Clears the flag as well, so activations are ignored again until the next Initialize.
    State() = SocialState{};
}

} // namespace Engine
