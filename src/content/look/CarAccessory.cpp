/*
 * Keeps one accessory model on the car's mount. Enabling puts on what the player wears now and
 * subscribes to equip events, and both paths go through Wear, which replaces the old model.
 * Disabling only ends the subscription, so the model stays until the next enabling builds it anew.
 */
#include "content/look/CarAccessory.h"

#include "content/look/ItemLooks.h"
#include "data/GameDatas.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Kestro::Content {

void CarAccessory::OnEnable() {
    Wear(WornItem(UnlockableContentInstantiationType::FREE_ITEM));
    m_onEquip = GameDatas::onEquipUnlockableContent.In(world()).Add(
        [self = Engine::Ref<CarAccessory>(this)](const UnlockableContent& item) {
            // The event reports items of every kind, so paints and trails are filtered out here.
            // The Ref turns null if the component is destroyed.
            if (self && IsOfKind(item, UnlockableContentInstantiationType::FREE_ITEM)) self->Wear(&item);
        });
}

void CarAccessory::OnDisable() {
    m_onEquip.Reset();
}

void CarAccessory::Wear(const UnlockableContent* item) {
    // The old model goes before the checks, so a null item takes the accessory off.
    if (m_model) Engine::Destroy(m_model.get());
    m_model = nullptr;
    if (!m_mount || !item || !item->contentTemplate) return;
    Engine::GameObject& model = Engine::Instantiate(item->contentTemplate, m_mount.get());
    model.SetLayerRecursively(m_mount->gameObject().layer());
    m_model = &model;
}

} // namespace Kestro::Content
