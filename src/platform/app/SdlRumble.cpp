/*
 * Plays haptic impulses on a game controller through SDL. The search opens controllers in turn and
 * gives the first with rumble to a device object, which owns the handle from then on. An impulse
 * is looked up as a pattern and scaled to SDL's motor range.
 */
#include "platform/app/SdlRumble.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <algorithm>

namespace Engine {

RumblePattern RumbleFor(HapticType type) {
    switch (type) {
    case HapticType::Selection:
        return {0.f, 0.25f, 20};
    case HapticType::LightImpact:
        return {0.2f, 0.35f, 40};
    case HapticType::MediumImpact:
        return {0.45f, 0.55f, 60};
    case HapticType::Success:
        return {0.3f, 0.7f, 160};
    case HapticType::Failure:
        return {0.8f, 0.4f, 260};
    }
    // Reached only by a value outside the listed cases: zero strength for zero time.
    return {0, 0, 0};
}

namespace {
Uint16 Motor(float strength) {
    // Clamping first keeps the product within 16 bits; 0.25 gives 16383.75, cut to 16383.
    return static_cast<Uint16>(std::clamp(strength, 0.f, 1.f) * 0xffff);
}

class SdlRumbleDevice : public HapticDevice {
public:
    // Takes an open controller, which nobody else may close, as the destructor does so.
    explicit SdlRumbleDevice(SDL_GameController* controller) : m_controller(controller) {}
    ~SdlRumbleDevice() override { SDL_GameControllerClose(m_controller); }

    void Play(HapticType type) override {
        const RumblePattern p = RumbleFor(type);
        // A controller pulled out stops taking rumble; the impulse is still recorded by Haptics.
        SDL_GameControllerRumble(m_controller, Motor(p.lowFrequency), Motor(p.highFrequency), p.milliseconds);
    }

private:
    SDL_GameController* m_controller;
};
} // namespace

std::unique_ptr<HapticDevice> OpenRumbleDevice() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (!controller) continue;
        if (SDL_GameControllerHasRumble(controller)) {
            Log::Info("Haptics: rumble on ", SDL_GameControllerName(controller));
            return std::make_unique<SdlRumbleDevice>(controller);
        }
        // Opened only to ask about rumble, so it is closed before the next is tried.
        SDL_GameControllerClose(controller);
    }
    return nullptr;
}

} // namespace Engine
