#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Kestro::Content {

// Gives the ice the colour of each theme the theme manager puts on the world.
class ThemeTint : public Engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::EventId m_onSetupTheme;
};

} // namespace Kestro::Content
