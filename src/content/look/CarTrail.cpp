/*
 * Hangs the worn trail effect on the car's mount and runs its particles only while the car moves
 * fast enough. OnEnable and the equip event choose the effect through Wear, OnUpdate compares the
 * speed with the limit, and SetStreaming passes a change on to the particle systems.
 */
#include "content/look/CarTrail.h"

#include "content/look/ItemLooks.h"
#include "data/GameDatas.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/RigidBody.h"

namespace Kestro::Content {

void CarTrail::OnEnable() {
    Wear(WornItem(UnlockableContentInstantiationType::FX));
    m_onEquip = GameDatas::onEquipUnlockableContent.In(world()).Add(
        [self = Engine::Ref<CarTrail>(this)](const UnlockableContent& item) {
            if (self && IsOfKind(item, UnlockableContentInstantiationType::FX)) self->Wear(&item);
        });
}

void CarTrail::OnDisable() {
    m_onEquip.Reset();
}

void CarTrail::OnUpdate() {
    // Strictly above the limit: at exactly 2 units per second the car counts as standing. Without
    // a body it never counts as driving.
    const bool driving = m_body && glm::length(m_body->velocity()) > kMinSpeed;
    // Acts on changes alone, so Play and Stop are not repeated every frame.
    if (driving != m_streaming) SetStreaming(driving);
}

void CarTrail::Wear(const UnlockableContent* item) {
    if (m_effect) Engine::Destroy(m_effect.get());
    m_effect = nullptr;
    // These refs belong to the effect just destroyed, and the early return below must not leave
    // them behind.
    m_particles.clear();
    if (!m_mount || !item || !item->contentTemplate) return;
    m_effect = &Engine::Instantiate(item->contentTemplate, m_mount.get());
    // Found once here: starting and stopping the stream in play then makes no list.
    m_particles.clear();
    for (Engine::ParticleSystem* particles : m_effect->GetComponentsInChildren<Engine::ParticleSystem>(true))
        m_particles.emplace_back(particles);
    // Quiet until the next frame finds the car driving.
    SetStreaming(false);
}

void CarTrail::SetStreaming(bool streaming) {
    // Stored even with no effect, or OnUpdate would see a difference every frame. Wear resets it
    // to false after a swap, so a car already driving shows a change on the next update and the
    // new systems get their Play.
    m_streaming = streaming;
    if (!m_effect) return;
    for (const Engine::Ref<Engine::ParticleSystem>& ref : m_particles) {
        Engine::ParticleSystem* particles = ref.get();
        if (!particles) continue;
        if (streaming)
            particles->Play(false);
        else
            particles->Stop(false);
    }
}

} // namespace Kestro::Content
