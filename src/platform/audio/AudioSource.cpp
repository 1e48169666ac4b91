/*
 * Plays a component's clip through whichever mixer is main at the time, remembering only the
 * handle of its latest sound.
 */
#include "platform/audio/AudioSource.h"

namespace Engine {

void AudioSource::Play() {
    Stop();
    m_sound = AudioMixer::Main().Play(clip, group, volume, loop);
}

void AudioSource::Stop() {
    if (m_sound) AudioMixer::Main().Stop(m_sound);
    // Clearing the handle makes repeated stops harmless, as when OnDisable is followed by
    // OnDestroy.
    m_sound = {};
}

bool AudioSource::isPlaying() const {
    return m_sound && AudioMixer::Main().IsPlaying(m_sound);
}

void AudioSource::SetVolume(float value) {
    volume = value;
    if (m_sound) AudioMixer::Main().SetVolume(m_sound, value);
}

void AudioSource::PlayOneShot(std::string_view otherClip, float volumeScale) {
    // The handle is dropped, so Stop and SetVolume cannot reach this sound.
    AudioMixer::Main().Play(otherClip, group, volume * volumeScale, false);
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
    Stop();
}
void AudioSource::OnDestroy() {
    Stop();
}

} // namespace Engine
