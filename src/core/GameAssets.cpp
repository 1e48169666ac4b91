/*
 * Looks up themes and unlockable categories by their index in the catalogue's vectors. theme()
 * fetches the live configuration and the saved win count, and ThemeFor turns them into an entry
 * through ThemeIndexFor. A theme index out of range throws, while an unknown category gives null.
 */
#include "core/GameAssets.h"

#include "core/ApplicationManager.h"
#include "core/GameConfig.h"
#include "data/GameDatas.h"
#include "platform/audio/AudioMixer.h"

#include <stdexcept>

namespace Kestro {

Engine::AudioMixer& GameAssets::mixer() const {
    return audioMixer ? *audioMixer : Engine::AudioMixer::Main();
}

const ThemeProfile& GameAssets::theme() const {
    return ThemeFor(ApplicationManager::config(), ApplicationManager::datas().totalLevelDoneCount());
}

int GameAssets::ThemeIndexFor(const GameConfig& config, int totalLevelDoneCount) const {
    const int count = static_cast<int>(themes.size());
    if (count == 0) throw std::logic_error("the catalogue has no theme");
    // Returned unchecked; ThemeFor does the range check.
    if (config.selectedTheme != -1) return config.selectedTheme;
    const int perTheme = config.theme.levelCountBeforeNewTheme;
    // Keeps the division below away from zero and the remainder from going negative.
    if (perTheme <= 0 || totalLevelDoneCount < 0) return 0;
    // With 3 levels per theme and 4 themes, 14 wins give 14 / 3 = 4, then 4 % 4 = 0: back to the
    // first theme.
    return (totalLevelDoneCount / perTheme) % count;
}

const ThemeProfile& GameAssets::ThemeFor(const GameConfig& config, int totalLevelDoneCount) const {
    const int index = ThemeIndexFor(config, totalLevelDoneCount);
    if (index < 0 || index >= static_cast<int>(themes.size()))
        throw std::logic_error("selectedTheme " + std::to_string(index) + " is not a theme of the catalogue");
    return themes[static_cast<std::size_t>(index)];
}

const UnlockableContentInfo* GameAssets::Category(int type) const {
    if (type < 0 || type >= static_cast<int>(unlockableContentInfoArray.size())) return nullptr;
    return &unlockableContentInfoArray[static_cast<std::size_t>(type)];
}

void GameAssets::CopyCategoryTypesToItems() {
    for (UnlockableContentInfo& category : unlockableContentInfoArray)
        category.CopyTypeToItems();
}

} // namespace Kestro
