#pragma once

#include "core/ThemeProfile.h"
#include "platform/core/ClassEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Engine {
class Material;
}

namespace Kestro {

// Puts the level's theme on the world after every level load: the sky and the fog.
class ThemeManager : public Engine::Component {
public:
    static inline const Engine::ClassEvent<const ThemeProfile&> onSetupTheme;

    // Turns a theme's sky identifier into its material; by default the theme's sky colours with clouds.
    std::function<std::shared_ptr<Engine::Material>(const ThemeProfile&)> m_skyboxResolver;

    // The loaded level's fixed theme when it has one, else the catalogue's current theme.
    static const ThemeProfile& CurrentTheme();
    void ApplyTheme(const ThemeProfile& theme);

    void OnCreate() override;

private:
    std::shared_ptr<Engine::Material> Skybox(const ThemeProfile& theme);

    Engine::Subscription m_levelLoaded;
    // One material per identifier, so a level load hands the camera the untouched original.
    std::map<std::string, std::shared_ptr<Engine::Material>> m_skyboxes;
};

} // namespace Kestro
