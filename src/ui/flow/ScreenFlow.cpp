/*
 * Decides and opens the screen that follows a level's start, win or end. A win goes through
 * NextAfterWin, whose answer OpenAfterWin turns into a reward room or, through ReturnToMenu, the
 * main panel behind the fade.
 */
#include "ui/flow/ScreenFlow.h"

#include "gameplay/GameManager.h"
#include "ui/framework/AUIManager.h"
#include "ui/level/GamePanel.h"
#include "ui/meta/BonusCardsPanel.h"
#include "ui/meta/ChestRoomPanel.h"
#include "ui/meta/MainPanel.h"

namespace Kestro::Scene::MainScene::UI::ScreenFlow {

// The chest room takes precedence: 3 keys lead there even with bonus cards enabled, while 2 keys
// do not.
AfterWin NextAfterWin(int heldKeys, bool bonusCardsEnabled) {
    if (heldKeys > kKeysBeforeChestRoom) return AfterWin::ChestRoom;
    return bonusCardsEnabled ? AfterWin::BonusCards : AfterWin::MainMenu;
}

// Without a manager the level still starts, only with no HUD opened.
void StartLevel(Kestro::UI::AUIManager* manager) {
    if (manager) manager->OpenPanel<GamePanel>();
    if (GameManager* game = GameManager::Instance()) game->StartGame();
}

void OpenAfterWin(Kestro::UI::AUIManager& manager, AfterWin next) {
    switch (next) {
    case AfterWin::ChestRoom:
        // Init is called on the returned panel at once, without waiting for the outgoing panel to
        // finish closing.
        manager.OpenPanel<ChestRoomPanel>({.closeAndOpenSimultaneous = false})->Init();
        return;
    case AfterWin::BonusCards:
        manager.OpenPanel<BonusCardsPanel>({.closeAndOpenSimultaneous = false})->Init();
        return;
    case AfterWin::MainMenu:
        ReturnToMenu(manager);
        return;
    }
}

void ReturnToMenu(Kestro::UI::AUIManager& manager, std::function<void()> underCover, float delay) {
    manager.OpenPanelWithFade<MainPanel>(
        [underCover = std::move(underCover)] {
            // The caller's work runs before the level is loaded.
            if (underCover) underCover();
            // The level counters already say which level comes: the next after a win, the same otherwise.
            if (GameManager* game = GameManager::Instance()) game->SetTargetLevelAndLoadLevel();
        },
        {.showDelay = delay});
}

} // namespace Kestro::Scene::MainScene::UI::ScreenFlow
