#pragma once

#include <functional>

namespace Kestro::UI {
class AUIManager;
}

namespace Kestro::Scene::MainScene::UI {

// Which screen follows which around a level, in one place: the menu, the level screens and the reward
// rooms ask here instead of opening one another by type.
namespace ScreenFlow {

// Where a won level leads once the win panel is done.
enum class AfterWin { ChestRoom, BonusCards, MainMenu };

// More keys held than this open the chest room.
constexpr int kKeysBeforeChestRoom = 2;

AfterWin NextAfterWin(int heldKeys, bool bonusCardsEnabled);

// From the menu into the level: the game's HUD, then the drive starts.
void StartLevel(Kestro::UI::AUIManager* manager);
// The room the won level leads to, shown once the win panel has hidden; the menu comes behind the fade.
void OpenAfterWin(Kestro::UI::AUIManager& manager, AfterWin next);
// Back to the main panel behind the fade. Once the screen is covered, `underCover` runs and the level
// to play loads: the next one after a win, the same one again after a failure or a level left.
void ReturnToMenu(Kestro::UI::AUIManager& manager, std::function<void()> underCover = {}, float delay = 0);

} // namespace ScreenFlow

} // namespace Kestro::Scene::MainScene::UI
