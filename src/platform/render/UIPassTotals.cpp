/*
 * Sums the UI cost of each frame and prints the averages as one line of text.
 */
#include "platform/render/UIPassTotals.h"

#include <cstdio>

namespace Engine {

void UIPassTotals::Add(const RenderStats& frame) {
    ++m_frames;
    m_screens += frame.uiScreens;
    m_cpuMs += frame.uiCpuMs;
    // A negative time means not measured, and stays out of both sum and count.
    if (frame.uiGpuMs >= 0) {
        ++m_gpuFrames;
        m_gpuMs += frame.uiGpuMs;
    }
}

std::string UIPassTotals::Report() const {
    const double gpu = gpuMsAverage();
    char text[160];
    std::snprintf(text, sizeof text,
                  "ui_cpu_ms_avg=%.3f ui_gpu_ms_avg=%.3f ui_draw_ms_avg=%.3f ui_screens_avg=%.2f",
                  cpuMsAverage(), gpu, cpuMsAverage() + (gpu > 0 ? gpu : 0), screensAverage());
    return text;
}

} // namespace Engine
