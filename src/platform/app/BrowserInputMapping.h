#pragma once

#include "platform/core/Math.h"
#include "platform/input/Input.h"

#include <string_view>

namespace Engine {

// Where the canvas sits on the page, in CSS pixels from the top left of the viewport.
struct CanvasBox {
    double left = 0;
    double top = 0;
    double width = 1;
    double height = 1;
};

struct PixelSize {
    int width = 1;
    int height = 1;
};

// The engine key of a DOM KeyboardEvent.code ("KeyA", "ArrowLeft", "Escape"...); false for keys
// the game does not read.
bool KeyFromDomCode(std::string_view code, Key& key);

// A point on the page (CSS pixels, y down) as screen pixels of a canvas of `screen` device pixels
// (y up, origin bottom left), the same frame the mouse and touches have in a window.
Vector2 PagePointToScreen(double pageX, double pageY, const CanvasBox& box, PixelSize screen);

// The drawing buffer of a canvas shown at cssWidth x cssHeight on a screen of `devicePixelRatio`:
// one pixel per device pixel, at least 1 and at most maxSide on a side (the aspect kept when cut).
PixelSize DevicePixelSize(double cssWidth, double cssHeight, double devicePixelRatio, int maxSide = 8192);

} // namespace Engine
