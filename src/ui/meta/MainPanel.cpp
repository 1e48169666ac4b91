/*
 * Drives the main menu: it refreshes its contents when enabled, fades in and out through the show
 * and hide coroutines, and sends the player on to a level, the shop or the settings. Input follows
 * that cycle: OnShowFinished turns clicks on and, where a slide starts the game, subscribes to it;
 * HidePanelCR undoes both before anything fades. The authored backdrop colour taken at creation is
 * the base for each later fade. The daily gift is offered at the end of a show, through the item
 * unlock popup.
 */
#include "ui/meta/MainPanel.h"

#include "core/ApplicationManager.h"
#include "core/GameConfig.h"
#include "data/GameDatas.h"
#include "gameplay/GameManager.h"
#include "gameplay/duel/DuelRules.h"
#include "gameplay/input/SlideArea.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "ui/flow/ScreenFlow.h"
#include "ui/framework/AUIManager.h"
#include "ui/framework/ActiveSwitch.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/MoneyTopCanvas.h"
#include "ui/framework/MoveAndFadeRect.h"
#include "ui/framework/PushButton.h"
#include "ui/meta/ItemUnlockPopup.h"
#include "ui/meta/LevelProgressionContainer.h"
#include "ui/meta/SettingsPopup.h"
#include "ui/meta/ShopPanel.h"

#include <string>

