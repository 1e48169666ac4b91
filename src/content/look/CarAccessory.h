#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Kestro {
struct UnlockableContent;
}

namespace Kestro::Content {

// Puts the worn accessory on the car, and the next one whenever another accessory is worn. The model
// is built in the car's frame and placed at the mount's origin, on the mount's layer.
class CarAccessory : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> m_mount;

    // The model on the car now; null while nothing is worn.
    Engine::GameObject* model() const { return m_model.get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Wear(const UnlockableContent* item);

    Engine::Ref<Engine::GameObject> m_model;
    Engine::Subscription m_onEquip;
};

} // namespace Kestro::Content
