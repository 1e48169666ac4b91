/*
 * Streams the mixed voices through OpenAL from the thread that calls it, with no audio callback.
 * Open sets up the device, context, source and buffers, makes the clips at the device's rate and
 * queues a first round of blocks. After that Pump has to be called regularly: it takes back the
 * buffers already played, renders new sound into them and queues them again. Game calls change the
 * same VoiceMixer directly without a lock, so they must come from Pump's thread.
 */
#include "platform/audio/web/StreamingMixer.h"

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/VoiceMixer.h"
#include "platform/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <array>
#include <vector>

namespace Engine {

namespace {

constexpr ALenum kStereoFloat = 0x10011; // AL_FORMAT_STEREO_FLOAT32 of the float extension
constexpr int kChannels = 2;
constexpr std::size_t kBlockFrames = 1024; // about 21 ms at 48 kHz
// Four blocks hold 4096 frames, about 85 ms at 48 kHz. More would survive longer stalls, but a new
// sound would wait behind more queued audio.
constexpr std::size_t kBlocks = 4;         // enough to ride over a slow frame or two

class OpenAlMixer : public StreamingMixer {
public:
    ~OpenAlMixer() override {
        // The order matters: OpenAL refuses to delete a buffer still attached to a source, so the
        // source goes first. The context is then released as current before it is destroyed, and
        // the device closes last.
        if (m_source) {
            alSourceStop(m_source);
            alDeleteSources(1, &m_source);
            alDeleteBuffers(static_cast<ALsizei>(m_buffers.size()), m_buffers.data());
        }
        alcMakeContextCurrent(nullptr);
        if (m_context) alcDestroyContext(m_context);
        if (m_device) alcCloseDevice(m_device);
    }

    bool Open() {
        m_device = alcOpenDevice(nullptr);
        if (!m_device) return Silent("the browser offers no audio");
        m_context = alcCreateContext(m_device, nullptr);
        if (!m_context || !alcMakeContextCurrent(m_context)) return Silent("no audio context");
        // Blocks are uploaded as 32-bit floats, a format OpenAL has only through this extension.
        if (!alIsExtensionPresent("AL_EXT_float32")) return Silent("no float samples");
        ALCint rate = 0;
        alcGetIntegerv(m_device, ALC_FREQUENCY, 1, &rate);
        // Clips and blocks must share one rate, so a device that reports none gets 48000 for both.
        m_rate = rate > 0 ? rate : 48000;
        alGenSources(1, &m_source);
        alGenBuffers(static_cast<ALsizei>(m_buffers.size()), m_buffers.data());
        if (alGetError() != AL_NO_ERROR) return Silent("no audio source");
        m_voices = VoiceMixer(ClipLibrary::SynthesizeAll(m_rate));
        m_block.resize(kBlockFrames * kChannels);
        // No voice has started yet, so these blocks are silence that gives the source a full queue
        // to play from.
        for (ALuint buffer : m_buffers)
            Queue(buffer);
        alSourcePlay(m_source);
        Log::Info("audio: playing at ", m_rate, " Hz on ", kChannels, " channels");
        return true;
    }

    void Pump() override {
        // Without this return the state check below would find the source not playing and start it
        // again during a pause.
        if (m_paused) return;
        ALint processed = 0;
        alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
        // Only processed buffers can be unqueued. They come back oldest first, and refilling them
        // in that order keeps the sound continuous.
        for (; processed > 0; --processed) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(m_source, 1, &buffer);
            Queue(buffer);
        }
        // A frame too slow for the queue lets it run dry; the source then starts again.
        ALint state = 0;
        alGetSourcei(m_source, AL_SOURCE_STATE, &state);
        // Checked after the refill, so a source that ran dry restarts with fresh blocks in its
        // queue.
        if (state != AL_PLAYING) alSourcePlay(m_source);
    }

    bool SetFloat(std::string_view parameter, float decibels) override {
        return m_voices.levels().Set(parameter, decibels);
    }
    bool GetFloat(std::string_view parameter, float& decibels) const override {
        return m_voices.levels().Get(parameter, decibels);
    }
    SoundHandle Play(std::string_view clip, MixerGroup group, float volume, bool loop) override {
        MakeLateClip(clip);
        const SoundHandle handle = NextHandle();
        if (m_voices.Start(handle, clip, group, volume, loop)) return handle;
        if (!m_voices.FindClip(clip)) Log::Warning("audio: no clip named '", clip, "'");
        return {};
    }
    void Stop(SoundHandle sound) override { m_voices.Stop(sound); }
    bool IsPlaying(SoundHandle sound) const override { return m_voices.IsPlaying(sound); }
    void SetVolume(SoundHandle sound, float volume) override { m_voices.SetVolume(sound, volume); }
    void SetPaused(bool paused) override {
        // A repeated call changes nothing, and playing a paused source resumes it where it
        // stopped.
        if (paused == m_paused || !m_source) return;
        m_paused = paused;
        if (paused)
            alSourcePause(m_source);
        else
            alSourcePlay(m_source);
    }

private:
    // A clip registered after the mixer opened is made at its first play.
    void MakeLateClip(std::string_view name) {
        if (m_voices.FindClip(name) || !ClipLibrary::IsKnown(name)) return;
        if (auto clip = ClipLibrary::Synthesize(name, m_rate)) m_voices.AddClip(std::move(*clip));
    }

    // Returns false so that each failing step in Open can warn and leave in one statement.
    static bool Silent(const char* why) {
        Log::Warning("audio: no sound device (", why, "); the game runs silent");
        return false;
    }

    void Queue(ALuint buffer) {
        m_voices.Render(m_block.data(), kBlockFrames, kChannels);
        // OpenAL copies the samples here, so the single m_block serves all buffers in turn. One
        // block is 1024 * 2 * 4 = 8192 bytes.
        alBufferData(buffer, kStereoFloat, m_block.data(),
                     static_cast<ALsizei>(m_block.size() * sizeof(float)), m_rate);
        alSourceQueueBuffers(m_source, 1, &buffer);
    }

    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
    ALuint m_source = 0;
    std::array<ALuint, kBlocks> m_buffers{};
    int m_rate = 48000;
    bool m_paused = false;
    VoiceMixer m_voices;
    std::vector<float> m_block;
};

} // namespace

std::unique_ptr<StreamingMixer> CreateStreamingMixer() {
    auto mixer = std::make_unique<OpenAlMixer>();
    // A failed mixer is destroyed here, closing whatever device or context it had opened.
    if (!mixer->Open()) return nullptr;
    return mixer;
}

} // namespace Engine
