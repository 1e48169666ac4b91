/*
 * Plays an obstacle's clip when a collider on the player layer enters its trigger, at a limited
 * rate.
 */
#include "gameplay/audio/HitSound.h"

#include "core/GameLayers.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

namespace Kestro {

void HitSound::OnTriggerEnter(Engine::Collider& other) {
    if (other.gameObject().layer() != Layers::Player) return;
    const double now = Engine::Time::time();
    if (now - m_lastPlayed < m_minInterval) return;
    // Ignored contacts do not extend the silence: with 0.25, hits at 0, 0.2 and 0.3 play twice.
    m_lastPlayed = now;
    Engine::AudioMixer::Main().Play(m_clip, Engine::MixerGroup::Sfx, m_volume, false);
}

} // namespace Kestro
