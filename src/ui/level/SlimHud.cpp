/*
 * Switches the HUD between full and slim on three world events: a shot makes it slim, a level
 * start or a revive makes it full. The handlers lead to SetSlim, which folds the banner and tweens
 * the key row's scale and position together.
 */
#include "ui/level/SlimHud.h"

#include "gameplay/GameManager.h"
#include "gameplay/slingshot/Slingshot.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "ui/framework/MoveAndFadeRect.h"

namespace Kestro::Scene::MainScene::UI {

void SlimHud::OnCreate() {
    const Engine::Ref<SlimHud> self(this);
    m_onShot = Slingshot::onObjectShot.In(world()).Add([self](ObjectToShoot*) {
        if (self) self->SetSlim(true);
    });
    m_onLevelStart = GameManager::onLevelStart.In(world()).Add([self] {
        if (self) self->SetSlim(false);
    });
    m_onRevive = GameManager::onRevive.In(world()).Add([self] {
        if (self) self->SetSlim(false);
    });
}

void SlimHud::SetSlim(bool slim) {
    if (slim == m_slim) return;
    m_slim = slim;
    // Visibility equal to slim means the banner is in the wrong state: shown while slim, or hidden
    // while full.
    if (Kestro::UI::MoveAndFadeRect* versus = m_versus.get(); versus && versus->IsVisible() == slim)
        versus->SetVisible(!slim, false);
    if (Engine::RectTransform* keys = m_keyRow.get()) {
        // An unfinished fold would otherwise pull against the new one.
        Engine::Tweens::Kill(*keys);
        Engine::Tweens::Scale(*keys, Engine::Vector3(slim ? kKeyScale : 1.f), kFoldSeconds);
        Engine::Tweens::AnchorPos(*keys, slim ? m_slimKeyShift : Engine::Vector2(0), kFoldSeconds);
    }
}

} // namespace Kestro::Scene::MainScene::UI
