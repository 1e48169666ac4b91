/*
 * Ties the level's sounds to game events while the component is enabled. OnEnable starts the music
 * and subscribes to the events of its own world, and each handler ends in PlayEffect. OnDisable
 * undoes all of it, so the two must be kept in step.
 */
#include "gameplay/audio/GameSounds.h"

#include "gameplay/GameManager.h"
#include "gameplay/audio/GameClips.h"
#include "gameplay/slingshot/Slingshot.h"
#include "gameplay/track/CollectibleKey.h"
#include "gameplay/track/CollectibleSoftCurrency.h"
#include "platform/audio/AudioMixer.h"

namespace Kestro {

using Engine::AudioMixer;
namespace Clips = ClipNames;

void GameSounds::OnEnable() {
    m_music = AudioMixer::Main().Play(Clips::Music, Engine::MixerGroup::Music, 1, true);
    m_onShot = Slingshot::onObjectShot.In(world()).Add([](ObjectToShoot*) { PlayEffect(Clips::Launch); });
    m_onCoin =
        CollectibleSoftCurrency::onSoftCurrencyCollected.In(world()).Add([] { PlayEffect(Clips::Coin); });
    m_onKey = CollectibleKey::onKeyCollected.In(world()).Add([] { PlayEffect(Clips::Key); });
    // This handler is the only one that calls a member of the instance, so it holds a reference
    // and tests it first; the others need just the static PlayEffect.
    m_onStateEnter =
        GameManager::OnStateEnter.In(world()).Add([self = Engine::Ref<GameSounds>(this)](GameState state) {
            if (self) self->OnStateEnter(state);
        });
    m_onLevelEnd =
        GameManager::onLevelEnd.In(world()).Add([](bool won) { PlayEffect(won ? Clips::Win : Clips::Fail); });
}

void GameSounds::OnDisable() {
    AudioMixer::Main().Stop(m_music);
    // Clearing the handle keeps it from naming a loop that has been stopped.
    m_music = {};
    m_onShot.Reset();
    m_onCoin.Reset();
    m_onKey.Reset();
    m_onStateEnter.Reset();
    m_onLevelEnd.Reset();
}

void GameSounds::OnStateEnter(GameState state) {
    // The finisher state starts with the car breaking through the ice.
    if (state == GameState::InFinisher) PlayEffect(Clips::IceCrack);
}

void GameSounds::PlayEffect(std::string_view clip) {
    AudioMixer::Main().Play(clip, Engine::MixerGroup::Sfx, 1, false);
}

} // namespace Kestro
