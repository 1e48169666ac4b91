/*
 * Puts together the main scene's whole interface by calling one builder after another with the
 * same world and UI root. The results are not kept here, because the builders hand their screens
 * to the manager. The call order matters for drawing: a screen built later in the same layer lies
 * over the earlier ones, as the shop does over the main menu.
 */
#include "content/screens/Screens.h"

#include "content/UiRoot.h"
#include "content/screens/AboutAndResetBuilder.h"
#include "content/screens/BonusCardsBuilder.h"
#include "content/screens/ChestRoomBuilder.h"
#include "content/screens/GamePanelBuilder.h"
#include "content/screens/ItemUnlockPopupBuilder.h"
#include "content/screens/LeaveGamePopupBuilder.h"
#include "content/screens/LosePopupBuilder.h"
#include "content/screens/MainPanelBuilder.h"
#include "content/screens/PausePopupBuilder.h"
#include "content/screens/ScreenSounds.h"
#include "content/screens/SettingsBuilder.h"
#include "content/screens/ShopBuilder.h"
#include "content/screens/WinPanelBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Kestro::Content {

void BuildScreens(Engine::World& world, const UiRoot& ui) {
    // One builder per screen, in the order the player meets them; each adds its screen to ui.manager.
    BuildMainPanel(world, ui);
    BuildGamePanel(world, ui);
    BuildWinPanel(world, ui);
    BuildLosePopup(world, ui);
    BuildLeaveGamePopup(world, ui);
    BuildPausePopup(world, ui);
    BuildChestRoom(world, ui);
    BuildItemUnlockPopup(world, ui);
    BuildBonusCardsPanel(world, ui);
    BuildShopPanel(world, ui);
    BuildSettingsPopup(world, ui);
    BuildRatingPopup(world, ui);
    BuildAboutPopup(world, ui);
    BuildResetProgressPopup(world, ui);
    // Created without a parent, so the sounds do not depend on any one screen being active.
    world.CreateGameObject("ScreenSounds").AddComponent<ScreenSounds>();
}

} // namespace Kestro::Content
