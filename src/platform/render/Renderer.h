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

// Draws the world once per frame: every enabled camera in increasing depth, each seeing the drawables
// of its culling mask, then the UI over the picture. The backend is the GPU or, headless, nothing.
// A frame reuses the lists of the previous one: drawing makes no heap allocation once they have grown.
class Renderer : public Subsystem {
public:
    using UISource = std::function<void(OverlayDrawList&)>;

    explicit Renderer(World& world);
    ~Renderer() override;

    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *m_backend; }

    RenderSettings& settings() { return m_settings; }
    const RenderStats& lastFrame() const { return m_stats; }

    // Without a GPU no draw list is built, unless a test asks to read them: then the passes are built
    // as for a GPU and lastFrame() names every camera and what it drew.
    void KeepDrawLists(bool keep) { m_keepDrawLists = keep; }
    bool keepsDrawLists() const { return m_keepDrawLists; }

    // The fraction of the screen's size the cameras draw the world at (clamped to [0.25, 1]); the
    // picture is stretched over the screen and the UI keeps the screen's own size.
    void SetResolutionScale(float scale);
    float resolutionScale() const { return m_resolutionScale; }
    // Whether the cameras draw the screen's picture with smooth edges (several samples a pixel), where
    // the backend can.
    void SetSmoothEdges(bool smooth) { m_smoothEdges = smooth; }
    bool smoothEdges() const { return m_smoothEdges; }

    // Sources add the UI's quads over the cameras' picture, called in the order they were added: the
    // canvases' graphics first, as their registry is made before anything else draws.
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
    bool BuildsDrawLists() const { return m_keepDrawLists || m_backend->drawsPictures(); }
    void SortCameras();
    LightingState CurrentLighting() const;
    void BuildPass(Camera& camera, CameraPass& pass);
    std::optional<PostProcessSettings> PostFor(const Camera& camera) const;
    void CollectOverlay();
    void CallUISources();
    void RecordNames(const CameraPass& pass);
    void CountPass(const CameraPass& pass);
    void PrepareNewDrawables();

    World& m_world;
    std::unique_ptr<RenderBackend> m_backend;
    RenderSettings m_settings;
    RenderStats m_stats;
    bool m_keepDrawLists = false;
    float m_resolutionScale = 1;
    bool m_smoothEdges = false;
    std::vector<Drawable*> m_drawables;
    std::vector<Drawable*> m_unprepared; // enabled since the last frame
    std::vector<Light*> m_lights;
    std::vector<PostProcessVolume*> m_volumes;
    std::vector<Camera*> m_cameras;   // this frame's, in drawing order
    std::vector<CameraPass> m_passes; // one per camera, kept from frame to frame for their lists

    struct UISourceEntry {
        int token = 0;
        UISource source;
        bool removed = false; // while the sources were being called
    };
    std::vector<UISourceEntry> m_uiSources;
    std::vector<UISourceEntry> m_addedUISources; // while the sources are being called
    bool m_callingUISources = false;
    int m_nextUISource = 1;
    OverlayDrawList m_uiList;
    std::shared_ptr<Texture> m_softDisc;
};

} // namespace Engine
