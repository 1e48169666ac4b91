#include "platform/audio/AudioMixer.h"

#include "platform/audio/SilentMixer.h"

namespace Engine {

namespace {
std::unique_ptr<AudioMixer>& MainSlot() {
    static std::unique_ptr<AudioMixer> mixer = std::make_unique<SilentMixer>();
    return mixer;
}
} // namespace

AudioMixer& AudioMixer::Main() {
    return *MainSlot();
}

void AudioMixer::SetMain(std::unique_ptr<AudioMixer> mixer) {
    MainSlot() = mixer ? std::move(mixer) : std::make_unique<SilentMixer>();
}

} // namespace Engine
