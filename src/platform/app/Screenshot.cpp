#include "platform/app/Screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <system_error>
#include <vector>

namespace Engine {

bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error) {
    const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != pixels * 4) {
        error = "no picture to write";
        return false;
    }
    std::vector<std::uint8_t> rgb(pixels * 3);
    for (std::size_t i = 0; i < pixels; ++i)
        for (int c = 0; c < 3; ++c)
            rgb[i * 3 + c] = image.rgba[i * 4 + c];
    // Written beside the target, then renamed, so a failed write never leaves half a file.
    std::filesystem::path partial = file;
    partial += ".partial";
    if (!stbi_write_png(partial.string().c_str(), image.width, image.height, 3, rgb.data(),
                        image.width * 3)) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        error = "cannot write " + file.string();
        return false;
    }
    std::error_code failed;
    std::filesystem::rename(partial, file, failed);
    if (failed) {
        std::filesystem::remove(partial, failed);
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

std::filesystem::path NextScreenshotPath(const std::filesystem::path& directory) {
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = directory / ("screenshot-" + std::to_string(n) + ".png");
        std::error_code ignored;
        if (!std::filesystem::exists(candidate, ignored)) return candidate;
    }
}

} // namespace Engine
