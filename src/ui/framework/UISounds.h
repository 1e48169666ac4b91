#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class AudioSource;
}

// Plays the interface's click; the first instance is the one every button reaches.
class UISounds : public Engine::Component {
public:
    static UISounds* singleton() { return s_singleton.get(); }

    // Authored: the source of the click sound.
    Engine::Ref<Engine::AudioSource> m_clicSound;

    // Silent until an instance exists.
    static void PlayClickSound();

    void OnCreate() override;

private:
    static inline Engine::Ref<UISounds> s_singleton;
};
