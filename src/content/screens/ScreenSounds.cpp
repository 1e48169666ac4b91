/*
 * Plays a short effect for each of three events, subscribing in the component's own world when
 * enabled and dropping the subscriptions when disabled.
 */
#include "content/screens/ScreenSounds.h"

#include "core/ApplicationManager.h"
#include "data/GameDatas.h"
#include "gameplay/audio/GameClips.h"
#include "platform/audio/AudioMixer.h"
#include "ui/meta/BonusCard.h"

#include <string_view>

namespace Kestro::Content {

namespace {

void PlayEffect(std::string_view clip) {
    Engine::AudioMixer::Main().Play(clip, Engine::MixerGroup::Sfx, 1, false);
}

} // namespace

void ScreenSounds::OnEnable() {
    // Read before subscribing, so the balance already held counts as the starting point and not as
    // a gain.
    m_lastBalance = ApplicationManager::datas().softCurrency();
    m_onSoftChange = ApplicationManager::onSoftChange.In(world()).Add(
        [self = Engine::Ref<ScreenSounds>(this)](std::uint64_t b) {
            if (self) self->OnSoftChange(b);
        });
    m_onEquip = GameDatas::onEquipUnlockableContent.In(world()).Add(
        [](const UnlockableContent&) { PlayEffect(ClipNames::ItemEquip); });
    m_onCardPicked = Scene::MainScene::UI::BonusCard::onClickAndRevealAction.In(world()).Add(
        [](int) { PlayEffect(ClipNames::CardTurn); });
}

void ScreenSounds::OnDisable() {
    m_onSoftChange.Reset();
    m_onEquip.Reset();
    m_onCardPicked.Reset();
}

void ScreenSounds::OnSoftChange(std::uint64_t balance) {
    // Spending is heard through the button that spends; only a gain rings.
    if (balance > m_lastBalance) PlayEffect(ClipNames::CoinsPaid);
    // Stored after a loss too, so the next gain is measured from the lower value: 500, 300, 350
    // rings on the last step, though 350 is below 500.
    m_lastBalance = balance;
}

} // namespace Kestro::Content
