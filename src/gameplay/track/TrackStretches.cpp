/*
 * Wakes the level's stretches in order, from the car's distance along the track path projected
 * each frame.
 */
#include "gameplay/track/TrackStretches.h"

#include "gameplay/Level.h"
#include "gameplay/TrackLayout.h"
#include "gameplay/vehicle/CarController.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Kestro {

// 120 m gives stretch 2; a place behind the start counts as stretch 0.
std::size_t TrackStretches::IndexOf(float along) {
    return static_cast<std::size_t>(std::max(0.f, std::floor(along / kStretchLength)));
}

// At 0 m, stretches 0 to 5 are awake, since 5 * 50 just reaches 250.
bool TrackStretches::AwakeFor(std::size_t index, float along) {
    return static_cast<float>(index) * kStretchLength <= along + kWakeAhead;
}

void TrackStretches::OnStart() {
    m_level = GetComponent<Level>();
    m_layout = GetComponent<TrackLayout>();
}

void TrackStretches::OnUpdate() {
    const Level* level = m_level.get();
    const TrackLayout* layout = m_layout.get();
    const CarController* car = level ? level->car() : nullptr;
    if (car && layout) WakeUpTo(layout->path.Project(car->transform().position()).x);
}

void TrackStretches::WakeUpTo(float along) {
    // Stopping at the first sleeping stretch is enough because starts grow with the index; null
    // holders are passed over.
    for (; m_awake < m_stretches.size() && AwakeFor(m_awake, along); ++m_awake)
        if (Engine::GameObject* stretch = m_stretches[m_awake].get()) stretch->SetActive(true);
}

} // namespace Kestro
