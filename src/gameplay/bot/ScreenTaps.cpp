#include "gameplay/bot/ScreenTaps.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Kestro {

namespace {

bool IsSelfOrDescendant(const Engine::Transform* candidate, const Engine::Transform& ancestor) {
    for (; candidate; candidate = candidate->parent())
        if (candidate == &ancestor) return true;
    return false;
}

} // namespace

std::optional<Engine::Vector2> TapPoint(Engine::World& world, const Engine::GameObject& element) {
    const Engine::RectTransform* rect = Engine::RectTransform::Of(element);
    if (!rect || !element.activeInHierarchy()) return std::nullopt;
    const Engine::Vector2 point =
        Engine::RectTransformUtility::LocalPointToScreenPoint(*rect, rect->rect().center());
    const Engine::Graphic* hit = Engine::EventSystem::Of(world).Raycast(point);
    if (!hit || !IsSelfOrDescendant(&hit->transform(), element.transform())) return std::nullopt;
    return point;
}

std::optional<Engine::Vector2> TapPoint(Engine::World& world, std::string_view elementName) {
    const Engine::GameObject* element = world.Find(elementName);
    if (!element) return std::nullopt;
    return TapPoint(world, *element);
}

} // namespace Kestro
