#pragma once

#include "platform/core/Subsystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSettings.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Camera;
class Drawable;
class Light;
class PostProcessVolume;
class Texture;
class World;
struct UIDrawList;

// Draws the world once per frame: every enabled camera in increasing depth, each seeing the drawables
// of its culling mask, then the UI over the picture. The backend is the GPU or, headless, nothing.
class Renderer : public Subsystem {
public:
    using UISource = std::function<void(OverlayDrawList&)>;

    explicit Renderer(World& world);
    ~Renderer() override;

    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *m_backend; }

    RenderSettings& settings() { return m_settings; }
    const RenderStats& lastFrame() const { return m_stats; }

    // The canvases' graphics are drawn over the cameras' picture; sources add more quads after them,
    // called in the order they were added.
    int AddUISource(UISource source);
    void RemoveUISource(int token);

    // A soft round spot, white with alpha falling to zero at the rim: blob shadows and particles use it.
    const std::shared_ptr<Texture>& softDiscTexture();

    void Run(FramePhase phase) override;
    // Draws now, outside the frame loop (a screenshot of a built scene).
    void Draw();

    // Registration by the components themselves.
    void AddDrawable(Drawable& drawable);
    void RemoveDrawable(Drawable& drawable);
    void AddLight(Light& light);
    void RemoveLight(Light& light);
    void AddVolume(PostProcessVolume& volume);
    void RemoveVolume(PostProcessVolume& volume);

private:
    std::vector<Camera*> SortedCameras() const;
    LightingState CurrentLighting() const;
    CameraPass BuildPass(Camera& camera);
    std::optional<PostProcessSettings> PostFor(const Camera& camera) const;

    World& m_world;
    std::unique_ptr<RenderBackend> m_backend;
    RenderSettings m_settings;
    RenderStats m_stats;
    std::vector<Drawable*> m_drawables;
    std::vector<Light*> m_lights;
    std::vector<PostProcessVolume*> m_volumes;
    void CollectOverlay();

    std::vector<std::pair<int, UISource>> m_uiSources;
    int m_nextUISource = 1;
    OverlayDrawList m_uiList;
    std::unique_ptr<UIDrawList> m_canvasQuads;
    std::shared_ptr<Texture> m_softDisc;
};

} // namespace Engine
