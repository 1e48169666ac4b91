/*
 * Translates SDL events into calls on the world's InputSystem. Feed sorts events by type: mouse
 * and finger events become presses, moves and releases of numbered touches, key events become key
 * states, and typed text is passed on as it is. Positions are converted from SDL's downward y to
 * screen coordinates with y up. The finger table persists between events, so a finger's moves and
 * its release reach the touch its press began.
 */
#include "platform/app/SdlInput.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace Engine {

// Writes key only when it returns true; otherwise the caller's value stays as it was.
bool KeyFromSdl(SDL_Keycode code, int& key) {
    auto set = [&](Key k) { return key = static_cast<int>(k), true; };
    // SDL's letter codes are consecutive, and Key's letters must be too: SDLK_c is two past SDLK_a
    // and becomes Key::A + 2.
    if (code >= SDLK_a && code <= SDLK_z)
        return set(static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a)));
    switch (code) {
    case SDLK_ESCAPE:
        return set(Key::Escape);
    case SDLK_AC_BACK:
        return set(Key::Back);
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return set(Key::Return);
    case SDLK_BACKSPACE:
        return set(Key::Backspace);
    case SDLK_SPACE:
        return set(Key::Space);
    case SDLK_LEFT:
        return set(Key::Left);
    case SDLK_RIGHT:
        return set(Key::Right);
    case SDLK_UP:
        return set(Key::Up);
    case SDLK_DOWN:
        return set(Key::Down);
    case SDLK_F11:
        return set(Key::F11);
    case SDLK_F12:
        return set(Key::F12);
    default:
        return false;
    }
}

bool SdlInput::Feed(const SDL_Event& event, World& world) {
    InputSystem& input = InputSystem::Of(world);
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        FeedMouse(event, world, input);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        FeedFinger(event.tfinger, world, input);
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        int key = 0;
        // Auto-repeat is not a new press.
        if (!event.key.repeat && KeyFromSdl(event.key.keysym.sym, key))
            input.SetKey(static_cast<Key>(key), event.type == SDL_KEYDOWN);
        // Unmapped and repeated keys still count as input, so the caller sees them as handled.
        return true;
    }
    case SDL_TEXTINPUT:
        input.AddText(event.text.text);
        return true;
    default:
        return false;
    }
}

void SdlInput::FeedMouse(const SDL_Event& event, World& world, InputSystem& input) {
    // Touches arrive as finger events; their mouse copies would press touch 0 a second time.
    if (event.type == SDL_MOUSEMOTION) {
        // Motion counts only while the left button is held, since hovering is no touch.
        if (event.motion.which == SDL_TOUCH_MOUSEID || !(event.motion.state & SDL_BUTTON_LMASK)) return;
        input.MoveTouch(0, WindowToScreen(world, event.motion.x, event.motion.y));
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
    const Vector2 at = WindowToScreen(world, event.button.x, event.button.y);
    if (event.type == SDL_MOUSEBUTTONDOWN)
        input.PressTouch(0, at);
    else
        input.ReleaseTouch(0, at);
}

void SdlInput::FeedFinger(const SDL_TouchFingerEvent& event, World& world, InputSystem& input) {
    // SDL can also report the mouse as a finger, and taking both would make two touches of one
    // click.
    if (event.touchId == SDL_MOUSE_TOUCHID) return; // the mouse already is touch 0
    // Finger coordinates are 0..1 across the window, y down.
    const Vector2 at{event.x * world.screenWidth(), (1 - event.y) * world.screenHeight()};
    if (event.type == SDL_FINGERDOWN) {
        input.PressTouch(m_fingers.Press(event.touchId, event.fingerId), at);
    } else if (event.type == SDL_FINGERMOTION) {
        // A negative id means that the finger has no touch, for instance because ReleaseAll
        // cleared the table while it was still down; its later events are dropped.
        if (const int id = m_fingers.Find(event.touchId, event.fingerId); id >= 0) input.MoveTouch(id, at);
    } else if (const int id = m_fingers.Release(event.touchId, event.fingerId); id >= 0) {
        input.ReleaseTouch(id, at);
    }
}

void SdlInput::ReleaseAll(World& world) {
    // The finger table and the input system are cleared together, so neither holds a touch the
    // other has forgotten.
    m_fingers.Clear();
    InputSystem::Of(world).ReleaseAll();
}

Vector2 SdlInput::WindowToScreen(const World& world, int x, int y) const {
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(m_window, &windowW, &windowH);
    // The mouse is reported in window units, which differ from screen pixels on a high-density
    // display. With a 540 x 960 window and a 1080 x 1920 screen, (270, 240) becomes (540, 1440).
    // The max keeps a window of zero size from dividing by zero.
    const float sx = static_cast<float>(world.screenWidth()) / std::max(windowW, 1);
    const float sy = static_cast<float>(world.screenHeight()) / std::max(windowH, 1);
    return {x * sx, world.screenHeight() - y * sy};
}

} // namespace Engine
