/*
 * Runs a gauge that grows by one step per animation and hands over an item once it is full.
 * SetInstantInitValue has to come before AnimateGauge, because it reads the saved progress and
 * works out the step and the target that the animation runs to. The routine tweens the bar and the
 * number side by side and saves the result when the fill time has passed. It then either reports
 * an unfinished gauge, or empties the saved progress, grants the item and plays the completion.
 * Both endings raise onAnimationFinishAction after a wait.
 */
#include "ui/level/ItemUnlockGauge.h"

#include "core/ApplicationManager.h"
#include "core/GameConfig.h"
#include "data/GameDatas.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace Kestro::Scene::MainScene::UI {

namespace {

constexpr float kGlowInDuration = 0.2f;
constexpr float kGlowOutDuration = 0.5f;
constexpr float kWaitBeforeCompletion = 0.2f;
constexpr float kWaitAfterStep = 0.5f;
constexpr float kWaitAfterCompletion = 1;
constexpr Engine::Vector3 kCompletionPunch{0.12f, 0.12f, 0.12f};
constexpr float kCompletionPunchDuration = 0.5f;
constexpr float kCompletionPunchElasticity = 0.3f;

void SetAllActive(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool active) {
    for (const auto& object : objects)
        if (object) object->SetActive(active);
}

} // namespace

std::string ItemUnlockGauge::UnroundedPercentText(float progression) {
    // Seven significant digits: every digit a float holds, none of the noise past them.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g%%", static_cast<double>(progression * 100));
    return buffer;
}

// Halves to even in numbers: 0.125 is 12.5 percent and reads "12%", while 0.375 is 37.5 percent
// and reads "38%".
std::string ItemUnlockGauge::RoundedPercentText(float progression) {
    // The default rounding mode sends halves to the even neighbour.
    return std::to_string(static_cast<long long>(std::nearbyint(progression * 100))) + "%";
}

void ItemUnlockGauge::SetInstantInitValue(std::shared_ptr<const Engine::Sprite> p_previewSprite,
                                          const UnlockableContent* previewedItem) {
    // Kept as a plain pointer and read only when the gauge fills, so the item has to outlive the
    // animation.
    m_previewedItem = previewedItem;
    if (m_perviewImg) m_perviewImg->setSprite(std::move(p_previewSprite));
    if (m_innerGaugeRawImg) m_innerGaugeRawImg->setAlpha(0);
    // Brings back the unfinished look, which a gauge that was completed earlier would otherwise
    // still lack.
    ShowCompleted(false);
    // With 4 levels to an item the step is 0.25. A configured count of 0 or less is taken as 1,
    // which avoids dividing by zero and fills the gauge in one step.
    m_gaugeInc =
        1.f / static_cast<float>(std::max(1, ApplicationManager::config().meta.levelCountToUnlockBonus));
    // A progress edited outside the game could never come back to the gauge's range on its own.
    m_currentProgression = std::clamp(ApplicationManager::datas().levelGiftProgression(), 0.f, 1.f);
    // Not held to 1: the end is tested against a threshold, so a target past 1 counts as full too.
    m_targetProgression = m_currentProgression + m_gaugeInc;
    SetBarWidth(m_currentProgression);
    if (m_completionPercentTxt) m_completionPercentTxt->setText(UnroundedPercentText(m_currentProgression));
}

void ItemUnlockGauge::AnimateGauge() {
    // A second call replaces the running animation, so two routines do not both save progress and
    // raise the event.
    StopRoutine(m_animateRoutine);
    m_animateRoutine = StartRoutine(AnimateGaugeCR());
}

void ItemUnlockGauge::SetBarWidth(float progression) {
    if (!m_gaugeRectTfm) return;
    m_gaugeRectTfm->setSizeDelta({progression * 100, m_gaugeRectTfm->sizeDelta().y});
}

void ItemUnlockGauge::ShowCompleted(bool completed) {
    SetAllActive(m_notCompleteGOArray, !completed);
    SetAllActive(m_completedGOArray, completed);
}

// In the frame the gauge empties, so the save that records the empty gauge holds the item too.
void ItemUnlockGauge::GrantPreviewedItem() {
    const UnlockableContent* item = std::exchange(m_previewedItem, nullptr);
    if (!item) return;
    // No choice is offered here: the item is worn, as every unlock screen does by default.
    ApplicationManager::datas().GrantContent(*item, true);
}

Engine::Routine ItemUnlockGauge::AnimateGaugeCR() {
    if (m_innerGaugeRawImg)
        m_tweens.Play("glow", Engine::Tweens::Fade(*m_innerGaugeRawImg, 1, kGlowInDuration).SetTarget(*this));
    if (m_gaugeRectTfm)
        m_tweens.Play("bar", Engine::Tweens::SizeDelta(
                                 *m_gaugeRectTfm, {m_targetProgression * 100, m_gaugeRectTfm->sizeDelta().y},
                                 m_gaugeTimer)
                                 .SetTarget(*this));
    // Drives the member that ReachedTheEnd reads, so it runs even when the bar or the text is
    // absent. It shares the bar's duration, which keeps the number and the width in step.
    m_tweens.Play("progression",
                  Engine::Tweens::To([this] { return m_currentProgression; },
                                     [this](float v) { m_currentProgression = v; }, m_targetProgression,
                                     m_gaugeTimer)
                      .OnUpdate([this] {
                          if (m_completionPercentTxt)
                              m_completionPercentTxt->setText(RoundedPercentText(m_currentProgression));
                      })
                      .SetTarget(*this));
    co_await Engine::WaitForSeconds(m_gaugeTimer);
    // Tweens step after routines in a frame: finish them, so the check below reads the end values.
    m_tweens.Get("bar").Complete();
    m_tweens.Get("progression").Complete();
    // Written here directly, so the final percent does not depend on the update callback running
    // for the forced last step.
    if (m_completionPercentTxt) m_completionPercentTxt->setText(RoundedPercentText(m_currentProgression));
    if (m_innerGaugeRawImg)
        m_tweens.Play("glow",
                      Engine::Tweens::Fade(*m_innerGaugeRawImg, 0, kGlowOutDuration).SetTarget(*this));
    GameDatas& datas = ApplicationManager::datas();
    // With a step of 0.25 the threshold is 0.875: a fill from 0.5 to 0.75 stops short of it, and
    // one from 0.75 to 1 passes.
    if (!ReachedTheEnd()) {
        // Stored before the wait, so the step is kept even if the routine is stopped during it.
        datas.setLevelGiftProgression(m_targetProgression);
        co_await Engine::WaitForSeconds(kWaitAfterStep);
        onAnimationFinishAction.In(world()).Invoke(false);
        co_return;
    }
    // The next item starts from nothing; progress past 1 is not carried over. The members keep the
    // full value until SetInstantInitValue runs again.
    datas.setLevelGiftProgression(0);
    GrantPreviewedItem();
    co_await Engine::WaitForSeconds(kWaitBeforeCompletion);
    ShowCompleted(true);
    if (m_parentRectTfm)
        m_tweens.Play("completionPunch",
                      Engine::Tweens::PunchScale(*m_parentRectTfm, kCompletionPunch, kCompletionPunchDuration,
                                                 0, kCompletionPunchElasticity)
                          .SetTarget(*this));
    if (m_completePS) m_completePS->Restart();
    co_await Engine::WaitForSeconds(kWaitAfterCompletion);
    onAnimationFinishAction.In(world()).Invoke(true);
}

} // namespace Kestro::Scene::MainScene::UI
