#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class GameObject;
}

namespace Kestro::Content {

// Hides another object for as long as this one is active: a slot that shows an item in the place of
// the one worn there.
class HideWhileActive : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> m_hidden;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Kestro::Content
