/*
 * Opens, closes and tracks the panels, popups and top canvases of a scene, each looked up by its
 * runtime type. Panels form a walk back: currentPanel is on top and previousPanels holds the types
 * beneath it. Popups show one at a time, with later ones waiting in m_succesivePopups until
 * OnPopupClosed brings up the next. OnCreate must fill the tables before any lookup, since a type
 * that is not registered throws.
 */
#include "ui/framework/AUIManager.h"

#include "core/ASceneManager.h"
#include "core/IScreenFade.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "ui/framework/ClassName.h"

#include <algorithm>
#include <stdexcept>

namespace Kestro::UI {

void AUIManager::SetSceneManager(Scene::ASceneManager* manager) {
    m_sceneManager = manager;
}

void AUIManager::OnCreate() {
    RegisterPanels();
    RegisterPopups();
    RegisterTopCanvases();
    canvas = GetComponent<Engine::Canvas>();
}

// Empty entries are skipped, and a type may appear once only, as it is the key. Every panel starts
// inactive, and the history starts empty.
void AUIManager::RegisterPanels() {
    panels.clear();
    previousPanels = {};
    for (Engine::Ref<AUIPanel>& entry : m_panels) {
        AUIPanel* panel = entry.get();
        if (!panel) continue;
        if (!panels.emplace(panel->GetType(), panel).second)
            throw std::logic_error(ClassName(typeid(*this)) + " - Panel [" + ClassName(panel->GetType()) +
                                   "] is listed twice.");
        panel->SetUIManager(this);
        panel->gameObject().SetActive(false);
    }
}

void AUIManager::RegisterPopups() {
    popups.clear();
    for (Engine::Ref<AUIPopup>& entry : m_popups) {
        AUIPopup* popup = entry.get();
        if (!popup) continue;
        if (!popups.emplace(typeid(*popup), popup).second)
            throw std::logic_error(ClassName(typeid(*this)) + " - Popup [" + ClassName(typeid(*popup)) +
                                   "] is listed twice.");
        popup->SetUIManager(this);
        popup->gameObject().SetActive(false);
    }
    // Popups announce themselves through events shared by the world, so SetActivePopup has to
    // check that the popup belongs to this manager.
    m_listeners.Listen(AUIPopup::onPopupOpened.In(world()),
                       [this](AUIPopup* popup) { SetActivePopup(popup); });
    m_listeners.Listen(AUIPopup::onPopupClosed.In(world()),
                       [this](AUIPopup* popup) { OnPopupClosed(popup); });
}

// Unlike panels and popups, top canvases keep the active state they were authored with.
void AUIManager::RegisterTopCanvases() {
    topCanvases.clear();
    for (Engine::Ref<AUITopCanvas>& entry : m_topCanvases) {
        AUITopCanvas* topCanvas = entry.get();
        if (!topCanvas) continue;
        if (!topCanvases.emplace(topCanvas->GetType(), topCanvas).second)
            throw std::logic_error(ClassName(typeid(*this)) + " - TopCanvas [" +
                                   ClassName(topCanvas->GetType()) + "] is listed twice.");
        topCanvas->SetUIManager(this);
    }
}

void AUIManager::OnUpdate() {
    if (Engine::Input::backPressed()) Back(false);
}

// Always throws, which is why the lookups below may dereference their result straight after it.
void AUIManager::FailMissing(const char* kind, const std::string& className) const {
    throw std::runtime_error(ClassName(typeid(*this)) + " - Do not have " + kind + " [" + className + "].");
}

AUIPanel& AUIManager::RegisteredPanel(std::type_index type) {
    auto found = panels.find(type);
    if (found == panels.end() || !found->second) FailMissing("panel", ClassName(type));
    return *found->second;
}

AUIPopup& AUIManager::RegisteredPopup(std::type_index type) {
    auto found = popups.find(type);
    if (found == popups.end() || !found->second) FailMissing("popup", ClassName(type));
    return *found->second;
}

AUITopCanvas& AUIManager::RegisteredTopCanvas(std::type_index type) {
    auto found = topCanvases.find(type);
    if (found == topCanvases.end() || !found->second) FailMissing("topCanvas", ClassName(type));
    return *found->second;
}

// Opens a panel over the current one, or as the root if there is none. The returned panel may not
// be showing yet: when the two are not to overlap, it waits for the previous one's close
// animation, and currentPanel stays the previous one until then.
AUIPanel* AUIManager::OpenPanel(std::type_index type, const PanelOpening& opening) {
    AUIPanel& panel = RegisteredPanel(type);
    if (AUIPanel* previous = currentPanel.get()) {
        // An additive opening leaves the previous panel open, yet still records it in the history
        // if pushHistory is set.
        if (!opening.additive && opening.pushHistory) previous->Close(0, opening.closePreviousInstant);
        if (opening.pushHistory) previousPanels.Push(previous->GetType());
        if (!opening.closePreviousInstant && !opening.closeAndOpenSimultaneous) {
            // Kept as a Ref and tested when the callback runs, since the panel may be gone by the
            // end of the animation.
            Engine::Ref<AUIPanel> next = &panel;
            previous->OnCloseAnimationFinishedAction.AddUnowned([this, next, opening] {
                // Emptied so the callback serves this opening only; left in place, the next close
                // of the old panel would show the new one again.
                if (AUIPanel* current = currentPanel.get()) current->OnCloseAnimationFinishedAction.Clear();
                if (next) ShowAsCurrent(*next, opening.showDelay, opening.showInstant);
            });
            return &panel;
        }
    } else {
        rootPanel = &panel;
    }
    ShowAsCurrent(panel, opening.showDelay, opening.showInstant);
    return &panel;
}

AUIPanel* AUIManager::OpenPanel(AUIPanel& panel, const PanelOpening& opening) {
    return OpenPanel(panel.GetType(), opening);
}

void AUIManager::ShowAsCurrent(AUIPanel& panel, float showDelay, bool showInstant) {
    panel.gameObject().SetActive(true);
    panel.ShowPanel(showDelay, showInstant);
    currentPanel = &panel;
}

AUIPanel* AUIManager::OpenPanelWithFade(std::type_index type, std::function<void()> _onFadeInCompleteAction,
                                        const FadedPanelOpening& opening) {
    // A plain table lookup: an unregistered class fails with the table's own error.
    AUIPanel* panel = panels.at(type).get();
    Engine::Ref<AUIManager> self = this;
    auto openUnderCover = [self, type, onFadeIn = std::move(_onFadeInCompleteAction), opening] {
        AUIManager* manager = self.get();
        if (!manager) return;
        // Closing the previous panel instantly is unseen under the cover, and makes OpenPanel show
        // the new one at once instead of waiting for an animation. The opening's showDelay is
        // spent on the fade, so it is not passed on here.
        manager->OpenPanel(type, {.showInstant = opening.showInstantAfterFade,
                                  .pushHistory = opening.pushHistory,
                                  .closePreviousInstant = true});
        // Runs with the new panel already open and before uncovering, so its changes stay hidden.
        if (onFadeIn) onFadeIn();
        if (IScreenFade* fade = manager->ScreenFade()) fade->Uncover();
    };
    IScreenFade* fade = ScreenFade();
    if (!fade) {
        // A scene without the fade still changes screens, only without the cover.
        openUnderCover();
        return panel;
    }
    fade->CoverThen(opening.showDelay, std::move(openUnderCover));
    return panel;
}

IScreenFade* AUIManager::ScreenFade() const {
    // The scene's one fade, wherever its builder put it; a second one removes itself when created.
    return world().FindObjectOfType<IScreenFade>(true);
}

// Activates a panel outside the walk back: neither currentPanel nor the history changes.
AUIPanel* AUIManager::OpenPanelAllTime(std::type_index type) {
    AUIPanel& panel = RegisteredPanel(type);
    panel.gameObject().SetActive(true);
    return &panel;
}

void AUIManager::ClosePanel(std::type_index type) {
    AUIPanel& panel = RegisteredPanel(type);
    // With an empty history the current panel has nothing beneath it, so closing it is refused
    // with a warning.
    if (previousPanels.Count() == 0 && currentPanel && currentPanel.get() == &panel) {
        Engine::Log::Warning(ClassName(typeid(*this)), " - You attempting to close manually the root panel");
        return;
    }
    if (panel.gameObject().activeSelf()) panel.Close(0, false);
    // Also drops the type from the history, so that walking back does not return to a panel closed
    // by hand.
    previousPanels.Remove(type);
}

AUIPanel* AUIManager::GetPanel(std::type_index type) {
    return &RegisteredPanel(type);
}

void AUIManager::ReOpenPreviousPanel() {
    // Has to come before Pop. With Menu in the history and Shop current, the count is 1 and Shop
    // may close; popping Menu first would make it 0, and ClosePanel would refuse Shop as the root.
    if (AUIPanel* current = currentPanel.get()) ClosePanel(current->GetType());
    std::optional<std::type_index> previous = previousPanels.Pop();
    if (!previous) return;
    AUIPanel& panel = RegisteredPanel(*previous);
    if (!panel.gameObject().activeSelf()) panel.gameObject().SetActive(true);
    currentPanel = &panel;
}

// With the history emptied, the next agreed Back calls OnLeaveRootPanel rather than returning to
// an earlier panel.
void AUIManager::SetCurrentPanelAsRoot() {
    previousPanels.Clear();
    rootPanel = currentPanel;
}

// Handles one layer per call: the processing popup, then the active popup, then the panel. `force`
// overrides only the panel's refusal, not a popup's.
void AUIManager::Back(bool force) {
    if (m_processingPopup && m_processingPopup->gameObject().activeSelf()) {
        CloseProcessingPopup();
        return;
    }
    if (activePopup) {
        // A popup that is not closable stays open but still uses up the back command, so the panel
        // beneath never sees it.
        CloseActivePopup(false);
        return;
    }
    // Always asked, so a panel may act on the back key even when the walk back is forced.
    const bool panelAgrees = currentPanel ? currentPanel->OnBackAction() : false;
    if (!panelAgrees && !force) return;
    if (previousPanels.Count() > 0)
        OnBackPreviousPanel();
    else
        OnLeaveRootPanel();
}

AUIPopup* AUIManager::OpenPopup(std::type_index type, const PopupTiming& timing) {
    AUIPopup& popup = RegisteredPopup(type);
    // While A is active, opening B queues it and drops its timing. Opening B a second time finds
    // it queued and shows it right away, with its queue entry left in place.
    if (activePopup && activePopup.get() != &popup && !IsQueued(popup)) {
        m_succesivePopups.emplace_back(&popup);
        return &popup;
    }
    if (!popup.gameObject().activeSelf()) {
        popup.gameObject().SetActive(true);
        popup.ShowPopup(timing.delay, timing.instant);
    }
    return &popup;
}

AUIPopup* AUIManager::OpenPopup(AUIPopup& popup, const PopupTiming& timing) {
    return OpenPopup(typeid(popup), timing);
}

void AUIManager::ClosePopup(std::type_index type, const PopupTiming& timing) {
    AUIPopup& popup = RegisteredPopup(type);
    if (popup.gameObject().activeSelf()) popup.Close(timing.delay, timing.instant);
    // Released without waiting for the hide animation, so a popup opened meanwhile is shown and
    // not queued.
    if (activePopup.get() == &popup) activePopup.reset();
}

AUIPopup* AUIManager::GetPopup(std::type_index type) {
    return &RegisteredPopup(type);
}

void AUIManager::CloseActivePopup(bool forceClose) {
    AUIPopup* popup = activePopup.get();
    // `forceClose` closes even a popup that is not closable.
    if (!popup || !(forceClose || popup->IsClosable())) return;
    popup->Close(0, false);
    activePopup.reset();
}

bool AUIManager::IsQueued(const AUIPopup& popup) const {
    return std::any_of(m_succesivePopups.begin(), m_succesivePopups.end(),
                       [&](const Engine::Ref<AUIPopup>& queued) { return queued.get() == &popup; });
}

bool AUIManager::IsOwnPopup(const AUIPopup& popup) const {
    return std::any_of(m_popups.begin(), m_popups.end(),
                       [&](const Engine::Ref<AUIPopup>& own) { return own.get() == &popup; });
}

void AUIManager::SetActivePopup(AUIPopup* popup) {
    if (!popup || !IsOwnPopup(*popup) || activePopup.get() == popup) return;
    // The newcomer replaces the old popup at once. When the old one later reports its closing,
    // OnPopupClosed compares before resetting and leaves the newcomer active.
    if (AUIPopup* previous = activePopup.get()) previous->Close(0, false);
    activePopup = popup;
}

void AUIManager::OnPopupClosed(AUIPopup* popup) {
    // Objects torn down with the scene announce their deactivation too; nothing is re-opened then.
    if (!popup || gameObject().destroyRequested() || popup->gameObject().destroyRequested()) return;
    if (activePopup.get() == popup) activePopup.reset();
    popup->gameObject().SetActive(false);
    if (currentPanel && !currentPanel->gameObject().activeSelf()) currentPanel->gameObject().SetActive(true);
    // Brings up at most one popup per close. With a vanished entry, B and C waiting, the first is
    // skipped, B is shown, and C stays queued until another popup closes.
    while (!m_succesivePopups.empty()) {
        Engine::Ref<AUIPopup> next = m_succesivePopups.front();
        m_succesivePopups.pop_front();
        if (!next) continue;
        // One opened again while it waited is on screen already.
        if (next->gameObject().activeSelf()) break;
        next->gameObject().SetActive(true);
        // Its show routine lifts its blocker; without it the popup would stay unusable, and one that is
        // not closable could never be dismissed.
        if (next->gameObject().activeSelf()) next->ShowPopup(0, false);
        break;
    }
}

// Shown directly, bypassing the popup queue; does nothing if no processing popup is set.
void AUIManager::OpenProcessingPopup(const std::string& message) {
    if (!m_processingPopup) return;
    m_processingPopup->gameObject().SetActive(true);
    m_processingPopup->SetMessage(message);
}

void AUIManager::CloseProcessingPopup() {
    if (m_processingPopup) m_processingPopup->gameObject().SetActive(false);
}

AUITopCanvas* AUIManager::ShowTopCanvas(std::type_index type) {
    AUITopCanvas& topCanvas = RegisteredTopCanvas(type);
    topCanvas.SetVisible(true);
    return &topCanvas;
}

AUITopCanvas* AUIManager::ShowTopCanvas(AUITopCanvas& topCanvas) {
    // Goes through the table by type, so a canvas whose type is not registered throws.
    return ShowTopCanvas(topCanvas.GetType());
}

void AUIManager::HideTopCanvas(std::type_index type) {
    RegisteredTopCanvas(type).SetVisible(false);
}

AUITopCanvas* AUIManager::GetTopCanvas(std::type_index type) {
    return &RegisteredTopCanvas(type);
}

} // namespace Kestro::UI
