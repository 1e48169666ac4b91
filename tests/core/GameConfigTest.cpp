/*
 * Checks when GameConfig announces that it is ready, and how GameAssets picks a theme from the
 * number of levels won. The first test drives the config through a world's remote settings, the
 * second calls the theme functions directly.
 */
#include "core/GameConfig.h"

#include "core/GameAssets.h"
#include "platform/core/World.h"
#include "platform/services/RemoteSettings.h"

#include <gtest/gtest.h>

namespace Kestro {
namespace {

TEST(GameConfig, ReadinessFiresOnceForEarlySubscribersAndLateOnesFindItReady) {
    Engine::World world;
    Engine::RemoteSettings& remote = Engine::RemoteSettings::Of(world);
    GameConfig config;
    config.application.enableRemoteSettings = true;
    int early = 0, late = 0;
    config.onInitialized.AddUnowned([&] { ++early; });
    EXPECT_FALSE(config.isInitialized());
    config.Inititialize(world);
    EXPECT_TRUE(config.isInitialized());
    config.onInitialized.AddUnowned([&] { ++late; });
    remote.NotifyUpdated();
    remote.NotifyUpdated();
    // Readiness was reached in Inititialize, before any remote update, so neither the two
    // notifications nor this direct call may raise the event again.
    config.OnRemoteSettingsUpdate();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(config.application.targetFrameRate, 60);
    EXPECT_EQ(remote.updated.count(), 1u);
    config.OnDisable();
    EXPECT_TRUE(remote.updated.empty());
}

TEST(GameAssets, ThemesFollowProgressUnlessOneIsSelected) {
    GameConfig config;
    GameAssets assets;
    assets.themes.resize(3);
    config.theme.levelCountBeforeNewTheme = 2;
    std::vector<int> chosen;
    for (int won = 0; won < 8; ++won)
        chosen.push_back(assets.ThemeIndexFor(config, won));
    // The index is won / 2 modulo 3: 5 wins give 2, and 6 give 3, which wraps to 0.
    EXPECT_EQ(chosen, (std::vector<int>{0, 0, 1, 1, 2, 2, 0, 0}));
    // Zero cannot serve as a divisor; the first theme is expected instead.
    config.theme.levelCountBeforeNewTheme = 0;
    EXPECT_EQ(assets.ThemeIndexFor(config, 5), 0);
    config.selectedTheme = 1;
    // Comparing addresses proves that the stored theme itself is returned, not a copy.
    for (int won : {0, 3, 100})
        EXPECT_EQ(&assets.ThemeFor(config, won), &assets.themes[1]);
}

} // namespace
} // namespace Kestro
