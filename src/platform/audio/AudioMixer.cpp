/*
 * Keeps the one mixer that the game plays through and gives mixers a base that makes no sound.
 * Main picks the mixer for the current world, and SetMain replaces the installed one. HandOverTo
 * copies levels and loops to a successor, so it has to run before SetMain destroys the old mixer.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/SilentMixer.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <atomic>

namespace Engine {

namespace {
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
std::vector<AudioMixer::PlayingLoop> AudioMixer::PlayingLoops() const {
    return {};
}
bool AudioMixer::ContinueLoop(const PlayingLoop&) {
    return false;
}

// A group whose level cannot be read keeps the level that the next mixer already has. Nothing is
// stopped here.
void AudioMixer::HandOverTo(AudioMixer& next) const {
    for (MixerGroup group : kMixerGroups) {
        float decibels = 0;
        if (GetFloat(MixerGroupName(group), decibels)) next.SetFloat(MixerGroupName(group), decibels);
    }
    for (const PlayingLoop& loop : PlayingLoops())
        if (!next.ContinueLoop(loop)) Log::Warning("audio: the loop '", loop.clip, "' could not carry over");
}

// One atomic counter serves all mixers and threads, starting at 1, so a handle from a replaced
// mixer does not match a newer sound.
SoundHandle AudioMixer::NextHandle() {
    static std::atomic<std::uint64_t> last{0};
    return SoundHandle{++last};
}

AudioMixer& AudioMixer::Main() {
    // A silent world gets a separate mixer, so its calls leave the installed one untouched.
    if (World::HasCurrent() && World::Current().silent()) {
        static SilentMixer unheard;
        return unheard;
    }
    return *MainSlot();
}

void AudioMixer::SetMain(std::unique_ptr<AudioMixer> mixer) {
    // Null installs a new silent mixer, so Main can always dereference the slot; references to the
    // old mixer dangle after this.
    MainSlot() = mixer ? std::move(mixer) : std::make_unique<SilentMixer>();
}

} // namespace Engine
