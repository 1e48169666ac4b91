#pragma once

#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"

#include <string>
#include <string_view>

namespace Engine {

// Plays a clip through the main mixer on behalf of a scene object; its sound stops when the
// object is disabled or destroyed.
class AudioSource : public Component {
public:
    std::string clip;
    MixerGroup group = MixerGroup::Sfx;
    float volume = 1;
    bool loop = false;
    bool playOnEnable = false;

    // Starts `clip` again from its beginning (stopping this source's previous sound).
    void Play();
    void Stop();
    bool isPlaying() const;
    void SetVolume(float value);
    // Fires another clip on this source's group without touching its own sound.
    void PlayOneShot(std::string_view otherClip, float volumeScale = 1);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    SoundHandle m_sound;
};

} // namespace Engine
