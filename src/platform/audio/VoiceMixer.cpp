/*
 * Mixes clips through a fixed set of voice slots. Starting a sound claims a slot that points at a
 * stored clip, and each render advances the active slots, sums them and bends the total into
 * range. Volume and level changes are just stored; the next render picks them up and ramps to
 * them. Handles connect callers to slots, so a handle whose sound has ended or lost its slot
 * matches nothing.
 */
#include "platform/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
float ClampVolume(float volume) {
    return volume > 0 ? std::min(volume, 1.0f) : 0.0f;
}

// Up to here the sum passes untouched; above it bends smoothly towards full scale.
constexpr float kClipKnee = 0.75f;
} // namespace

VoiceMixer::VoiceMixer(std::vector<AudioClip> clips)
    : m_clips(std::make_move_iterator(clips.begin()), std::make_move_iterator(clips.end())) {}

const AudioClip* VoiceMixer::FindClip(std::string_view name) const {
    for (const AudioClip& clip : m_clips)
        if (clip.name == name) return &clip;
    return nullptr;
}

void VoiceMixer::AddClip(AudioClip clip) {
    // The first clip of a name wins. Voices hold pointers to clips, and adding at the end of a
    // deque leaves existing elements in place, which a vector would not promise.
    if (!FindClip(clip.name)) m_clips.push_back(std::move(clip));
}

// An idle slot is taken at once; otherwise the one-shot with the lowest start number is returned,
// still active, for the caller to overwrite. The result is null when every slot holds a loop.
VoiceMixer::Voice* VoiceMixer::FreeVoice() {
    Voice* oldestOneShot = nullptr;
    for (Voice& voice : m_voices) {
        if (!voice.active) return &voice;
        if (!voice.loop && (!oldestOneShot || voice.startOrder < oldestOneShot->startOrder))
            oldestOneShot = &voice;
    }
    return oldestOneShot;
}

VoiceMixer::Voice* VoiceMixer::Find(SoundHandle handle) {
    for (Voice& voice : m_voices)
        if (voice.active && handle && voice.handle == handle) return &voice;
    return nullptr;
}

const VoiceMixer::Voice* VoiceMixer::Find(SoundHandle handle) const {
    return const_cast<VoiceMixer*>(this)->Find(handle);
}

float VoiceMixer::TargetGain(const Voice& voice) const {
    return voice.volume * m_levels.EffectiveGain(voice.group);
}

bool VoiceMixer::Start(SoundHandle handle, std::string_view clipName, MixerGroup group, float volume,
                       bool loop) {
    const AudioClip* clip = FindClip(clipName);
    if (!clip || clip->samples.empty() || !handle) return false;
    Voice* voice = FreeVoice();
    if (!voice) return false;
    *voice = Voice{clip, handle, group, ClampVolume(volume), 0, 0, ++m_starts, loop, true};
    // Starting at the target lets the first buffer play at full gain, so a clip's own attack isn't
    // softened by a ramp from 0.
    voice->appliedGain = TargetGain(*voice);
    return true;
}

void VoiceMixer::Stop(SoundHandle handle) {
    if (Voice* voice = Find(handle)) voice->active = false;
}

bool VoiceMixer::IsPlaying(SoundHandle handle) const {
    return Find(handle) != nullptr;
}

void VoiceMixer::SetVolume(SoundHandle handle, float volume) {
    if (Voice* voice = Find(handle)) voice->volume = ClampVolume(volume);
}

std::size_t VoiceMixer::activeVoices() const {
    return static_cast<std::size_t>(
        std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.active; }));
}

float VoiceMixer::SoftClip(float sample) {
    const float magnitude = std::fabs(sample);
    // Written as a negated test so that NaN comes in here too and turns into silence.
    if (!(magnitude > kClipKnee)) return std::isnan(sample) ? 0.0f : sample;
    // Slope and value match the untouched part at the knee. A sum of 1.0 becomes 0.75 + 0.25 *
    // tanh(1), about 0.94.
    const float bent = kClipKnee + (1 - kClipKnee) * std::tanh((magnitude - kClipKnee) / (1 - kClipKnee));
    return std::copysign(bent, sample);
}

void VoiceMixer::MixVoice(Voice& voice, float* interleaved, std::size_t frames, int channels) {
    const std::vector<float>& samples = voice.clip->samples;
    const float from = voice.appliedGain;
    const float to = TargetGain(voice);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        // Checked before each read, so a loop shorter than the buffer can wrap several times in
        // one call.
        if (voice.position >= samples.size()) {
            if (!voice.loop) {
                voice.active = false;
                break;
            }
            voice.position = 0;
        }
        // The last frame lands exactly on the target, so the next buffer continues without a step:
        // going from 0 to 1 over four frames gives 0.25, 0.5, 0.75, 1.
        const float gain = from + (to - from) * float(frame + 1) / float(frames);
        const float value = samples[voice.position++] * gain;
        for (int c = 0; c < channels; ++c)
            interleaved[frame * std::size_t(channels) + std::size_t(c)] += value;
    }
    voice.appliedGain = to;
    // A one-shot that ends exactly with the buffer frees its slot now instead of one render later.
    if (!voice.loop && voice.position >= samples.size()) voice.active = false;
}

void VoiceMixer::Render(float* interleaved, std::size_t frames, int channels) {
    if (channels <= 0) return;
    const std::size_t count = frames * std::size_t(channels);
    std::fill(interleaved, interleaved + count, 0.0f);
    if (frames == 0) return;
    for (Voice& voice : m_voices)
        if (voice.active) MixVoice(voice, interleaved, frames, channels);
    // Limiting comes after all voices are summed, because voices that are each in range can exceed
    // it together.
    for (std::size_t i = 0; i < count; ++i)
        interleaved[i] = SoftClip(interleaved[i]);
}

} // namespace Engine
