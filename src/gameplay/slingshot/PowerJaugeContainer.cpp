/*
 * Drives the power gauge from game events while the component is enabled. Drag events set the text
 * and the bar, a level start or a revive fades the gauge in, and a shot fades it out.
 */
#include "gameplay/slingshot/PowerJaugeContainer.h"

#include "gameplay/GameManager.h"
#include "gameplay/slingshot/Slingshot.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"

#include <cmath>

namespace Kestro {

// For example, 0.125 gives 12.5 and so "12%", while 0.375 gives 37.5 and so "38%".
std::string PowerJaugeContainer::PercentText(float ratio) {
    // nearbyint rounds halves to even under the default rounding mode.
    return std::to_string(static_cast<long>(std::nearbyint(ratio * 100.f))) + "%";
}

void PowerJaugeContainer::OnEnable() {
    // The listeners hold this reference and test it before use, so an event that finds the
    // component gone does nothing.
    const Engine::Ref<PowerJaugeContainer> self(this);
    m_onDrag = Slingshot::onDrag.In(world()).Add([self](float ratio) {
        if (self) self->ShowPower(ratio);
    });
    m_onLevelStart = GameManager::onLevelStart.In(world()).Add([self] {
        if (self) self->FadeIn();
    });
    m_onRevive = GameManager::onRevive.In(world()).Add([self] {
        if (self) self->FadeIn();
    });
    m_onShot = Slingshot::onObjectShot.In(world()).Add([self](ObjectToShoot*) {
        if (self) self->FadeOut();
    });
}

void PowerJaugeContainer::OnDisable() {
    m_onDrag.Reset();
    m_onLevelStart.Reset();
    m_onRevive.Reset();
    m_onShot.Reset();
}

void PowerJaugeContainer::ShowPower(float ratio) {
    if (Engine::Text* text = m_percentText.get()) text->setText(PercentText(ratio));
    if (Engine::Image* image = m_gaugeImage.get()) {
        Engine::RectTransform& rect = image->rectTransform();
        // The width stays as it is; a ratio of 0.5 makes the bar 150 high.
        rect.setSizeDelta({rect.sizeDelta().x, ratio * kFullHeight});
    }
}

void PowerJaugeContainer::FadeIn() {
    FadeTo(1);
    ShowPower(0);
}

void PowerJaugeContainer::FadeOut() {
    FadeTo(0);
}

void PowerJaugeContainer::FadeTo(float alpha) {
    Engine::CanvasGroup* group = m_group.get();
    if (!group) return;
    // Ends a fade still under way, so that two tweens do not pull the same alpha in different
    // directions.
    Engine::Tweens::Kill(*group);
    Engine::Tweens::Fade(*group, alpha, kFadeSeconds).SetEase(Engine::Ease::OutSine);
}

} // namespace Kestro
