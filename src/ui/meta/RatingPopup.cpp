/*
 * Puts a question in two steps and sends one answer to the alert. The like step either opens the
 * rate step or ends with a negative answer; the rate step ends with a positive or neutral one.
 * Listeners are wired once in OnCreate, while OnEnable puts the popup back on the like step and
 * starts its own showing. The buttons and the back key meet in Answer, which refuses input while
 * the popup is hiding, so a second tap sends nothing.
 */
#include "ui/meta/RatingPopup.h"

#include "data/GameDatas.h"
#include "data/SaturatingCount.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/services/RatingPromptAlert.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Image.h"
#include "ui/framework/AUIManager.h"
#include "ui/framework/ActiveSwitch.h"
#include "ui/framework/MoveAndFadeRect.h"
#include "ui/framework/PushButton.h"

namespace Kestro::Scene::MainScene::UI {

using Engine::RatingAnswer;
using Kestro::UI::PushButton;

void RatingPopup::OnCreate() {
    AUIPopup::OnCreate();
    Listen(m_yesLikeButton, [this] { OpenRatePanel(); });
    Listen(m_noLikeButton, [this] { Answer(RatingAnswer::Negative); });
    Listen(m_yesRateButton, [this] { YesRateButtonPressed(); });
    Listen(m_noRateButton, [this] { Answer(RatingAnswer::Neutral); });
    // Each Image under the top layout counts as a star, and the list order later sets the stagger
    // in OpenRatePanel.
    if (Engine::GameObject* top = m_topLayout.get())
        for (Engine::Image* star : top->GetComponentsInChildren<Engine::Image>(true))
            m_stars.emplace_back(star);
}

void RatingPopup::OnEnable() {
    AUIPopup::OnEnable();
    Kestro::UI::SetActive(m_likeLayout, true);
    Kestro::UI::SetActive(m_rateLayout, false);
    if (Engine::ParticleSystem* particles = m_likeParticles.get()) {
        particles->gameObject().SetActive(true);
        particles->Play();
    }
    // Shown from the queue, the popup is only switched on: it shows itself.
    ShowPopup(0, false);
}

void RatingPopup::OnDisable() {
    // The request holds for one showing only, so the next one starts without it unless
    // OpenOverTheDim is called again.
    m_opensOverTheDim = false;
    StopStars();
    AUIPopup::OnDisable();
}

void RatingPopup::OnUpdate() {
    // The manager leaves a popup that is not closable alone; this one answers the back key itself.
    if (Engine::Input::backPressed() && IsFrontPopup() && CanClick()) OnBackAction();
}

bool RatingPopup::IsFrontPopup() const {
    Kestro::UI::AUIManager* manager = UIManager();
    // Without a manager there is no other popup to compare with, so this one counts as the front.
    return !manager || manager->activePopup.get() == this;
}

bool RatingPopup::onRateStep() const {
    return Kestro::UI::IsActive(m_rateLayout.get()) && !Kestro::UI::IsActive(m_likeLayout.get());
}

Engine::Routine RatingPopup::ShowPopupCR(float delay, bool instant) {
    SetCanClick(false);
    // Done before the delay, otherwise the screen could turn bright during the wait.
    if (m_opensOverTheDim && m_dimContainer) m_dimContainer->SetVisible(true, true);
    if (delay != 0) co_await Engine::WaitForSeconds(delay);
    SetContainersVisible(true, instant);
    if (!instant) co_await Engine::WaitAwaiter(m_showDurationWFS);
    OnShowFinished();
}

void RatingPopup::OpenRatePanel() {
    Kestro::UI::SetActive(m_likeLayout, false);
    Kestro::UI::SetActive(m_rateLayout, true);
    if (Engine::ParticleSystem* particles = m_likeParticles.get()) particles->Stop();
    StopStars();
    Engine::Sequence seq = m_tweens.Play("stars", Engine::Tweens::NewSequence());
    for (std::size_t i = 0; i < m_stars.size(); ++i) {
        Engine::Image* star = m_stars[i].get();
        if (!star) continue;
        // Star 2 starts at 2 * 0.05 = 0.10 s, has shrunk by 0.20 s and is back to full size at
        // 1.70 s, so neighbouring stars overlap.
        const float at = static_cast<float>(i) * kStarStagger;
        seq.Insert(at, Engine::Tweens::Scale(star->transform(), 0.f, kStarShrinkSeconds));
        seq.Insert(at + kStarShrinkSeconds, Engine::Tweens::Scale(star->transform(), 1.f, kStarGrowSeconds)
                                                .SetEase(Engine::Ease::OutElastic, kStarElasticAmplitude));
    }
}

void RatingPopup::StopStars() {
    m_tweens.Kill("stars", true);
}

void RatingPopup::YesRateButtonPressed() {
    // Checked here as well as in Answer, or a tap during the hide would raise the count without an
    // answer being sent.
    if (!TakesAnswer()) return;
    GameDatas& datas = gameData();
    datas.setRatePromptShown(SaturatingAdd(datas.ratePromptShown(), 1));
    Answer(RatingAnswer::Positive);
}

bool RatingPopup::TakesAnswer() const {
    // One answer per opening: the popup takes no tap while it goes.
    return CanClick() && !isHiding();
}

void RatingPopup::Answer(RatingAnswer answer) {
    if (!TakesAnswer()) return;
    if (Engine::RatingPromptAlert* alert = m_alert.get()) alert->Answer(answer);
    Close(0, false);
}

void RatingPopup::OnBackAction() {
    if (Kestro::UI::IsActive(m_likeLayout.get()))
        Answer(RatingAnswer::Negative);
    else if (Kestro::UI::IsActive(m_rateLayout.get()))
        Answer(RatingAnswer::Neutral);
}

} // namespace Kestro::Scene::MainScene::UI
