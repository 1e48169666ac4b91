/*
 * Colours the car's shell with the worn paint, once on enabling and again on each equip event for
 * a paint. A change made while disabled is picked up by the next OnEnable.
 */
#include "content/look/CarPaint.h"

#include "content/Look.h"
#include "data/GameDatas.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace Kestro::Content {

void CarPaint::OnEnable() {
    Apply(Look::WornPaintColor());
    m_onEquip = GameDatas::onEquipUnlockableContent.In(world()).Add(
        [self = Engine::Ref<CarPaint>(this)](const UnlockableContent& item) {
            // Paints are told apart by their category type, not by the kind of wear that
            // accessories and trails check.
            if (self && item.unlockableContentType == UnlockableContentType::TYPE1) self->Apply(item.color);
        });
}

void CarPaint::OnDisable() {
    m_onEquip.Reset();
}

void CarPaint::Apply(const Engine::Color& color) {
    // Writes to the renderer's own material, so that parts given the same base material keep their
    // colour.
    if (Engine::MeshRenderer* renderer = m_paintRenderer.get()) renderer->UniqueMaterial().color = color;
}

} // namespace Kestro::Content
