/*
 * Keeps one shared instance that the static click call plays through; a later instance destroys
 * its own game object while the first is alive.
 */
#include "ui/framework/UISounds.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

void UISounds::PlayClickSound() {
    UISounds* sounds = s_singleton.get();
    if (sounds && sounds->m_clicSound) sounds->m_clicSound->Play();
}

void UISounds::OnCreate() {
    if (UISounds* live = s_singleton.get(); live && live != this) {
        Engine::Destroy(&gameObject());
        return;
    }
    s_singleton = this;
}
