#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

#include <vector>

namespace Engine {
class GameObject;
class ParticleSystem;
class RigidBody;
class Transform;
} // namespace Engine

namespace Kestro {
struct UnlockableContent;
}

namespace Kestro::Content {

// Leaves the worn trail behind the car while it drives, and changes it whenever another trail is worn.
class CarTrail : public Engine::Component {
public:
    // Below this speed, in world units per second, the trail stops streaming.
    static constexpr float kMinSpeed = 2;

    Engine::Ref<Engine::Transform> m_mount;
    Engine::Ref<Engine::RigidBody> m_body;

    Engine::GameObject* effect() const { return m_effect.get(); }
    bool streaming() const { return m_streaming; }

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Wear(const UnlockableContent* item);
    void SetStreaming(bool streaming);

    Engine::Ref<Engine::GameObject> m_effect;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_particles; // the effect's
    Engine::Subscription m_onEquip;
    bool m_streaming = false;
};

} // namespace Kestro::Content
