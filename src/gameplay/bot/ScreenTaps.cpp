/*
 * Answers whether a UI element can be seen and where a press on it would land. Both answers start
 * from the centre of the element's rectangle in screen coordinates. The tap then raycasts at that
 * point and checks what was hit: its place in the hierarchy, its groups and its control, in that
 * order. No result is kept, so an answer holds for the moment of the call.
 */
#include "gameplay/bot/ScreenTaps.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace Kestro {

namespace {

bool IsSelfOrDescendant(const Engine::Transform* candidate, const Engine::Transform& ancestor) {
    // The candidate itself counts as a match; a null candidate gives false.
    for (; candidate; candidate = candidate->parent())
        if (candidate == &ancestor) return true;
    return false;
}

std::optional<Engine::Vector2> CentreOnScreen(Engine::World& world, const Engine::GameObject& element) {
    const Engine::RectTransform* rect = Engine::RectTransform::Of(element);
    if (!rect || !element.activeInHierarchy()) return std::nullopt;
    const Engine::Vector2 point =
        Engine::RectTransformUtility::LocalPointToScreenPoint(*rect, rect->rect().center());
    // The upper bounds are exclusive: on a screen 1080 wide, x = 1079.5 is on it and x = 1080 is
    // off.
    const bool onScreen = point.x >= 0 && point.y >= 0 && point.x < static_cast<float>(world.screenWidth()) &&
                          point.y < static_cast<float>(world.screenHeight());
    return onScreen ? std::optional(point) : std::nullopt;
}

// The control a press on `hit` works, from the hit up to the element itself; null when there is none.
const Engine::Selectable* ControlOf(const Engine::Graphic& hit, const Engine::GameObject& element) {
    for (const Engine::Transform* t = &hit.transform(); t; t = t->parent()) {
        // Tested before the stop below, so a control on the element itself is found, while one on
        // the element's parent is not.
        if (const auto* control = t->gameObject().GetComponent<Engine::Selectable>()) return control;
        if (t == &element.transform()) break;
    }
    return nullptr;
}

} // namespace

bool IsShown(Engine::World& world, const Engine::GameObject& element) {
    return CentreOnScreen(world, element) &&
           Engine::CanvasGroup::EffectiveFor(element).alpha >= kSeenGroupAlpha;
}

std::optional<Engine::Vector2> TapPoint(Engine::World& world, const Engine::GameObject& element) {
    const std::optional<Engine::Vector2> point = CentreOnScreen(world, element);
    if (!point) return std::nullopt;
    const Engine::Graphic* hit = Engine::EventSystem::Of(world).Raycast(*point);
    if (!hit || !IsSelfOrDescendant(&hit->transform(), element.transform())) return std::nullopt;
    // Read from the hit rather than the element, since a child can sit in a fainter or locked
    // group of its own.
    const Engine::CanvasGroup::State groups = Engine::CanvasGroup::EffectiveFor(hit->gameObject());
    if (groups.alpha < kSeenGroupAlpha || !groups.interactable) return std::nullopt;
    const Engine::Selectable* control = ControlOf(*hit, element);
    // A hit without a control still gives a point.
    if (control && (!control->isActiveAndEnabled() || !control->IsInteractable())) return std::nullopt;
    return point;
}

std::optional<Engine::Vector2> TapPoint(Engine::World& world, std::string_view elementName) {
    const Engine::GameObject* element = world.Find(elementName);
    if (!element) return std::nullopt;
    return TapPoint(world, *element);
}

} // namespace Kestro
