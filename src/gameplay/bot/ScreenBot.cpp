/*
 * Drives one finger through the game's screens, one state per update: holding a touch, standing
 * aside while a level is played, or choosing the next button. m_wanted is the shared table:
 * LookForElements refreshes its element references, WhatToPress takes the first tappable entry in
 * its order, and Settled times that entry across frames. Press and FinishTap then begin and end
 * the touch. OnCreate has to run first, since it fills the table and finds the level bot that
 * OnUpdate dereferences.
 */
#include "gameplay/bot/ScreenBot.h"

#include "gameplay/GameManager.h"
#include "gameplay/bot/LevelBot.h"
#include "gameplay/bot/ScreenTaps.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

#include <unordered_map>

namespace Kestro {

namespace {
// Screens are switched on and off, not created, so a look at every object now and then is enough.
constexpr int kLookEveryFrames = 10;
// The one finger the bot has; the level bot uses it too, never at the same time.
constexpr int kFinger = 0;

// Unscaled, so the waits keep their length when the game's time scale changes.
double Now() {
    return Engine::Time::unscaledTime();
}
} // namespace

void ScreenBot::OnCreate() {
    m_levelBot = gameObject().GetComponent<LevelBot>();
    if (!m_levelBot) m_levelBot = &gameObject().AddComponent<LevelBot>();
    for (std::string_view name : kButtons)
        m_wanted.push_back({name, nullptr});
    m_wanted.push_back({kHudElement, nullptr});
    // Pointers into m_wanted are taken only once it is full: a later push_back could reallocate it
    // and leave them dangling.
    for (Wanted& wanted : m_wanted)
        m_wantedByName.emplace(wanted.name, &wanted);
}

void ScreenBot::OnUpdate() {
    ++m_frame;
    if (m_pressing) {
        // A press in frame 100 is released in frame 104; until then nothing else is looked at.
        if (m_frame - m_pressedAtFrame >= kHoldFrames) FinishTap();
        return;
    }
    LevelBot& level = *m_levelBot;
    if (level.playing()) {
        m_watched = nullptr;
        m_idleSince = -1;
        return;
    }
    if (m_frame - m_lookedAtFrame >= kLookEveryFrames) LookForElements();
    if (MayStartTheLevel() && level.Play()) return;
    const Sighting sighting = WhatToPress();
    if (!sighting.wanted) {
        m_watched = nullptr;
        NoteNothingToPress();
        return;
    }
    m_idleSince = -1;
    if (Settled(sighting)) Press(sighting);
}

void ScreenBot::LookForElements() {
    m_lookedAtFrame = m_frame;
    const auto& byName = m_wantedByName;
    for (Wanted& wanted : m_wanted)
        wanted.element = nullptr;
    // Of several objects with one name, an active one is the one on the screen.
    for (const auto& object : world().objects()) {
        if (object->destroyRequested()) continue;
        const auto found = byName.find(object->name());
        if (found == byName.end()) continue;
        Engine::Ref<Engine::GameObject>& element = found->second->element;
        // The first match is kept unless it is inactive and a later one is active.
        if (!element || (!element->activeInHierarchy() && object->activeInHierarchy()))
            element = object.get();
    }
}

Engine::GameObject* ScreenBot::ElementNamed(std::string_view name) const {
    for (const Wanted& wanted : m_wanted)
        if (wanted.name == name) return wanted.element.get();
    return nullptr;
}

bool ScreenBot::MayStartTheLevel() const {
    const GameManager* manager = GameManager::Instance();
    if (!manager || manager->gameState() != GameState::InGame) return false;
    const Engine::GameObject* hud = ElementNamed(kHudElement);
    return !hud || IsShown(world(), *hud);
}

ScreenBot::Sighting ScreenBot::WhatToPress() {
    const double now = Now();
    for (const Wanted& wanted : m_wanted) {
        const Engine::GameObject* element = wanted.element.get();
        // The HUD element is in the table for lookup only. A button tapped under 1.5 s ago is
        // passed over, so a less wanted one can be chosen meanwhile.
        if (!element || wanted.name == kHudElement || now - wanted.lastTap < kTryAgainSeconds) continue;
        if (const auto point = TapPoint(world(), *element)) return {&wanted, *point};
    }
    return {};
}

bool ScreenBot::Settled(const Sighting& sighting) {
    const double now = Now();
    if (sighting.wanted != m_watched) {
        m_watched = sighting.wanted;
        m_watchedPoint = sighting.point;
        m_watchedSince = m_stillSince = now;
        return false;
    }
    // Measured from where the stillness clock last restarted, not from the last frame, so a slow
    // drift adds up: at 1 pixel a frame, the fourth restarts it.
    if (glm::length(sighting.point - m_watchedPoint) > kStillPixels) {
        m_watchedPoint = sighting.point;
        m_stillSince = now;
    }
    // Movement restarts m_stillSince but not m_watchedSince, which bounds the wait.
    return now - m_stillSince >= kReactionSeconds || now - m_watchedSince >= kLongestWaitSeconds;
}

void ScreenBot::Press(const Sighting& sighting) {
    m_pressing = const_cast<Wanted*>(sighting.wanted);
    m_pressPoint = sighting.point;
    m_pressedAtFrame = m_frame;
    m_watched = nullptr;
    Engine::InputSystem::Of(world()).PressTouch(kFinger, m_pressPoint);
}

void ScreenBot::FinishTap() {
    // Released where it was pressed, even if the button has moved since.
    Engine::InputSystem::Of(world()).ReleaseTouch(kFinger, m_pressPoint);
    m_pressing->lastTap = Now();
    // At 512 names the oldest 256 go, leaving 257 after the append.
    if (m_taps.size() >= kTapsKept) m_taps.erase(m_taps.begin(), m_taps.begin() + kTapsKept / 2);
    m_taps.emplace_back(m_pressing->name);
    m_pressing = nullptr;
}

void ScreenBot::NoteNothingToPress() {
    const double now = Now();
    if (m_idleSince < 0) {
        m_idleSince = now;
        m_stallReported = false;
    }
    // One warning for each idle stretch; a negative m_idleSince marks that none is running.
    if (m_stallReported || now - m_idleSince < kStallSeconds) return;
    m_stallReported = true;
    const GameManager* manager = GameManager::Instance();
    Engine::Log::Warning("Autoplay: nothing to press for ", static_cast<int>(kStallSeconds),
                         " s, game state ", manager ? GameStateName(manager->gameState()) : "none");
}

} // namespace Kestro
