#pragma once

#include "platform/core/Component.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderFrame.h"

#include <array>

namespace Engine {

// The camera a pass is being built for, as drawables need it.
struct CameraView {
    Matrix4 view{1};
    Matrix4 projection{1};
    Matrix4 viewProjection{1};
    Vector3 position{0};
    Vector3 forward{0, 0, 1};
    Vector3 right{1, 0, 0};
    Vector3 up{0, 1, 0};
    std::array<Vector4, 6> frustumPlanes{}; // inside where dot(plane.xyz, p) + plane.w >= 0

    static CameraView From(const Matrix4& view, const Matrix4& projection);
    bool SeesSphere(const Vector3& center, float radius) const;
    bool SeesBounds(const Bounds& worldBounds) const;
    float DepthOf(const Vector3& point) const { return glm::dot(point - position, forward); }
};

// Collects the draw items of one camera pass.
class DrawCollector {
public:
    explicit DrawCollector(CameraPass& pass, const CameraView& view) : m_pass(pass), m_view(view) {}
    // Opaque or blended by the material; blended items are sorted back to front by `sortPoint`.
    void Add(DrawItem item, const Vector3& sortPoint);

private:
    CameraPass& m_pass;
    const CameraView& m_view;
};

// Base of everything a camera draws in the world: registered with the renderer while enabled.
class Drawable : public Component {
public:
    int sortingOrder = 0; // among blended items, higher draws later

    void OnEnable() override;
    void OnDisable() override;
    // Adds what this draws for one camera; the renderer has already checked the layer.
    virtual void Collect(const CameraView& view, DrawCollector& out) = 0;
    // Hands the backend what it can upload ahead, once the drawable is enabled (a level being built).
    virtual void Prepare(RenderBackend&) {}

protected:
    // An item of this drawable: its mesh, its material, its sorting order and itself as the source.
    DrawItem Item(std::shared_ptr<const Mesh> mesh, const Material* material) const;
    // The same for geometry rebuilt in world space every frame.
    DrawItem StreamedItem(std::shared_ptr<const Mesh> mesh, const Material* material) const;
};

} // namespace Engine
