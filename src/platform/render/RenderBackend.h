#pragma once

#include "platform/render/RenderFrame.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

// An RGBA8 picture, rows from the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Where the renderer's passes go: the GPU, or nowhere in headless runs.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // False for a backend that makes no picture: the renderer then spares building what it would draw.
    virtual bool drawsPictures() const { return true; }
    // Uploads what a mesh needs before it is first seen, so that coming into view costs nothing.
    virtual void Prepare(const std::shared_ptr<const Mesh>&) {}
    virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
    virtual void DrawCamera(const CameraPass& pass, const LightingState& lighting) = 0;
    // A pass to the screen while a cover hides all of it: nothing of it is seen, but the backend may
    // draw what it has not drawn before into a few covered pixels, so that the driver prepares that
    // work now rather than in the first frames the player sees.
    virtual void RehearseCamera(const CameraPass&, const LightingState&) {}
    virtual void DrawUI(const OverlayDrawList& list, int screenWidth, int screenHeight) = 0;
    virtual void EndFrame() = 0;
    // Reads what the frame put on the screen; false when the backend has no picture.
    virtual bool ReadScreen(RgbaImage&) { return false; }
    // Times the UI pass on the GPU in some frames from now on (it waits for the GPU, so only when asked).
    virtual void MeasureUIPass(bool) {}
    // Milliseconds from this frame's UI quads handed over to their being drawn, when it was timed; else -1.
    virtual double uiPassGpuMs() const { return -1; }
};

// No GPU: takes the passes and draws nothing.
class NullRenderBackend : public RenderBackend {
public:
    bool drawsPictures() const override { return false; }
    void BeginFrame(int, int) override {}
    void DrawCamera(const CameraPass&, const LightingState&) override {}
    void DrawUI(const OverlayDrawList&, int, int) override {}
    void EndFrame() override {}
};

} // namespace Engine
