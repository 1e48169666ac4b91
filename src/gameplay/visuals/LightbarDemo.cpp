/*
 * Matches the light objects to the Lightbar flag and turns the rotors while it is set. OnUpdate
 * compares the flag with lightOn, so SetLights runs there only when the two differ.
 */
#include "gameplay/visuals/LightbarDemo.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Kestro {

void LightbarDemo::OnStart() {
    if (!Lightbar) SetLights(false);
}

void LightbarDemo::OnUpdate() {
    if (!Lightbar) {
        if (lightOn) SetLights(false);
        return;
    }
    if (!lightOn) SetLights(true);
    // At the default speed of 2 this is 90 degrees per second.
    const float degrees = Engine::Time::deltaTime() * static_cast<float>(speed) * kDegreesPerSpeedUnit;
    for (const Engine::Ref<Engine::Transform>& entry : rotor)
        if (Engine::Transform* spinning = entry.get()) spinning->Rotate({0, degrees, 0});
}

void LightbarDemo::SetLights(bool on) {
    for (const Engine::Ref<Engine::GameObject>& entry : lights)
        if (Engine::GameObject* light = entry.get()) light->SetActive(on);
    lightOn = on;
}

} // namespace Kestro
