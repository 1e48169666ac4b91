#pragma once

// Moving a headless game between its levels the way the benchmarks need: back to the menu through the
// screens, then the chosen level loaded behind it.
#include "core/ApplicationManager.h"
#include "data/GameDatas.h"
#include "gameplay/GameManager.h"
#include "platform/app/App.h"

namespace BenchLevels {

// A level that has not ended after a minute of play is given up.
inline constexpr long kMaxFramesPerLevel = 60 * 60;

inline bool LevelLoaded() {
    Kestro::GameManager* manager = Kestro::GameManager::Instance();
    return manager && manager->level() && !manager->inLoading();
}

inline bool InMenuWithTheLevelLoaded() {
    return LevelLoaded() && Kestro::GameManager::Instance()->gameState() == Kestro::GameState::InMenu;
}

// Back in the menu through the screens, then level `index` is the one loaded.
inline void LoadLevel(Engine::App& app, int index) {
    for (long i = 0; i < kMaxFramesPerLevel && !InMenuWithTheLevelLoaded(); ++i)
        app.Step();
    Kestro::ApplicationManager::datas().setLevelProgression(index);
    Kestro::GameManager::Instance()->SetTargetLevelAndLoadLevel();
    app.Step();
    for (int i = 0; i < 600 && !LevelLoaded(); ++i)
        app.Step();
}

} // namespace BenchLevels
