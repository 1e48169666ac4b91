#pragma once

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"

#include <memory>
#include <vector>

namespace Engine {

class RenderTexture;

// The real camera that draws the world; virtual cameras and the brain move it.
class Camera : public Component {
public:
    enum class Projection { Perspective, Orthographic };

    Projection projection = Projection::Perspective;
    float fieldOfView = 60;     // vertical, degrees
    float orthographicSize = 5; // half the view height in world units; kept for perspective cameras too
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    LayerMask cullingMask = LayerMask::Everything();
    float depth = 0; // cameras draw in increasing depth
    Color backgroundColor = Color::FromHex(0x87b8e0);
    bool clearToSky = true;                       // the sky material, else the background colour
    std::shared_ptr<RenderTexture> targetTexture; // null draws to the screen
    // What the camera's effects ask of its depth pass, as flags; the renderer keeps a depth buffer for
    // every camera, so these only record the request.
    enum DepthTextureMode : unsigned { DepthNone = 0, Depth = 1, DepthNormals = 2 };
    unsigned depthTextureMode = DepthNone;

    // The camera of the object tagged "MainCamera"; null when there is none.
    static Camera* main();
    // Every enabled camera of every world, in the order they were enabled.
    static const std::vector<Camera*>& allEnabled();

    // Width over height of what it draws to.
    float aspect() const;
    Matrix4 viewMatrix() const;
    Matrix4 projectionMatrix() const;
    // Screen pixels from the bottom left, z in world units in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // A ray from the camera through a screen point: origin and unit direction.
    void ScreenPointToRay(const Vector2& screen, Vector3& origin, Vector3& direction) const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
