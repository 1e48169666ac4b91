/*
 * Stands in for a real output by keeping books instead of making sound. Accepted level changes and
 * started clips go into two bounded records, while loops are also held in a separate list until
 * they are stopped. That list alone decides what counts as playing and what a replacing mixer can
 * take over.
 */
#include "platform/audio/SilentMixer.h"

#include "platform/audio/ClipLibrary.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace Engine {

namespace {
constexpr std::size_t kMaxRecorded = 4096;

// The comparison is false for NaN as well, so NaN and negative volumes become 0; 1.5 becomes 1.
float ClampVolume(float volume) {
    return volume > 0 ? std::min(volume, 1.0f) : 0.0f;
}
} // namespace

// The record has its room from the start, so a clip played in a frame allocates nothing.
SilentMixer::SilentMixer() {
    m_played.reserve(kMaxRecorded);
}

bool SilentMixer::SetFloat(std::string_view exposedParameter, float decibels) {
    // A refused parameter or value leaves no trace in the record.
    if (!m_levels.Set(exposedParameter, decibels)) return false;
    if (m_changes.size() >= kMaxRecorded) m_changes.erase(m_changes.begin());
    m_changes.emplace_back(std::string(exposedParameter), decibels);
    return true;
}

bool SilentMixer::GetFloat(std::string_view exposedParameter, float& decibels) const {
    return m_levels.Get(exposedParameter, decibels);
}

SoundHandle SilentMixer::Play(std::string_view clip, MixerGroup group, float volume, bool loop) {
    if (!ClipLibrary::IsKnown(clip)) {
        Log::Warning("audio: no clip named '", clip, "'");
        return {};
    }
    const SoundHandle handle = NextHandle();
    if (m_played.size() >= kMaxRecorded) m_played.erase(m_played.begin());
    m_played.push_back({std::string(clip), group, ClampVolume(volume), loop, handle});
    // Kept apart from m_played, so a loop goes on playing even after its record has been pushed
    // out by 4096 newer clips.
    if (loop) m_loops.push_back({handle, std::string(clip), group, ClampVolume(volume)});
    return handle;
}

void SilentMixer::Stop(SoundHandle sound) {
    std::erase_if(m_loops, [sound](const PlayingLoop& loop) { return loop.handle == sound; });
}

bool SilentMixer::IsPlaying(SoundHandle sound) const {
    // An empty handle never counts as playing.
    return sound && std::any_of(m_loops.begin(), m_loops.end(),
                                [sound](const PlayingLoop& loop) { return loop.handle == sound; });
}

void SilentMixer::SetVolume(SoundHandle sound, float volume) {
    // The record is rewritten too, so played() shows a clip's latest volume, not the one it
    // started with.
    for (PlayedClip& played : m_played)
        if (played.handle == sound) played.volume = ClampVolume(volume);
    for (PlayingLoop& loop : m_loops)
        if (loop.handle == sound) loop.volume = ClampVolume(volume);
}

std::vector<AudioMixer::PlayingLoop> SilentMixer::PlayingLoops() const {
    return m_loops;
}

bool SilentMixer::ContinueLoop(const PlayingLoop& loop) {
    if (!loop.handle || !ClipLibrary::IsKnown(loop.clip)) return false;
    // Dropping an entry with the same handle first keeps one loop per handle when a loop is
    // continued twice.
    Stop(loop.handle);
    m_loops.push_back({loop.handle, loop.clip, loop.group, ClampVolume(loop.volume)});
    return true;
}

} // namespace Engine
