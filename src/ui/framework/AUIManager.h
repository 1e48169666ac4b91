#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "ui/framework/AUIPanel.h"
#include "ui/framework/AUIPopup.h"
#include "ui/framework/AUITopCanvas.h"
#include "ui/framework/Listeners.h"
#include "ui/framework/ProcessingPopup.h"
#include "ui/framework/Stack.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {
class Canvas;
}

namespace Kestro {
class IScreenFade;
}

namespace Kestro::Scene {
class ASceneManager;
}

namespace Kestro::UI {

// How a panel takes over from the current one: `OpenPanel<ShopPanel>({.additive = true})`.
struct PanelOpening {
    float showDelay = 0;
    bool showInstant = false;
    // The current panel goes on the back history (and closes, unless additive).
    bool pushHistory = true;
    // The current panel stays on screen under the new one.
    bool additive = false;
    bool closePreviousInstant = false;
    // With neither this nor closePreviousInstant, the new panel shows only once the old one has hidden.
    bool closeAndOpenSimultaneous = true;
};

// A panel opened behind the full-screen fade: the previous one closes at once under the cover.
struct FadedPanelOpening {
    // Before the cover starts to come in.
    float showDelay = 0;
    bool showInstantAfterFade = false;
    bool pushHistory = true;
};

// When a popup shows or hides, and whether it animates.
struct PopupTiming {
    float delay = 0;
    bool instant = false;
};

// Drives the screens of a scene: the panels with their back history, the popups with their queue,
// the top canvases and the processing overlay. Every element is looked up by its concrete class.
// Class-typed operations take the class as a value or as a template argument.
class AUIManager : public Engine::Component {
public:
    template <class T> using Stack = UI::Stack<T>;

    // Authored.
    std::vector<Engine::Ref<AUIPanel>> m_panels;
    std::vector<Engine::Ref<AUIPopup>> m_popups;
    std::vector<Engine::Ref<AUITopCanvas>> m_topCanvases;
    Engine::Ref<ProcessingPopup> m_processingPopup;

    // Run-time state, built at set-up.
    std::map<std::type_index, Engine::Ref<AUIPanel>> panels;
    Stack<std::type_index> previousPanels;
    Engine::Ref<AUIPanel> currentPanel;
    Engine::Ref<AUIPanel> rootPanel;
    std::map<std::type_index, Engine::Ref<AUIPopup>> popups;
    Engine::Ref<AUIPopup> activePopup;
    Engine::Ref<Engine::Canvas> canvas;
    std::map<std::type_index, Engine::Ref<AUITopCanvas>> topCanvases;

    Scene::ASceneManager* sceneManager() const { return m_sceneManager.get(); }
    void SetSceneManager(Scene::ASceneManager* manager);
    const std::deque<Engine::Ref<AUIPopup>>& succesivePopups() const { return m_succesivePopups; }

    // Panels.
    AUIPanel* OpenPanel(std::type_index type, const PanelOpening& opening = {});
    // The panel's own concrete class.
    AUIPanel* OpenPanel(AUIPanel& panel, const PanelOpening& opening = {});
    // Opens the panel behind the full-screen fade: once the screen is covered, the previous panel closes at
    // once, the new one opens, the callback runs, and the cover fades away. Returns before any of that.
    AUIPanel* OpenPanelWithFade(std::type_index type, std::function<void()> _onFadeInCompleteAction = {},
                                const FadedPanelOpening& opening = {});
    AUIPanel* OpenPanelAllTime(std::type_index type);
    void ClosePanel(std::type_index type);
    AUIPanel* GetPanel(std::type_index type);
    void ReOpenPreviousPanel();
    void SetCurrentPanelAsRoot();
    void Back(bool force = false);

    // Popups.
    AUIPopup* OpenPopup(std::type_index type, const PopupTiming& timing = {});
    AUIPopup* OpenPopup(AUIPopup& popup, const PopupTiming& timing = {});
    void ClosePopup(std::type_index type, const PopupTiming& timing = {});
    AUIPopup* GetPopup(std::type_index type);
    void CloseActivePopup(bool forceClose = false);

    // Processing overlay.
    void OpenProcessingPopup(const std::string& message);
    void CloseProcessingPopup();

    // Top canvases.
    AUITopCanvas* ShowTopCanvas(std::type_index type);
    AUITopCanvas* ShowTopCanvas(AUITopCanvas& topCanvas);
    void HideTopCanvas(std::type_index type);
    AUITopCanvas* GetTopCanvas(std::type_index type);

    // The same operations, generic over the class.
    template <class T> T* OpenPanel(const PanelOpening& opening = {}) {
        return static_cast<T*>(OpenPanel(typeid(T), opening));
    }
    template <class T>
    T* OpenPanelWithFade(std::function<void()> _onFadeInCompleteAction = {},
                         const FadedPanelOpening& opening = {}) {
        return static_cast<T*>(OpenPanelWithFade(typeid(T), std::move(_onFadeInCompleteAction), opening));
    }
    template <class T> T* OpenPanelAllTime() { return static_cast<T*>(OpenPanelAllTime(typeid(T))); }
    template <class T> void ClosePanel() { ClosePanel(typeid(T)); }
    template <class T> T* GetPanel() { return static_cast<T*>(GetPanel(typeid(T))); }
    template <class T> T* OpenPopup(const PopupTiming& timing = {}) {
        return static_cast<T*>(OpenPopup(typeid(T), timing));
    }
    template <class T> void ClosePopup(const PopupTiming& timing = {}) { ClosePopup(typeid(T), timing); }
    template <class T> T* GetPopup() { return static_cast<T*>(GetPopup(typeid(T))); }
    template <class T> T* ShowTopCanvas() { return static_cast<T*>(ShowTopCanvas(typeid(T))); }
    template <class T> void HideTopCanvas() { HideTopCanvas(typeid(T)); }
    template <class T> T* GetTopCanvas() { return static_cast<T*>(GetTopCanvas(typeid(T))); }

    void OnCreate() override;
    void OnStart() override {}
    void OnUpdate() override;
    virtual void OnLeaveRootPanel() {}
    virtual void OnBackPreviousPanel() { ReOpenPreviousPanel(); }

protected:
    // "<Manager> - Do not have <kind> [<Class>]." as a general error.
    [[noreturn]] void FailMissing(const char* kind, const std::string& className) const;

private:
    void RegisterPanels();
    void RegisterPopups();
    void RegisterTopCanvases();
    AUIPanel& RegisteredPanel(std::type_index type);
    AUIPopup& RegisteredPopup(std::type_index type);
    AUITopCanvas& RegisteredTopCanvas(std::type_index type);
    void ShowAsCurrent(AUIPanel& panel, float showDelay, bool showInstant);
    bool IsQueued(const AUIPopup& popup) const;
    bool IsOwnPopup(const AUIPopup& popup) const;
    void SetActivePopup(AUIPopup* popup);
    void OnPopupClosed(AUIPopup* popup);
    IScreenFade* ScreenFade() const;

    std::deque<Engine::Ref<AUIPopup>> m_succesivePopups;
    Engine::Ref<Scene::ASceneManager> m_sceneManager;
    Kestro::UI::Listeners m_listeners;
};

} // namespace Kestro::UI
