#pragma once

#include "core/UnlockableContent.h"
#include "platform/core/ClassEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Sprite.h"
#include "ui/framework/TweenSet.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Image;
class ParticleSystem;
class RawImage;
class RectTransform;
class Text;
} // namespace Engine

namespace Kestro::Scene::MainScene::UI {

// The win panel's item gauge: a bar that fills by one step per won level towards the previewed item,
// and shows its completed state when it reaches the end.
class ItemUnlockGauge : public Engine::Component {
public:
    // Raised when an animation of the gauge is over; true when it completed the gauge.
    static inline const Engine::ClassEvent<bool> onAnimationFinishAction;

    // Authored.
    float m_gaugeTimer = 1;
    Engine::Ref<Engine::RectTransform> m_parentRectTfm;
    // Its width in units is the progress times 100.
    Engine::Ref<Engine::RectTransform> m_gaugeRectTfm;
    Engine::Ref<Engine::RawImage> m_innerGaugeRawImg;
    Engine::Ref<Engine::Text> m_completionPercentTxt;
    Engine::Ref<Engine::Image> m_perviewImg;
    std::vector<Engine::Ref<Engine::GameObject>> m_notCompleteGOArray;
    std::vector<Engine::Ref<Engine::GameObject>> m_completedGOArray;
    Engine::Ref<Engine::ParticleSystem> m_completePS;

    // Shows the saved progress at once, with the previewed item, ready for this win's step.
    // `previewedItem` is what a full gauge gives, owned and worn; none grants nothing.
    void SetInstantInitValue(std::shared_ptr<const Engine::Sprite> p_previewSprite,
                             const UnlockableContent* previewedItem = nullptr);
    // Fills the bar by one step and saves the progress; raises onAnimationFinishAction at the end.
    void AnimateGauge();

    float currentProgression() const { return m_currentProgression; }
    float targetProgression() const { return m_targetProgression; }

    // "25%" from 0.25: the percent as a float, not rounded, as the gauge first shows it.
    static std::string UnroundedPercentText(float progression);
    // "67%" from 0.6667: the whole percent, halves to even, as the gauge shows it while it fills.
    static std::string RoundedPercentText(float progression);

private:
    Engine::Routine AnimateGaugeCR();
    void SetBarWidth(float progression);
    void ShowCompleted(bool completed);
    // The float steps of 1/n add up to a hair under 1 for some n: half a step left counts as full.
    bool ReachedTheEnd() const { return m_currentProgression >= 1 - m_gaugeInc * 0.5f; }

    void GrantPreviewedItem();

    float m_currentProgression = 0;
    float m_targetProgression = 0;
    const UnlockableContent* m_previewedItem = nullptr;
    float m_gaugeInc = 0;
    Engine::RoutineHandle m_animateRoutine;
    Kestro::UI::TweenSet m_tweens;
};

} // namespace Kestro::Scene::MainScene::UI
