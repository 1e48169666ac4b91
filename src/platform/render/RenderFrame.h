#pragma once

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderSettings.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Camera;
class Material;
class RenderTexture;
class Texture;

// One mesh to draw with one material. Streamed meshes change every frame and are not kept on the GPU.
struct DrawItem {
    std::shared_ptr<const Mesh> mesh;
    const Material* material = nullptr;
    Matrix4 model{1};
    bool streamed = false;
    float viewDepth = 0; // distance along the view axis, for sorting
    int sortingOrder = 0;
    const Object* source = nullptr;
    std::uint32_t order = 0; // in collection; ties sort by it, so sorting needs no buffer
};

// Light and fog as every lit draw of a frame sees them.
struct LightingState {
    Vector3 lightDirection{0.3f, -1, 0.4f}; // travel direction of the light
    Color lightColor = Color::Black();      // colour times intensity; black without a light
    Color ambient = Color(0.45f, 0.5f, 0.58f, 1);
    bool fog = false;
    Color fogColor;
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0;
    float fogStart = 0;
    float fogEnd = 1;
};

// A full-screen pass through a material, with the camera data the hidden shaders need.
struct ImageEffectPass {
    const Material* material = nullptr;
};

// Everything one camera draws, in the order it draws it.
struct CameraPass {
    enum class Clear { Sky, Color, DepthOnly };

    const Camera* camera = nullptr;
    Matrix4 view{1};
    Matrix4 projection{1};
    Vector3 position{0};
    float nearPlane = 0.3f;
    float farPlane = 1000;
    int width = 0;
    int height = 0;
    std::shared_ptr<RenderTexture> target; // null: the screen
    Clear clear = Clear::Color;
    Color background = Color::Black();
    const Material* sky = nullptr;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent; // back to front
    std::vector<ImageEffectPass> effects;
    std::optional<PostProcessSettings> post;
    // Of a pass to the screen: the fraction of the screen's width and height the 3D picture is drawn
    // at before it is stretched over the screen (the UI is always drawn at the screen's own size).
    float resolutionScale = 1;
    // Of a pass to the screen: drawn with several samples a pixel, for smooth edges.
    bool smoothEdges = false;
};

// Screen-space geometry in pixels from the bottom left (the UI), drawn over the cameras' picture.
struct OverlayVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
    Vector3 lift{0}; // added to the colour of the tinted texture, before blending
};

struct ClipRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool enabled = false;
    bool operator==(const ClipRect&) const = default;
};

// Consecutive quads of one texture and one clip rectangle, drawn in one call.
struct OverlayBatch {
    const Texture* texture = nullptr; // null: plain colour
    ClipRect clip;
    bool opaque = false; // of plain colour at full alpha: written without blending
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
};

class OverlayDrawList {
public:
    // Corners in order bottom left, top left, top right, bottom right: triangles (0, 1, 2), (2, 3, 0).
    void AddQuad(const OverlayVertex corners[4], const Texture* texture, const ClipRect& clip,
                 bool opaque = false);
    // Said by a source whose next quad hides the whole screen: the quads before it and the cameras'
    // picture of the scene under it are not drawn.
    void CoverTheScreen();
    bool coversTheScreen() const { return m_coversTheScreen; }
    void Clear();
    // The pixels of a screen of this size the quads cover, counted once per quad that covers them.
    double CoveredPixels(int screenWidth, int screenHeight) const;

    const std::vector<OverlayVertex>& vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& indices() const { return m_indices; }
    const std::vector<OverlayBatch>& batches() const { return m_batches; }
    bool empty() const { return m_batches.empty(); }

private:
    std::vector<OverlayVertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::vector<OverlayBatch> m_batches;
    bool m_coversTheScreen = false;
};

// What a frame drew, for tests and benchmarks.
struct RenderStats {
    int cameras = 0;
    int drawCalls = 0; // mesh draws, sky, effect passes and UI batches
    int meshDraws = 0;
    int uiBatches = 0;
    int uiQuads = 0;
    // The area of the UI's quads in screens: how many times over the UI pass blends every pixel.
    float uiScreens = 0;
    // The main thread's time collecting the UI's quads.
    double uiCpuMs = 0;
    // The time from handing this frame's UI quads to the backend to the GPU having drawn them, when the
    // backend timed it; else -1.
    double uiGpuMs = -1;
    float resolutionScale = 1; // of the passes to the screen
    bool smoothEdges = false;  // of the passes to the screen
    // Only when the renderer was asked to keep its draw lists (tests): names, which cost a string each.
    std::vector<std::string> cameraOrder;
    std::vector<std::vector<std::string>> drawnPerCamera; // object names, in draw order
};

} // namespace Engine
