#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Engine {

class Graphic;

// What the event system knows about one pointer (a finger, or the mouse as pointer 0).
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0, 0};
    // Movement since the previous event delivered for this pointer (the press, or the previous drag).
    Vector2 delta{0, 0};
    Vector2 pressPosition{0, 0};
    Ref<GameObject> pointerCurrentRaycast; // the object of the topmost graphic under the pointer
    Ref<Graphic> hitGraphic;
    Ref<GameObject> pointerEnter;    // the enter handler the pointer is over
    Ref<GameObject> pointerPress;    // the object that took the press (down handler, or click handler)
    Ref<GameObject> rawPointerPress; // the object hit by the press
    Ref<GameObject> pointerDrag;     // the drag handler of the press
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    // Set by a handler to say it dealt with the event.
    bool used = false;
    Vector2 lastEventPosition{0, 0};
};

} // namespace Engine
