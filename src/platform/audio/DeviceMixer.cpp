/*
 * Plays the game's sounds through an SDL output device. Open starts SDL audio, takes the rate and
 * channel count the device grants, makes the registered clips at that rate and only then lets the
 * device run. From there SDL calls Fill on its own thread to render the voices, while the game
 * starts, stops and adjusts them through the mixer's methods. Both sides share one VoiceMixer, and
 * the game's changes to it are made under the device lock.
 */
#include "platform/audio/DeviceMixer.h"

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/VoiceMixer.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <dlfcn.h>

namespace Engine {

namespace {

constexpr int kPreferredRate = 48000;
constexpr Uint16 kBufferFrames = 512; // about 11 ms: short enough for hits to land on the frame

// Holds the device lock for a scope, so the game thread and the audio thread never mix at once.
class DeviceLock {
public:
    // SDL holds back the device's callback while this lock is held, so a scope that keeps it long
    // delays the next buffer and can be heard as a gap.
    explicit DeviceLock(SDL_AudioDeviceID device) : m_device(device) { SDL_LockAudioDevice(m_device); }
    ~DeviceLock() { SDL_UnlockAudioDevice(m_device); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID m_device;
};

// The signature has to match ALSA's handler type, variadic tail included, because the library
// calls it through a plain C function pointer.
extern "C" void IgnoreAlsaDiagnostic(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes each failed probe of a missing card to standard error; the mixer says it once, itself.
// The library stays loaded, so the window layer opens this same copy with the quiet handler set.
void SilenceAlsaDiagnostics() {
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetErrorHandler = int (*)(ErrorHandler);
    // A static local, so the library is opened once however often a mixer is created. Where it
    // cannot be loaded there is no handler to replace.
    static void* const library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!library) return;
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler")))
        set(&IgnoreAlsaDiagnostic);
}

void ReportSilence(const char* why) {
    Log::Warning("audio: no sound device (", why, "); the game runs silent");
}

class DeviceMixer : public AudioMixer {
public:
    DeviceMixer() = default;
    // Closing the device comes first: it ends the callback, which reads m_voices, before the
    // members are destroyed. Each step checks what Open reached, so a mixer that failed halfway is
    // undone only as far as it got.
    ~DeviceMixer() override {
        if (m_device) SDL_CloseAudioDevice(m_device);
        if (m_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open() {
        SilenceAlsaDiagnostics();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            ReportSilence(SDL_GetError());
            return false;
        }
        m_subsystemStarted = true;
        SDL_AudioSpec wanted{};
        wanted.freq = kPreferredRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = 2;
        wanted.samples = kBufferFrames;
        wanted.callback = &DeviceMixer::Fill;
        wanted.userdata = this;
        SDL_AudioSpec obtained{};
        // SDL may change the rate and channel count but not the sample format, which it converts
        // if needed. That is why Fill can treat the stream as floats, and why rate and channels
        // are read back from `obtained`.
        m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                                       SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
        if (!m_device) {
            ReportSilence(SDL_GetError());
            return false;
        }
        m_channels = obtained.channels;
        m_rate = obtained.freq;
        // The device starts paused, so the callback cannot run before the clips exist.
        m_voices = VoiceMixer(ClipLibrary::SynthesizeAll(m_rate));
        Log::Info("audio: playing at ", obtained.freq, " Hz on ", int(m_channels), " channels");
        SDL_PauseAudioDevice(m_device, 0);
        return true;
    }

    bool SetFloat(std::string_view parameter, float decibels) override {
        DeviceLock lock(m_device);
        return m_voices.levels().Set(parameter, decibels);
    }
    bool GetFloat(std::string_view parameter, float& decibels) const override {
        DeviceLock lock(m_device);
        return m_voices.levels().Get(parameter, decibels);
    }

    SoundHandle Play(std::string_view clip, MixerGroup group, float volume, bool loop) override {
        MakeLateClip(clip);
        const SoundHandle handle = NextHandle();
        DeviceLock lock(m_device);
        // Start can fail for an unknown clip or for want of a free voice. Only the first is worth
        // a warning, so the clip is looked up again to tell them apart.
        if (m_voices.Start(handle, clip, group, volume, loop)) return handle;
        if (!m_voices.FindClip(clip)) Log::Warning("audio: no clip named '", clip, "'");
        return {};
    }
    void Stop(SoundHandle sound) override {
        DeviceLock lock(m_device);
        m_voices.Stop(sound);
    }
    bool IsPlaying(SoundHandle sound) const override {
        DeviceLock lock(m_device);
        return m_voices.IsPlaying(sound);
    }
    void SetVolume(SoundHandle sound, float volume) override {
        DeviceLock lock(m_device);
        m_voices.SetVolume(sound, volume);
    }
    // While the device is paused SDL does not call Fill, so voices do not advance and go on from
    // the same place afterwards.
    void SetPaused(bool paused) override { SDL_PauseAudioDevice(m_device, paused ? 1 : 0); }
    bool ContinueLoop(const PlayingLoop& loop) override {
        MakeLateClip(loop.clip);
        DeviceLock lock(m_device);
        return m_voices.Start(loop.handle, loop.clip, loop.group, loop.volume, true);
    }

private:
    // A clip registered after the device opened is made at its first play, outside the device lock.
    void MakeLateClip(std::string_view name) {
        // A clip already made is not made again, and an unknown name costs no synthesis; Play
        // reports it later.
        if (m_voices.FindClip(name) || !ClipLibrary::IsKnown(name)) return;
        auto clip = ClipLibrary::Synthesize(name, m_rate);
        if (!clip) return;
        // The lock covers only the insertion, since synthesis under it would starve the callback.
        DeviceLock lock(m_device);
        m_voices.AddClip(std::move(*clip));
    }

    static void SDLCALL Fill(void* self, Uint8* stream, int bytes) {
        auto& mixer = *static_cast<DeviceMixer*>(self);
        // SDL gives the size in bytes: 4096 bytes of stereo floats are 4096 / (4 * 2) = 512
        // frames.
        const std::size_t frames = std::size_t(bytes) / (sizeof(float) * mixer.m_channels);
        mixer.m_voices.Render(reinterpret_cast<float*>(stream), frames, mixer.m_channels);
    }

    SDL_AudioDeviceID m_device = 0;
    bool m_subsystemStarted = false;
    int m_channels = 2;
    int m_rate = kPreferredRate;
    VoiceMixer m_voices;
};

} // namespace

std::unique_ptr<AudioMixer> CreateDeviceMixer() {
    auto mixer = std::make_unique<DeviceMixer>();
    // On failure the unique_ptr destroys the half-opened mixer, which releases whatever Open had
    // acquired.
    if (!mixer->Open()) return nullptr;
    return mixer;
}

} // namespace Engine
