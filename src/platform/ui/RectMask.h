#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace Engine {

// Clips the graphics of its object and its descendants to its rectangle, for drawing and for touches.
class RectMask : public Component {
public:
    // Screen-space bounds of the rectangle.
    Rect clipRect() const;
    void OnCreate() override;
};

} // namespace Engine
