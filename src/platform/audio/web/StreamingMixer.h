#pragma once

#include "platform/audio/AudioMixer.h"

#include <memory>

namespace Engine {

// A mixer that plays through the browser's audio: the voices are mixed on the main thread into a
// short queue of buffers that the platform tops up once a frame.
class StreamingMixer : public AudioMixer {
public:
    // Mixes the buffers the browser has finished with and queues them again.
    virtual void Pump() = 0;
};

// Null, with one line saying the game runs silent, when the browser offers no audio.
std::unique_ptr<StreamingMixer> CreateStreamingMixer();

} // namespace Engine
