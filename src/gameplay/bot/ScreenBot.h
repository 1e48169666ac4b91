#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Kestro {

class LevelBot;

// Goes through the screens as a person would: each frame it looks at what is drawn, picks the button a
// player would press next, waits until that button has settled and taps it where it is drawn with one
// finger, a press and then a release a few frames later. The level itself is the level bot's (on the
// same object), started once the level is in play and its HUD is on the screen.
class ScreenBot : public Engine::Component {
public:
    // How long a wanted button must be shown, and still, before the finger goes to it.
    static constexpr float kReactionSeconds = 0.3f;
    // A button that keeps moving is pressed where it is after this long.
    static constexpr float kLongestWaitSeconds = 2.0f;
    // Movement of a button's centre, in pixels, that still counts as still.
    static constexpr float kStillPixels = 3.0f;
    static constexpr int kHoldFrames = 4;
    // A button that is still there after a tap (a refused tap, a count-down) is tried again after this.
    static constexpr float kTryAgainSeconds = 1.5f;
    // Time with nothing to press, outside a level, after which it says so in the log.
    static constexpr float kStallSeconds = 30.0f;

    // The buttons it presses, the most wanted first: a popup's over a panel's, a screen's way on last.
    static constexpr std::array<std::string_view, 21> kButtons = {"ClaimButton",
                                                                  "ItemUnlockPopup_ShopType_SimpleClaimBtn",
                                                                  "CardClaimButton",
                                                                  "CardContinueButton",
                                                                  "Card0",
                                                                  "CollectButton",
                                                                  "MultipliedCollectButton",
                                                                  "NextButton",
                                                                  "RetryButton",
                                                                  "LoseNoThanksButton",
                                                                  "Chest0",
                                                                  "Chest1",
                                                                  "Chest2",
                                                                  "Chest3",
                                                                  "Chest4",
                                                                  "Chest5",
                                                                  "Chest6",
                                                                  "Chest7",
                                                                  "Chest8",
                                                                  "ChestRoomDeclineButton",
                                                                  "StartButton"};
    // What tells it the level's HUD is up; a scene without it has no HUD to wait for.
    static constexpr std::string_view kHudElement = "HomeButton";

    LevelBot& levelBot() const { return *m_levelBot; }
    // The names of the elements it tapped, in order: all of a short run's, the latest of a long one's
    // (between kTapsKept / 2 and kTapsKept), so a bot playing for days holds no growing record.
    static constexpr std::size_t kTapsKept = 512;
    const std::vector<std::string>& taps() const { return m_taps; }

    void OnCreate() override;
    void OnUpdate() override;

private:
    struct Wanted {
        std::string_view name;
        Engine::Ref<Engine::GameObject> element;
        double lastTap = -1e9;
    };
    struct Sighting {
        const Wanted* wanted = nullptr;
        Engine::Vector2 point{0, 0};
    };

    // Looks up the named elements again: screens switch on and off, and a popup renames its buttons.
    void LookForElements();
    Engine::GameObject* ElementNamed(std::string_view name) const;
    bool MayStartTheLevel() const;
    Sighting WhatToPress();
    // Waits for the sighting to settle; true when the finger may go.
    bool Settled(const Sighting& sighting);
    void Press(const Sighting& sighting);
    void FinishTap();
    void NoteNothingToPress();

    Engine::Ref<LevelBot> m_levelBot;
    std::vector<Wanted> m_wanted;
    std::unordered_map<std::string_view, Wanted*> m_wantedByName; // made once: looking allocates nothing
    int m_frame = 0;
    int m_lookedAtFrame = -1000;

    // The button it is watching before it presses it.
    const Wanted* m_watched = nullptr;
    Engine::Vector2 m_watchedPoint{0, 0};
    double m_watchedSince = 0, m_stillSince = 0;

    // The tap under way.
    Wanted* m_pressing = nullptr;
    Engine::Vector2 m_pressPoint{0, 0};
    int m_pressedAtFrame = 0;

    double m_idleSince = -1;
    bool m_stallReported = false;
    std::vector<std::string> m_taps;
};

} // namespace Kestro
