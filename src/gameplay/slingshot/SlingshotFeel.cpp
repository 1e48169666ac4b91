/*
 * Turns the slingshot's events into tension seen and heard. Each ratio from Slingshot::onDrag goes
 * to Tension, which restyles the strands and creaks when the step rises; onObjectShot leads to
 * Launched, which restores the rest look, plays the burst and shakes the screen. The step kept
 * between drags tells a tightening from a loosening, so a launch has to reset it.
 */
#include "gameplay/slingshot/SlingshotFeel.h"

#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/audio/GameClips.h"
#include "gameplay/effects/FXManager.h"
#include "gameplay/slingshot/Slingshot.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/GameObject.h"
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

namespace Kestro {

void SlingshotFeel::OnCreate() {
    const Engine::Ref<SlingshotFeel> self(this);
    // Both callbacks test a Ref first, so an event that comes after this component is gone does
    // nothing.
    m_onDrag = Slingshot::onDrag.In(world()).Add([self](float ratio) {
        if (self) self->Tension(ratio);
    });
    m_onShot = Slingshot::onObjectShot.In(world()).Add([self](ObjectToShoot*) {
        if (self) self->Launched();
    });
}

void SlingshotFeel::OnStart() {
    // The left strand gives the rest look for both; without it the header's defaults stand.
    if (const Engine::LineRenderer* strand = m_leftStrand.get()) {
        m_restWidth = strand->startWidth;
        m_restColor = strand->startColor;
    }
    GameManager* manager = GameManager::Instance();
    Level* level = manager ? manager->level() : nullptr;
    m_preparedLaunchBurst.Prepare(m_launchBurst, level ? &level->transform() : transform().parent());
}

void SlingshotFeel::Tension(float ratio) {
    ratio = std::clamp(std::isfinite(ratio) ? ratio : 0.f, 0.f, 1.f);
    StretchStrands(ratio);
    // The small addition keeps a product just under a whole number from losing a step: 0.5 gives 3
    // and 1 gives 6. A jump over several steps plays just the last one's creak.
    const int step = std::min(kTensionSteps, static_cast<int>(ratio * kTensionSteps + 1e-4f));
    // Only a tightening creaks; letting the rope back creaks nothing.
    if (step > m_step)
        Engine::AudioMixer::Main().Play(ClipNames::kPullTension[static_cast<std::size_t>(step - 1)],
                                        Engine::MixerGroup::Sfx, 0.6f, false);
    m_step = step;
}

void SlingshotFeel::StretchStrands(float ratio) {
    const float width = m_restWidth * (1 - (1 - kThinnestStrand) * ratio);
    const Engine::Color color = Engine::Color::Lerp(m_restColor, m_tautColor, ratio);
    for (Engine::LineRenderer* strand : {m_leftStrand.get(), m_rightStrand.get()}) {
        if (!strand) continue;
        strand->startWidth = strand->endWidth = width;
        strand->startColor = strand->endColor = color;
    }
}

void SlingshotFeel::Launched() {
    StretchStrands(0);
    m_step = 0;
    if (m_burstPoint)
        if (Engine::GameObject* burst = m_preparedLaunchBurst.Play())
            burst->transform().setPosition(m_burstPoint->position());
    if (FXManager* feedback = FXManager::Instance()) feedback->ShakeScreen(Helpers::ShakePreset::Light);
}

} // namespace Kestro
