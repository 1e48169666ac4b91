#include "content/look/ThemeTint.h"

#include "content/Look.h"
#include "core/ThemeProfile.h"
#include "gameplay/effects/ThemeManager.h"
#include "platform/render/Material.h"

namespace Kestro::Content {

void ThemeTint::OnEnable() {
    m_onSetupTheme = ThemeManager::onSetupTheme.Add(
        [](const ThemeProfile& theme) { Look::IceMaterial()->color = Look::IceTint(theme.iceColor); });
}

void ThemeTint::OnDisable() {
    ThemeManager::onSetupTheme.Remove(&m_onSetupTheme);
}

} // namespace Kestro::Content
