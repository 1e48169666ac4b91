#pragma once

#include "platform/render/RenderFrame.h"

#include <cstdint>
#include <string>

namespace Engine {

// The UI pass's cost over a run, from each frame's statistics: the main thread's time collecting the
// quads, the time to draw them (over the frames it was timed in) and the screens of quads blended.
class UIPassTotals {
public:
    void Add(const RenderStats& frame);
    double cpuMsAverage() const { return m_frames ? m_cpuMs / m_frames : 0; }
    // -1 when no frame's GPU time was measured.
    double gpuMsAverage() const { return m_gpuFrames ? m_gpuMs / m_gpuFrames : -1; }
    double screensAverage() const { return m_frames ? m_screens / m_frames : 0; }
    // "ui_cpu_ms_avg=... ui_gpu_ms_avg=... ui_draw_ms_avg=... ui_screens_avg=...", the draw time being
    // the main thread's and the GPU's together.
    std::string Report() const;

private:
    std::int64_t m_frames = 0;
    std::int64_t m_gpuFrames = 0;
    double m_cpuMs = 0;
    double m_gpuMs = 0;
    double m_screens = 0;
};

} // namespace Engine
