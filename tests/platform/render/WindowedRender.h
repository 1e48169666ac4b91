#pragma once

// Draws the render test scene in a real window and reads pixels of its screenshot. Needs a display,
// so the tests run only when FROSTSHOT_WINDOW_TESTS is set (scripts/smoke-window does, under xvfb-run).
#include "platform/core/World.h"
#include "platform/storage/TempDirectory.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Testing {

struct Pixel {
    int r, g, b;
};

class WindowedRender : public ::testing::Test {
protected:
    void SetUp() override;

    // Loads a PNG into the pixels below.
    void Load(const std::string& file);
    // Runs a few frames of the test scene (plus `extra`) and loads the last one; the 3D picture is drawn
    // at `resolutionScale` of the window when one is given, else at full size with smooth edges.
    void Render(const std::string& name, const std::function<void(World&)>& extra = {},
                std::optional<float> resolutionScale = std::nullopt);
    // x from the left, y from the top.
    Pixel At(int x, int y) const;

    int m_frames = 3; // that Render runs
    std::optional<TempDirectory> m_temporary;
    std::filesystem::path m_dir;
    int m_width = 0, m_height = 0;
    std::vector<unsigned char> m_pixels;
};

} // namespace Engine::Testing
