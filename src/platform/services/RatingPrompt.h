#pragma once

#include "platform/core/Component.h"
#include "platform/services/RatingPromptAlert.h"

#include <cstdint>
#include <functional>

namespace Engine {

struct RatingPromptSettings {
    int minimumCustomEvents = 0;
    float delayAfterLaunchHours = 0.0f;
    float postponeCooldownHours = 0.0f;
};

// Asks the player to rate the game. There is no store here: a positive answer is logged and ends
// the asking for good, a neutral one postpones it by the cool-down, a negative one ends it. Those
// decisions are kept in the preferences so that they survive the run.
class RatingPrompt : public Component {
public:
    RatingPromptSettings settings;

    // Starts the clock of the delay after launch and reads the stored decisions.
    void Initialize();
    bool initialized() const { return m_initialized; }

    void SetAlert(Ref<RatingPromptAlert> alert) { m_alert = alert; }
    RatingPromptAlert* alert() const { return m_alert.get(); }

    // Something worth counting happened (a won level...); the prompt waits for settings.minimumCustomEvents.
    void RegisterCustomEvent() { ++m_customEvents; }

    // Initialised, an alert installed, never answered for good, past the delay and the cool-down.
    bool ShouldShow() const;
    // Shows the alert when ShouldShow; true when it did.
    bool TryShow();
    void HandleAnswer(RatingAnswer answer);

    // Seconds since 1970 UTC; replaceable so that tests can move the wall clock.
    void SetWallClock(std::function<std::int64_t()> clock) { m_wallClock = std::move(clock); }

    static constexpr const char* kDoneKey = "Engine.RatingPrompt.Done";
    static constexpr const char* kPostponedUntilKey = "Engine.RatingPrompt.PostponedUntil";

private:
    std::int64_t Now() const;
    double SecondsSinceInitialize() const;

    Ref<RatingPromptAlert> m_alert;
    std::function<std::int64_t()> m_wallClock;
    double m_initializedAt = 0;
    int m_customEvents = 0;
    bool m_initialized = false;
    bool m_done = false;
    std::int64_t m_postponedUntil = 0;
};

} // namespace Engine
