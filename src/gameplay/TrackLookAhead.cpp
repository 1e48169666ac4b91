#include "gameplay/TrackLookAhead.h"

#include "gameplay/TrackLayout.h"
#include "platform/core/GameObject.h"

#include <algorithm>

namespace Kestro {

void TrackLookAhead::OnLateUpdate() {
    const Engine::Transform* car = m_car.get();
    const Engine::Transform* root = transform().parent();
    const TrackLayout* layout = root ? root->gameObject().GetComponent<TrackLayout>() : nullptr;
    if (!car || !layout || layout->path.length() <= 0) return;
    const Engine::Vector3 local = root->InverseTransformPoint(car->position());
    const Engine::Vector2 place = layout->path.Project(local);
    const float along = std::min(place.x + kDistance, layout->path.length());
    // Across the track where the car is, so the car stays in the middle of the view on a straight.
    const float half = layout->path.width() * 0.5f;
    Engine::Vector3 ahead = layout->path.PointAt(along, std::clamp(place.y, -half, half));
    ahead.y = local.y;
    transform().setPosition(root->TransformPoint(ahead));
}

} // namespace Kestro