namespace Kestro::Scene::MainScene::UI {

using Kestro::UI::MoveAndFadeRect;

void MainPanel::OnCreate() {
    // Taken before the base creation hides the backdrop, so the authored colour survives.
    if (m_modalImg) m_modalColor = m_modalImg->color();
    AUIPanel::OnCreate();
    // The two ways to start exclude each other. With the slide, the backdrop ignores touches so as
    // not to catch them, and the start button is hidden; otherwise the backdrop takes touches and
    // the button shows.
    if (m_modalImg) m_modalImg->setRaycastTarget(!m_useSlideAreaToStart);
    Kestro::UI::SetActive(m_startBtn, !m_useSlideAreaToStart);
    Listen(m_startBtn, [this] { OnClickStartBtn(); });
    Listen(m_shopBtn, [this] { OnClickShopBtn(); });
    Listen(m_settingsBtn, [this] { OnClickSettingsBtn(); });
    // Comes after the colour is taken, since the hidden backdrop is that same colour at alpha 0.
    ResetToHiddenValue();
}

void MainPanel::OnEnable() {
    if (Kestro::UI::AUIManager* manager = UIManager()) manager->SetCurrentPanelAsRoot();
    // A strip that is not active in the hierarchy is left as it is until the menu is next enabled.
    if (m_levelProgressionContainer && m_levelProgressionContainer->gameObject().activeInHierarchy())
        m_levelProgressionContainer->UpdateProgress();
    UpdateMainMenuBtns();
    UpdateCurrentKeys();
    UpdatePlayerInfos();
    UpdateNotifications();
}

void MainPanel::UpdateMainMenuBtns() {
    Kestro::UI::SetActive(m_shopBtn, appConfig().enableShop);
    Kestro::UI::SetActive(m_settingsBtn, appConfig().enableSettings);
}

void MainPanel::UpdateCurrentKeys() {
    const int keys = gameData().keyCount();
    // Image i is enabled from i + 1 keys on: with 2 keys, images 0 and 1 show and the rest do not.
    for (std::size_t i = 0; i < m_keyImgArray.size(); ++i)
        if (Engine::Image* key = m_keyImgArray[i].get()) key->setEnabled(keys >= static_cast<int>(i) + 1);
}

void MainPanel::UpdatePlayerInfos() {
    // The name and rank are not refreshed while their block is inactive, so a caller that
    // activates it later has to call this again.
    if (!Kestro::UI::IsActive(m_playerContainerMoveAndFade.get())) return;
    if (m_playerNameText) m_playerNameText->setText(gameData().playerName());
    // The rank the versus banner gives the player too, so one player reads one rank everywhere.
    if (m_playerRankText)
        m_playerRankText->setText("RANK " +
                                  std::to_string(DuelRules::PlayerRank(gameData().levelProgression())));
}

void MainPanel::UpdateNotifications() {
    if (!m_shopBtn) return;
    if (gameData().HasShopPurchaseAvailable())
        m_shopBtn->ShowNotification("!");
    else
        m_shopBtn->HideNotification();
}

void MainPanel::ResetToHiddenValue() {
    SetModalAlpha(0, true, 0);
    SetContainersVisible(false, true);
    SetContentAlpha(0, true);
    SetBlocksVisible(false, true);
}

void MainPanel::SetModalAlpha(float alpha, bool instant, float duration) {
    // Killed even for an instant change, or a fade still running would overwrite the colour set
    // here.
    m_tweens.Kill("backdrop");
    if (!m_modalImg) return;
    if (instant) {
        // Only the alpha differs from the authored colour. The duration plays no part on this
        // path.
        m_modalImg->setColor(m_modalColor.WithAlpha(alpha));
        return;
    }
    m_tweens.Play("backdrop",
                  Engine::Tweens::Fade(*m_modalImg, alpha, duration).SetEase(Engine::Ease::Linear));
}

void MainPanel::SetContentAlpha(float alpha, bool instant) {
    Engine::CanvasGroup* group = m_containerFadeCanvasGroup.get();
    // An inactive group keeps its alpha, and a content tween already running is not stopped
    // either.
    if (!Kestro::UI::IsActive(group)) return;
    m_tweens.Kill("content");
    if (instant)
        group->setAlpha(alpha);
    else
        m_tweens.Play("content",
                      Engine::Tweens::Fade(*group, alpha, kFadeSeconds).SetEase(Engine::Ease::Linear));
}

void MainPanel::SetBlocksVisible(bool visible, bool instant) {
    // The level strip and the player block move together; one that is inactive is passed over.
    for (MoveAndFadeRect* block :
         {m_levelProgressionContainerMoveAndFade.get(), m_playerContainerMoveAndFade.get()})
        if (Kestro::UI::IsActive(block)) block->SetVisible(visible, instant);
}

Engine::Routine MainPanel::ShowPanelCR(float delay, bool instant) {
    // The counterpart of LetTouchesThrough in HidePanelCR; without it a menu shown again would
    // keep passing its touches on.
    TakeTouchesAgain();
    if (GameManager* game = GameManager::Instance()) game->setGameState(GameState::InMenu);
    // Shown again over the shop it closes, without an enabling: what the shop changed shows now.
    UpdateNotifications();
    if (delay != 0) co_await Engine::WaitForSeconds(delay);
    if (Kestro::UI::AUIManager* manager = UIManager()) manager->ShowTopCanvas<Kestro::UI::MoneyTopCanvas>();
    // Fades to the authored alpha rather than to 1, so a half-transparent backdrop stays half
    // transparent.
    SetModalAlpha(m_modalColor.a, instant, kModalShowSeconds);
    if (m_mainMenuVCam) m_mainMenuVCam->setPriority(kMenuCameraPriority);
    SetContainersVisible(true, instant);
    SetContentAlpha(1, instant);
    SetBlocksVisible(true, instant);
    // Half a second covers the backdrop's 0.5 second fade and the content's 0.3, so
    // OnShowFinished, with its gift and its clicks, comes after both. An instant show goes there
    // directly.
    if (!instant) co_await Engine::WaitForSeconds(kShowWaitSeconds);
    OnShowFinished();
}

void MainPanel::OnShowFinished() {
    if (appConfig().enableDailyGift && gameData().hasDailyGiftAvailable()) {
        // Used up from this moment, whatever the player does in the popup.
        gameData().UpdateLastDailyGiftDate();
        LaunchOneTimeOffer();
    }
    // Subscribed only now, so that a slide made while the menu is still appearing does not start
    // the level.
    if (m_useSlideAreaToStart) ListenToSlideToStart();
    SetCanClick(true);
}

void MainPanel::LaunchOneTimeOffer() {
    auto* manager = dynamic_cast<Kestro::UI::MainSceneUIManager*>(UIManager());
    if (!manager) return;
    // With no item left to unlock the content stays null, which makes the popup offer the daily
    // coins instead.
    const UnlockableContent* content = gameData().HasRandomUnlockableContentRemaining()
                                           ? gameData().SelectRandomUnlockableContent()
                                           : nullptr;
    if (auto* popup = manager->OpenPopup<ItemUnlockPopup>())
        popup->Init(ClaimType::Shop, content, manager, true, false);
}

void MainPanel::ListenToSlideToStart() {
    // Once per show at most: a panel shown again without a hide (back from the shop) keeps one start.
    if (!m_slideArea || m_slideSubscription) return;
    m_slideSubscription = m_slideArea->onHorizontalSlideAction.Add([this] { OnClickStartBtn(); });
}

void MainPanel::StopListeningToSlideToStart() {
    // Ends the subscription and empties the handle, which lets ListenToSlideToStart subscribe
    // again on the next show.
    m_slideSubscription.Reset();
}

void MainPanel::OnClickStartBtn() {
    // Dropped before the level starts, so that further movement of the same slide cannot start it
    // a second time.
    if (m_useSlideAreaToStart) StopListeningToSlideToStart();
    ScreenFlow::StartLevel(UIManager());
}

void MainPanel::OnClickShopBtn() {
    if (Kestro::UI::AUIManager* manager = UIManager()) manager->OpenPanel<ShopPanel>({.additive = true});
}

void MainPanel::OnClickSettingsBtn() {
    if (Kestro::UI::AUIManager* manager = UIManager()) manager->OpenPopup<SettingsPopup>();
}

Engine::Routine MainPanel::HidePanelCR(float delay, bool instant) {
    // A second tap on start while the menu fades away must not start the level again; the touch goes on to
    // the level's own screen, whose slide steers from the launch on.
    SetCanClick(false);
    LetTouchesThrough();
    // Done before the delay, because a slide made during the wait would otherwise still start the
    // level.
    StopListeningToSlideToStart();
    if (delay != 0) co_await Engine::WaitForSeconds(delay);
    if (Kestro::UI::AUIManager* manager = UIManager()) manager->HideTopCanvas<Kestro::UI::MoneyTopCanvas>();
    SetModalAlpha(0, instant, kFadeSeconds);
    // Takes back the priority of 100 given on show, so that the menu camera no longer outranks the
    // others by it.
    if (m_mainMenuVCam) m_mainMenuVCam->setPriority(0);
    SetContainersVisible(false, instant);
    SetContentAlpha(0, instant);
    SetBlocksVisible(false, instant);
    // Waited for on an instant hide too, unlike the wait in ShowPanelCR, so OnHideFinished comes
    // after this duration in both cases.
    co_await Engine::WaitAwaiter(m_hideDurationWFS);
    OnHideFinished();
}

} // namespace Kestro::Scene::MainScene::UI
