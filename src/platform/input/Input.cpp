/*
 * Turns raw input events into the touch list, key states and text that stay fixed until the next
 * input step. Feeding calls only queue events in arrival order; the Input phase lets the feeders
 * add theirs, clears what lasted one frame, then applies the queue. An event that cannot take
 * effect yet stays queued for the next frame. The static Input functions read the results from the
 * current world's InputSystem, which is made on first use.
 */
#include "platform/input/Input.h"

#include "platform/core/World.h"

#include <algorithm>
#include <set>

namespace Engine {

namespace {
// Must keep the order of the first ten Key values, because the index is cast straight to Key: "up"
// is at 6, as is Key::Up.
constexpr std::array<std::string_view, 10> kNamedKeys = {"escape", "return", "backspace", "space", "left",
                                                         "right",  "up",     "down",      "f11",   "f12"};
}

bool KeyFromName(std::string_view name, Key& key) {
    for (std::size_t i = 0; i < kNamedKeys.size(); ++i)
        if (kNamedKeys[i] == name) {
            key = static_cast<Key>(i);
            return true;
        }
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        // Relies on A to Z being contiguous in Key: 'd' gives Key::A + 3, which is Key::D.
        key = static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'a'));
        return true;
    }
    return false;
}

InputSystem::InputSystem(World&) {}

InputSystem& InputSystem::Of(World& world) {
    return world.Service<InputSystem>();
}

void InputSystem::PressTouch(int id, Vector2 p) {
    m_pending.push_back({RawEvent::Kind::Down, id, p, {}});
}
void InputSystem::MoveTouch(int id, Vector2 p) {
    m_pending.push_back({RawEvent::Kind::Move, id, p, {}});
}
void InputSystem::ReleaseTouch(int id, Vector2 p) {
    m_pending.push_back({RawEvent::Kind::Up, id, p, {}});
}
void InputSystem::CancelTouch(int id) {
    m_pending.push_back({RawEvent::Kind::Cancel, id, {}, {}});
}

void InputSystem::SetKey(Key key, bool down) {
    m_pending.push_back(
        {down ? RawEvent::Kind::KeyDown : RawEvent::Kind::KeyUp, static_cast<int>(key), {}, {}});
}

void InputSystem::AddText(std::string_view utf8) {
    m_pending.push_back({RawEvent::Kind::Text, 0, {}, std::string(utf8)});
}

// Presses still in the queue count as held too, or they would start touches after the cancels. The
// set keeps a finger found in both places from being cancelled twice. Key releases go to every
// key, since one for a key that is up changes nothing.
void InputSystem::ReleaseAll() {
    std::set<int> held;
    for (const Touch& t : m_touches)
        held.insert(t.fingerId);
    for (const RawEvent& e : m_pending)
        if (e.kind == RawEvent::Kind::Down) held.insert(e.id);
    for (int id : held)
        CancelTouch(id);
    for (std::size_t k = 0; k < m_keys.size(); ++k)
        SetKey(static_cast<Key>(k), false);
}

// Feeders are not owned, so one must be removed before it is destroyed; adding it twice has no
// effect.
void InputSystem::AddFeeder(InputFeeder& feeder) {
    if (std::find(m_feeders.begin(), m_feeders.end(), &feeder) == m_feeders.end())
        m_feeders.push_back(&feeder);
}

void InputSystem::RemoveFeeder(InputFeeder& feeder) {
    std::erase(m_feeders, &feeder);
}

