#pragma once

#include "platform/core/Math.h"
#include "platform/core/Subsystem.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class World;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger this frame; positions are screen pixels from the bottom left.
struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

// clang-format off
enum class Key {
    Escape, Return, Backspace, Space, Left, Right, Up, Down, F11, F12,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Back, // the platform's back button
    Count
};
// clang-format on

// Names as input scripts write them: "escape", "left", ..., "a".."z"; false when unknown.
bool KeyFromName(std::string_view name, Key& key);

class InputSystem;

// Something that adds raw events at the start of every input step, before they are applied (a script).
class InputFeeder {
public:
    virtual ~InputFeeder() = default;
    virtual void Feed(InputSystem& input) = 0;
};

// The input of one world: platform and scripts feed raw events, the frame turns them into
// the touch list and key states that game code reads through `Input`.
class InputSystem : public Subsystem {
public:
    explicit InputSystem(World& world);
    static InputSystem& Of(World& world);

    // Feeding, from the platform or from a script; applied at the next frame's input step.
    void PressTouch(int fingerId, Vector2 position);
    void MoveTouch(int fingerId, Vector2 position);
    void ReleaseTouch(int fingerId, Vector2 position);
    void CancelTouch(int fingerId);
    void SetKey(Key key, bool down);
    void AddText(std::string_view utf8);
    // Cancels every held touch and releases every held key (the window lost focus).
    void ReleaseAll();
    void AddFeeder(InputFeeder& feeder);
    void RemoveFeeder(InputFeeder& feeder);

    // Reading.
    const std::vector<Touch>& touches() const { return m_touches; }
    bool GetKey(Key key) const { return m_keys[Index(key)].held; }
    bool GetKeyDown(Key key) const { return m_keys[Index(key)].pressed; }
    bool GetKeyUp(Key key) const { return m_keys[Index(key)].released; }
    // -1, 0 or 1, from the arrows and A/D ("Horizontal") or W/S ("Vertical").
    float GetAxisRaw(std::string_view axis) const;
    const std::string& text() const { return m_text; }

    void Run(FramePhase phase) override;

private:
    struct RawEvent {
        enum class Kind { Down, Move, Up, Cancel, KeyDown, KeyUp, Text } kind;
        int id = 0;
        Vector2 position{0, 0};
        std::string text;
    };
    struct KeyState {
        bool held = false, pressed = false, released = false;
    };
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    Touch* FindTouch(int fingerId);
    bool Apply(const RawEvent& event);
    void ApplyPending();

    std::vector<InputFeeder*> m_feeders;
    std::vector<RawEvent> m_pending;
    std::vector<RawEvent> m_deferred; // the events left for the next frame, while they are sorted out
    std::vector<int> m_deferredTouches, m_deferredKeys;
    std::vector<Touch> m_touches;
    std::array<KeyState, static_cast<std::size_t>(Key::Count)> m_keys{};
    std::string m_text;
};

// What game code reads, from the current world.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static float GetAxisRaw(std::string_view axis);
    // The back key went down this frame: Escape, or the platform's back button.
    static bool backPressed();
    static const std::string& textInput();
};

} // namespace Engine
