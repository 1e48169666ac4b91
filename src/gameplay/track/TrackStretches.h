#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <vector>

namespace Engine {
class GameObject;
}

namespace Kestro {

class Level;
class TrackLayout;

// Wakes the track stretch by stretch as the car comes within sight of it: until then the ice pieces,
// pickups and obstacles of a far stretch sleep, so a frame costs what is near the car, not the level's
// length. A woken stretch stays awake (a pickup's report or an ice piece's break-away must not be cut).
class TrackStretches : public Engine::Component {
public:
    static constexpr float kStretchLength = 50;
    // Farther than this a coin or an igloo is a few pixels, and the ice past the fog or the far plane.
    static constexpr float kWakeAhead = 250;

    // The stretch that holds `along` (metres from the slingshot).
    static std::size_t IndexOf(float along);
    // Whether stretch `index` is awake for a car `along` the track.
    static bool AwakeFor(std::size_t index, float along);

    // One holder per stretch in order along the track, set by the level template; a null one is empty.
    std::vector<Engine::Ref<Engine::GameObject>> m_stretches;

    void OnStart() override;
    void OnUpdate() override;
    // Wakes every stretch in sight of a car `along` the track.
    void WakeUpTo(float along);

private:
    Engine::Ref<Level> m_level;
    Engine::Ref<TrackLayout> m_layout;
    std::size_t m_awake = 0; // stretches before this one are awake
};

} // namespace Kestro
