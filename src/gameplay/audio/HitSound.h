#pragma once

#include "platform/core/Component.h"

#include <string>

namespace Kestro {

// Sits beside an obstacle's trigger and plays its clip when the car's "Player" layer runs into it;
// a second collider of the same car arriving within `m_minInterval` stays silent.
class HitSound : public Engine::Component {
public:
    std::string m_clip;
    float m_volume = 1;
    float m_minInterval = 0.25f;

    void OnTriggerEnter(Engine::Collider& other) override;

private:
    double m_lastPlayed = -1e9;
};

} // namespace Kestro
