#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Kestro {
struct ThemeProfile;
}

namespace Kestro::Content {

// Gives the ice the colour of each theme the theme manager puts on the world, and tunes the sun on its
// object and the ambient fill to the theme's sky.
class ThemeTint : public Engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(const ThemeProfile& theme);

    Engine::Subscription m_onSetupTheme;
};

} // namespace Kestro::Content
