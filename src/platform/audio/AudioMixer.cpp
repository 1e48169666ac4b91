/*
 * Keeps the process's one main mixer and gives the playback methods defaults that do nothing, for
 * mixers without output.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/SilentMixer.h"

#include <atomic>

namespace Engine {

namespace {
// Never null: it starts silent, and SetMain replaces null, so Main can dereference it unchecked.
std::unique_ptr<AudioMixer>& MainSlot() {
    static std::unique_ptr<AudioMixer> mixer = std::make_unique<SilentMixer>();
    return mixer;
}
} // namespace

SoundHandle AudioMixer::Play(std::string_view, MixerGroup, float, bool) {
    return {};
}
void AudioMixer::Stop(SoundHandle) {}
bool AudioMixer::IsPlaying(SoundHandle) const {
    return false;
}
void AudioMixer::SetVolume(SoundHandle, float) {}
void AudioMixer::SetPaused(bool) {}

SoundHandle AudioMixer::NextHandle() {
    static std::atomic<std::uint64_t> last{0};
    // Counting starts at 1, because 0 is the empty handle.
    return SoundHandle{++last};
}

AudioMixer& AudioMixer::Main() {
    return *MainSlot();
}

void AudioMixer::SetMain(std::unique_ptr<AudioMixer> mixer) {
    // The previous mixer is destroyed here; references taken from Main earlier become invalid.
    MainSlot() = mixer ? std::move(mixer) : std::make_unique<SilentMixer>();
}

} // namespace Engine
