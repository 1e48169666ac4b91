#pragma once

#include "platform/render/Drawable.h"

#include <functional>
#include <memory>
#include <optional>

namespace Engine {

class Material;
class Mesh;

// A dark soft disc on the ground below its object: cheap contact shadow for vehicles and props.
// It fades and widens as the object rises, and vanishes above `maxHeight`.
class BlobShadow : public Drawable {
public:
    using GroundProbe = std::function<std::optional<float>(const Vector3& from)>;

    BlobShadow();
    ~BlobShadow() override;

    float radius = 0.6f;
    float opacity = 0.45f;
    float maxHeight = 4;
    Vector3 offset{0, 0, 0}; // from the object's position, in world axes
    float groundHeight = 0;  // the ground plane, when there is no probe or it finds nothing
    GroundProbe groundProbe; // e.g. a physics ray down; returns the ground's height below a point
    Color color = Color::Black();
    // A long shadow: the disc drawn out this far along the ground (world x and z), as under a low sun.
    Vector3 stretch{0, 0, 0};

    // The ground height under the object, or nothing when the object is below the ground.
    std::optional<float> GroundBelow() const;

    void Collect(const CameraView& view, DrawCollector& out) override;

private:
    std::shared_ptr<Mesh> m_quad;
    std::shared_ptr<Material> m_material;
};

} // namespace Engine
