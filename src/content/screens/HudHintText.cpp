/*
 * Listens to the slingshot's spawn and shot events and the manager's revive in its own world, and
 * swaps the hint text and the arrow between launch and steer to match.
 */
#include "content/screens/HudHintText.h"

#include "gameplay/GameManager.h"
#include "gameplay/slingshot/Slingshot.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace Kestro::Content {

void HudHintText::OnCreate() {
    const Engine::Ref<HudHintText> self(this);
    auto launch = [self] {
        if (self) self->Show(true);
    };
    m_spawnSubscription = Slingshot::onObjectSpawn.In(world()).Add([launch](ObjectToShoot*) { launch(); });
    // A revive loads the car in the slingshot again.
    m_reviveSubscription = GameManager::onRevive.In(world()).Add(launch);
    m_shotSubscription = Slingshot::onObjectShot.In(world()).Add([self](ObjectToShoot*) {
        if (self) self->Show(false);
    });
    // The hint begins as the launch one, so it has words before the first event arrives.
    Show(true);
}

void HudHintText::Show(bool launch) {
    if (Engine::Text* text = m_text.get()) text->setText(launch ? m_launchHint : m_steerHint);
    if (Engine::GameObject* arrow = m_launchArrow.get()) arrow->SetActive(launch);
}

} // namespace Kestro::Content
