#pragma once

#include "platform/core/Object.h"
#include "ui/framework/AUITopCanvas.h"

namespace Kestro::UI {

class RectPositionsLerp;

// A top bar that eases between its hidden (index 0) and shown (index 1) positions.
class OptionsTopCanvas : public AUITopCanvas {
public:
    // Authored.
    Engine::Ref<RectPositionsLerp> m_posLerp;

    void SetVisible(bool visible) override;
};

} // namespace Kestro::UI