Touch* InputSystem::FindTouch(int id) {
    for (Touch& t : m_touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

void InputSystem::Run(FramePhase phase) {
    if (phase == FramePhase::Input) ApplyPending();
}

void InputSystem::ApplyPending() {
    // Walks a copy, so a feeder may add or remove feeders from within Feed without breaking the
    // loop.
    for (InputFeeder* feeder : std::vector<InputFeeder*>(m_feeders))
        feeder->Feed(*this);
    // Finished touches stayed listed for one frame so game code could see them end. They go before
    // new events are applied, which frees their ids for new presses.
    std::erase_if(m_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : m_touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    for (KeyState& k : m_keys)
        k.pressed = k.released = false;
    m_text.clear();

    // A release that arrives in the frame of its press waits one frame, so every press is seen. The
    // lists keep their storage from frame to frame.
    m_deferred.clear();
    m_deferredTouches.clear();
    m_deferredKeys.clear();
    const auto contains = [](const std::vector<int>& ids, int id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    // Once an event is held back, later ones of the same finger or key wait too, which keeps their
    // order. Down, Up, Down of one finger in a single frame gives Began, then Ended a frame later,
    // then a new Began in the third. Fingers and keys have separate lists because their numbers
    // overlap.
    for (RawEvent& event : m_pending) {
        const bool isKey = event.kind == RawEvent::Kind::KeyDown || event.kind == RawEvent::Kind::KeyUp;
        const bool isTouch = !isKey && event.kind != RawEvent::Kind::Text;
        if ((isTouch && contains(m_deferredTouches, event.id)) ||
            (isKey && contains(m_deferredKeys, event.id)) || !Apply(event)) {
            (isKey ? m_deferredKeys : m_deferredTouches).push_back(event.id);
            m_deferred.push_back(std::move(event));
        }
    }
    m_pending.swap(m_deferred);
    m_deferred.clear();
}

// Returns false when the event must wait a frame; true means it is done with, even if it was
// ignored.
bool InputSystem::Apply(const RawEvent& event) {
    Touch* touch = FindTouch(event.id);
    switch (event.kind) {
    case RawEvent::Kind::Down:
        if (!touch) {
            m_touches.push_back({event.id, event.position, {0, 0}, TouchPhase::Began});
            return true;
        }
        // A second press of a held finger (its release was lost): end the old touch, begin anew next frame.
        if (touch->phase == TouchPhase::Moved || touch->phase == TouchPhase::Stationary)
            touch->phase = TouchPhase::Ended;
        // A repeated press of a touch begun this frame is dropped; after an ended or canceled
        // touch, the press waits until that entry has left the list.
        return touch->phase == TouchPhase::Began;
    case RawEvent::Kind::Move:
        if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) return true;
        if (event.position == touch->position) return true;
        // Several moves in one frame add up: x going from 10 to 14 to 20 leaves a delta of 10.
        touch->deltaPosition += event.position - touch->position;
        touch->position = event.position;
        // A touch that begins and moves in the same frame stays Began, so the move cannot hide its
        // start.
        if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
        return true;
    case RawEvent::Kind::Up:
    case RawEvent::Kind::Cancel:
        if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) return true;
        if (touch->phase == TouchPhase::Began) return false;
        // A cancel carries no position, so the touch keeps its last one.
        if (event.kind == RawEvent::Kind::Up) {
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
        }
        touch->phase = event.kind == RawEvent::Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        return true;
    case RawEvent::Kind::KeyDown: {
        KeyState& k = m_keys[static_cast<std::size_t>(event.id)];
        // Together with the check in KeyUp, this keeps pressed and released from both being set in
        // one frame.
        if (k.released) return false;
        // Repeated downs of a held key do not count as new presses.
        if (!k.held) k.pressed = true;
        k.held = true;
        return true;
    }
    case RawEvent::Kind::KeyUp: {
        KeyState& k = m_keys[static_cast<std::size_t>(event.id)];
        if (k.pressed) return false;
        if (k.held) k.released = true;
        k.held = false;
        return true;
    }
    case RawEvent::Kind::Text:
        m_text += event.text;
        return true;
    }
    return true;
}

float InputSystem::GetAxisRaw(std::string_view axis) const {
    // Two keys for the same direction still count as 1, and opposite ones cancel out: Left with D
    // gives 1 - 1 = 0.
    auto held = [&](Key a, Key b) { return GetKey(a) || GetKey(b) ? 1.f : 0.f; };
    if (axis == "Horizontal") return held(Key::Right, Key::D) - held(Key::Left, Key::A);
    if (axis == "Vertical") return held(Key::Up, Key::W) - held(Key::Down, Key::S);
    return 0;
}

namespace {
InputSystem& Current() {
    return InputSystem::Of(World::Current());
}
} // namespace

int Input::touchCount() {
    return static_cast<int>(Current().touches().size());
}
// Returns a copy; an index outside the list, negative ones included, makes at() throw
// std::out_of_range.
Touch Input::GetTouch(int index) {
    return Current().touches().at(static_cast<std::size_t>(index));
}
// Refers to the live list, which the next input step changes; copy a touch to keep it longer.
const std::vector<Touch>& Input::touches() {
    return Current().touches();
}
bool Input::GetKey(Key key) {
    return Current().GetKey(key);
}
bool Input::GetKeyDown(Key key) {
    return Current().GetKeyDown(key);
}
bool Input::GetKeyUp(Key key) {
    return Current().GetKeyUp(key);
}
float Input::GetAxisRaw(std::string_view axis) {
    return Current().GetAxisRaw(axis);
}
bool Input::backPressed() {
    return Current().GetKeyDown(Key::Escape) || Current().GetKeyDown(Key::Back);
}
const std::string& Input::textInput() {
    return Current().text();
}

} // namespace Engine
