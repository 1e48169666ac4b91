/*
 * Turns a scene into pixels a test can read: an app runs for a set number of frames, writes a
 * screenshot as PNG, and that file is decoded into memory. SetUp has to choose the directory
 * before Render, which puts the app's data and the picture there. Each successful load replaces
 * the size and pixels that At reads.
 */
#include "WindowedRender.h"

#include "RenderTestScene.h"
#include "platform/app/App.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <cstdlib>
#include <stb_image.h>

namespace Engine::Testing {

void WindowedRender::SetUp() {
    if (!std::getenv("FROSTSHOT_WINDOW_TESTS")) GTEST_SKIP() << "needs a display; set FROSTSHOT_WINDOW_TESTS";
    const char* kept = std::getenv("FROSTSHOT_SCREENSHOT_DIR");
    if (!kept) m_temporary.emplace();
    m_dir = kept ? std::filesystem::path(kept) : m_temporary->path();
    std::filesystem::create_directories(m_dir);
}

void WindowedRender::Load(const std::string& file) {
    int channels = 0;
    stbi_uc* data = stbi_load(file.c_str(), &m_width, &m_height, &channels, 3);
    ASSERT_NE(data, nullptr) << "no picture at " << file;
    m_pixels.assign(data, data + static_cast<std::size_t>(m_width) * m_height * 3);
    stbi_image_free(data);
}

void WindowedRender::Render(const std::string& name, const std::function<void(World&)>& extra,
                            std::optional<float> resolutionScale) {
    AppOptions options;
    options.resolutionScale = resolutionScale;
    options.frames = m_frames;
    options.unthrottled = true;
    // The report, made as the window closes after the world, is then read under the sanitizers too.
    options.stats = true;
    options.dataDir = (m_dir / "data").string();
    options.screenshot = (m_dir / (name + ".png")).string();
    App app(options);
    app.Start([&](World& world, const AppOptions&) {
        // `extra` runs after the scene is built, so it can find and change the scene's objects.
        world.SetBuildScenes({{"render", [&](World& w) {
                                   RenderTestScene::Build(w);
                                   if (extra) extra(w);
                               }}});
    });
    while (app.Step()) {
    }
    app.Finish();
    Load(options.screenshot);
}

Pixel WindowedRender::At(int x, int y) const {
    // Three bytes a pixel, top row first: (270, 480) in a picture 540 wide starts at (480 * 540 +
    // 270) * 3 = 778410.
    const std::size_t i = (static_cast<std::size_t>(y) * m_width + x) * 3;
    return {m_pixels[i], m_pixels[i + 1], m_pixels[i + 2]};
}

} // namespace Engine::Testing
