#pragma once

#include "gameplay/GameState.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <string_view>

namespace Kestro {

// The level's sounds: the music loop on the "Music" group for as long as it is enabled, and one
// effect on the "Sfx" group for each launch, pickup, sink and end of level.
class GameSounds : public Engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStateEnter(GameState state);
    static void PlayEffect(std::string_view clip);

    Engine::SoundHandle m_music;
    Engine::Subscription m_onShot, m_onCoin, m_onKey, m_onStateEnter, m_onLevelEnd;
};

} // namespace Kestro
