#pragma once

#include "platform/core/Math.h"
#include "platform/input/FingerIds.h"

#include <SDL.h>

namespace Engine {

class World;
class InputSystem;

// Turns SDL's mouse, finger, key and text events into the touch list and keys; the mouse is touch 0.
class SdlInput {
public:
    explicit SdlInput(SDL_Window* window) : m_window(window) {}

    // False when the event is not input.
    bool Feed(const SDL_Event& event, World& world);
    // The window lost focus: held touches are cancelled and keys released, since their ends never come.
    void ReleaseAll(World& world);

private:
    void FeedMouse(const SDL_Event& event, World& world, InputSystem& input);
    void FeedFinger(const SDL_TouchFingerEvent& event, World& world, InputSystem& input);
    Vector2 WindowToScreen(const World& world, int x, int y) const;

    SDL_Window* m_window;
    FingerIds m_fingers;
};

// The engine key of an SDL key; false for keys the game does not read.
bool KeyFromSdl(SDL_Keycode code, int& key);

} // namespace Engine
