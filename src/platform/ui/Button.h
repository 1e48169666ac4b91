#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace Engine {

// A selectable that raises `onClick` when a press on it is released over it while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& event) override;
    // Clicks from code, under the same conditions as a tap.
    void Press();
};

} // namespace Engine
