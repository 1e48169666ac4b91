/*
 * While enabled, listens for the world's theme changes and on each one recolours the ice, then
 * derives the ambient fill and the sun's colour together from the sky's top and horizon colours.
 */
#include "content/look/ThemeTint.h"

#include "content/Look.h"
#include "core/ThemeProfile.h"
#include "gameplay/effects/ThemeManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

namespace Kestro::Content {

void ThemeTint::OnEnable() {
    m_onSetupTheme = ThemeManager::onSetupTheme.In(world()).Add(
        [self = Engine::Ref<ThemeTint>(this)](const ThemeProfile& theme) {
            if (self) self->Apply(theme);
        });
}

void ThemeTint::Apply(const ThemeProfile& theme) {
    Look::IceMaterial()->color = Look::IceTint(theme.iceColor);
    const Look::ThemeLight light = Look::LightFor(theme.skyTopColor, theme.skyHorizonColor);
    Engine::RenderSettings::Current().ambientLight = light.ambient;
    // Looked up afresh on each change; on an object without a light, the ice and ambient are still
    // set.
    if (Engine::Light* sun = GetComponent<Engine::Light>()) sun->color = light.sun;
}

void ThemeTint::OnDisable() {
    m_onSetupTheme.Reset();
}

} // namespace Kestro::Content
