#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Kestro::UI {

// Switches an authored part on or off; a part the screen was built without is skipped.
inline void SetActive(Engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

inline void SetActive(const Engine::Component* component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

template <class T> void SetActive(const Engine::Ref<T>& part, bool active) {
    SetActive(part.get(), active);
}

// Whether the part is there and switched on itself, whatever its parents.
inline bool IsActive(const Engine::GameObject* object) {
    return object && object->activeSelf();
}

inline bool IsActive(const Engine::Component* component) {
    return component && component->gameObject().activeSelf();
}

} // namespace Kestro::UI
