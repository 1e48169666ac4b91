/*
 * Shows a warning strip while the player's progress is not being saved. SaveStatusMessage turns
 * the save status into words, and an empty text stands for nothing to report. Each frame OnUpdate
 * asks for those words and brings the strip's text and visibility in line with them.
 * BuildSaveStatusBanner makes the objects and hands the component its strip and label.
 */
#include "content/SaveStatusBanner.h"

#include "content/UiStyle.h"
#include "core/ApplicationManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>

namespace Kestro::Content {

namespace {
// Reference units (1080x1920): a strip across the screen a third of the way down, under the menu's
// name plate and the level's progress, over the far end of the track rather than over any button.
constexpr float kStripHeight = 120;
// The strip's centre line: 0.655 of 1920 is about 1258 units up, which leaves about a third of the
// screen above it.
constexpr float kStripHeightShare = 0.655f; // of the screen, from the bottom
constexpr float kFontSize = 40;
constexpr float kTextMargin = 36;
constexpr Engine::Color kStripColor{0.45f, 0.08f, 0.10f, 0.88f};
} // namespace

// The views point at string literals, so they stay valid after the call.
std::string_view SaveStatusMessage(GameDatas::SaveStatus status) {
    using Status = GameDatas::SaveStatus;
    switch (status) {
    case Status::Saving:
        return {};
    case Status::Failing:
        return "Progress cannot be saved right now. The game keeps trying.";
    case Status::Blocked:
        return "Progress is not saved: the save file could not be kept safe.";
    case Status::LockLost:
        return "Progress is no longer saved: another copy of the game may be using its folder.";
    case Status::InAnotherTab:
        return "The game is open in another tab. Progress here is not saved.";
    }
    // A value outside the cases gives the empty text too, which hides the strip.
    return {};
}

void SaveStatusBanner::OnUpdate() {
    if (!m_strip || !m_message || !ApplicationManager::isInitialized()) return;
    const std::string_view message = SaveStatusMessage(ApplicationManager::datas().saveStatus());
    // The text is set only when it differs, so a steady status does not set it anew each frame.
    if (message != m_message->text()) m_message->setText(std::string(message));
    // Equal flags mean the strip is in the wrong state: shown with no message, or hidden with one.
    // Only then is it switched.
    if (m_strip->activeSelf() == message.empty()) m_strip->SetActive(!message.empty());
}

SaveStatusBanner& BuildSaveStatusBanner(Engine::World& world, const UiStyle& style,
                                        Engine::Transform& canvas) {
    Engine::GameObject& layer = world.CreateGameObject("SaveStatusBanner", &canvas);
    Engine::RectTransform::Ensure(layer).Stretch();
    Engine::Image& strip =
        style.AddImage(world, layer.transform(), "SaveStatusStrip", "white", {0, kStripHeight}, kStripColor);
    strip.setRaycastTarget(false);
    Engine::RectTransform& rect = strip.rectTransform();
    // Both anchors share one height, so the offsets alone give the strip its 120 units, 60 above
    // the line and 60 below, while its width follows the canvas.
    rect.setAnchors({0, kStripHeightShare}, {1, kStripHeightShare});
    rect.setOffsets({0, -kStripHeight / 2}, {0, kStripHeight / 2});
    Engine::Text& message = UiStyle::AddLabel(world, strip.transform(), "SaveStatusMessage", "", kFontSize,
                                              Engine::TextAnchor::MiddleCenter);
    message.setWrap(true);
    message.rectTransform().setOffsets({kTextMargin, 0}, {-kTextMargin, 0});
    // The component sits on the layer, not on the strip, so hiding the strip leaves the object
    // that runs OnUpdate active.
    auto& banner = layer.AddComponent<SaveStatusBanner>();
    banner.m_strip = &strip.gameObject();
    banner.m_message = &message;
    strip.gameObject().SetActive(false);
    return banner;
}

} // namespace Kestro::Content
