#pragma once

#include "core/ThemeProfile.h"
#include "core/UnlockableContentInfo.h"
#include "platform/core/Prefab.h"

#include <vector>

namespace Engine {
class AudioMixer;
}

namespace Kestro {

class GameConfig;

// The catalogue: levels, themes, unlockable categories and the shared effect templates.
class GameAssets {
public:
    // The mixer with the "Master", "Music" and "Sfx" volumes; null means the engine's main mixer.
    Engine::AudioMixer* audioMixer = nullptr;
    Engine::AudioMixer& mixer() const;
    std::vector<Engine::Prefab> gameLevels;
    Engine::Prefab iceExplosion;
    std::vector<ThemeProfile> themes;
    // Entry i is the category whose type has the value i.
    std::vector<UnlockableContentInfo> unlockableContentInfoArray;
    Engine::Prefab iceGround;

    const std::vector<Engine::Prefab>& levels() const { return gameLevels; }

    // The current theme, from the live configuration and the saved progress.
    const ThemeProfile& theme() const;
    // The theme the configuration selects after this many won levels; themes must not be empty.
    const ThemeProfile& ThemeFor(const GameConfig& config, int totalLevelDoneCount) const;
    int ThemeIndexFor(const GameConfig& config, int totalLevelDoneCount) const;

    // The category of that type value, or null when the catalogue has none.
    const UnlockableContentInfo* Category(int type) const;

    void CopyCategoryTypesToItems();
};

} // namespace Kestro
