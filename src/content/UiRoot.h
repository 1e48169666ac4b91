#pragma once

#include <memory>

namespace Engine {
class Canvas;
class Transform;
class World;
} // namespace Engine

namespace Kestro::UI {
class MainSceneUIManager;
class MoneyTopCanvas;
class OptionsTopCanvas;
class ProcessingPopup;
class PushButton;
} // namespace Kestro::UI

namespace Kestro::Content {

class UiStyle;

// The main scene's screen root: the canvas with the UI manager and the click sound, layers for panels
// and popups, the currency and options bars, and the processing overlay on top.
struct UiRoot {
    Engine::Canvas* canvas = nullptr;
    UI::MainSceneUIManager* manager = nullptr;
    Engine::Transform* panelLayer = nullptr;
    Engine::Transform* topCanvasLayer = nullptr;
    Engine::Transform* popupLayer = nullptr;
    UI::MoneyTopCanvas* moneyTopCanvas = nullptr;
    UI::OptionsTopCanvas* optionsTopCanvas = nullptr;
    UI::PushButton* optionsButton = nullptr;
    UI::ProcessingPopup* processingPopup = nullptr;
    std::shared_ptr<UiStyle> style;
};

// Builds the root inside one creation batch. Screens built later in the same scene build add themselves
// to the manager's lists before the batch ends, since the manager registers its elements when created.
UiRoot BuildUiRoot(Engine::World& world);

} // namespace Kestro::Content
