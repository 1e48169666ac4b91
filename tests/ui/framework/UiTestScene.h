/*
 * Builds a world with one canvas whose children are the test panels, popups, a top canvas and a
 * processing overlay, then wires them into a manager on the canvas object itself. The constructor
 * creates and connects everything between BeginBatch and EndBatch, so the manager's lists are
 * complete when the batch closes. Tests then reach each element through the public pointers and
 * read the counters its class keeps.
 */
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/AdvanceSeconds.h"
#include "ui/framework/AClosablePopup.h"
#include "ui/framework/AConfirmPopup.h"
#include "ui/framework/AUIPanel.h"
#include "ui/framework/AUIPopup.h"
#include "ui/framework/AUITopCanvas.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/ProcessingPopup.h"

#include <string>

namespace Kestro::UI::Testing {

constexpr double kFrame = 1.0 / 60;

// Small screens of the tests' own.
class HomePanel : public AUIPanel {};
class ShopPanel : public AUIPanel {};
class ResultPanel : public AUIPanel {
public:
    int backAsked = 0;
    // Each call is counted and answered with false, without passing through to the base class.
    bool OnBackAction() override {
        ++backAsked;
        return false;
    }
};
// Registers under its own class, not under its base's.
class SpecialShopPanel : public ShopPanel {};

// Counts its show routines, so a test can tell an activation from an opening.
template <class Base> class CountingPopup : public Base {
public:
    int shows = 0;
    // This is a plain function that hands on the base's routine, not a coroutine, so the count
    // rises at the call itself, even before the returned routine takes a step.
    Engine::Routine ShowPopupCR(float delay, bool instant) override {
        ++shows;
        return Base::ShowPopupCR(delay, instant);
    }
};
class StickyPopup : public CountingPopup<AUIPopup> {};
class NoticePopup : public CountingPopup<AClosablePopup> {};
class RewardPopup : public CountingPopup<AClosablePopup> {};
class QuitPopup : public CountingPopup<AConfirmPopup> {};
class CoinBar : public AUITopCanvas {};

// A main-scene UI manager over the test screens, every element with a click blocker.
class UiTestScene {
public:
    // The pointers below refer to objects made in this world and are not deleted here, so use them
    // only while the scene lives.
    Engine::World world;
    MainSceneUIManager* manager = nullptr;
    HomePanel* home = nullptr;
    ShopPanel* shop = nullptr;
    ResultPanel* result = nullptr;
    SpecialShopPanel* special = nullptr;
    StickyPopup* sticky = nullptr;
    NoticePopup* notice = nullptr;
    RewardPopup* reward = nullptr;
    QuitPopup* quit = nullptr;
    CoinBar* coinBar = nullptr;
    ProcessingPopup* processing = nullptr;

    UiTestScene() {
        world.BeginBatch();
        Engine::GameObject& root = world.CreateGameObject("Canvas");
        root.AddComponent<Engine::Canvas>();
        Engine::RectTransform::Ensure(root);
        home = &Add<HomePanel>(root, "Home");
        shop = &Add<ShopPanel>(root, "Shop");
        result = &Add<ResultPanel>(root, "Result");
        special = &Add<SpecialShopPanel>(root, "Special");
        sticky = &Add<StickyPopup>(root, "Sticky");
        notice = &Add<NoticePopup>(root, "Notice");
        reward = &Add<RewardPopup>(root, "Reward");
        quit = &Add<QuitPopup>(root, "Quit");
        // The coin bar and the overlay bypass Add, so they get no stretched rect or blocker here.
        coinBar = &world.CreateGameObject("CoinBar", &root.transform()).AddComponent<CoinBar>();
        Engine::GameObject& overlay = world.CreateGameObject("Processing", &root.transform());
        processing = &overlay.AddComponent<ProcessingPopup>();
        overlay.SetActive(false);
        manager = &root.AddComponent<MainSceneUIManager>();
        manager->m_panels = {home, shop, result, special};
        manager->m_popups = {sticky, notice, reward, quit};
        manager->m_topCanvases = {coinBar};
        manager->m_processingPopup = processing;
        // Both roles are given by type, and each type has its instance in the lists filled above.
        manager->SetMainPanelClass(typeid(HomePanel));
        manager->SetLeaveGamePopupClass(typeid(QuitPopup));
        world.EndBatch();
    }

    // The pointer is followed unchecked, so it must not be null.
    static bool Active(const Engine::Component* element) { return element->gameObject().activeSelf(); }

private:
    // T needs an m_blockClickGO member. The blocker becomes a child of the element's own object:
    // "Home" gets "HomeBlocker" beneath it.
    template <class T> T& Add(Engine::GameObject& root, const std::string& name) {
        Engine::GameObject& object = world.CreateGameObject(name, &root.transform());
        Engine::RectTransform::Ensure(object).Stretch();
        T& element = object.AddComponent<T>();
        element.m_blockClickGO = &world.CreateGameObject(name + "Blocker", &object.transform());
        return element;
    }
};

} // namespace Kestro::UI::Testing
