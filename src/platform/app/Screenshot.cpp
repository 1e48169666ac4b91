/*
 * Saves pictures as PNG files and picks names for them. The picture is checked, stripped of its
 * alpha, encoded into memory and only then handed to the file writer, so a failed encoding touches
 * no file. Picking a name creates nothing: two calls with no write between them give the same one.
 */
#include "platform/app/Screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "platform/storage/AtomicFile.h"

#include <stb_image_write.h>
#include <system_error>
#include <vector>

namespace Engine {

bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error) {
    const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
    // The size has to match exactly, since the copy below indexes by pixel count: 2 x 2 needs 16
    // bytes and gives 12.
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != pixels * 4) {
        error = "no picture to write";
        return false;
    }
    std::vector<std::uint8_t> rgb(pixels * 3);
    for (std::size_t i = 0; i < pixels; ++i)
        for (int c = 0; c < 3; ++c)
            rgb[i * 3 + c] = image.rgba[i * 4 + c];
    std::string png;
    // Captures nothing, so that it converts to the plain function pointer stb takes; the string
    // arrives as target.
    const auto append = [](void* target, void* data, int size) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(data),
                                                  static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 3, rgb.data(), image.width * 3)) {
        error = "cannot encode the picture for " + file.string();
        return false;
    }
    // Through the atomic path: never half a file, never through a link planted at the name.
    std::string why;
    if (WriteFileAtomically(file, png, &why, false, 0644)) return true;
    error = "cannot write " + file.string() + ": " + why;
    return false;
}

std::filesystem::path NextScreenshotPath(const std::filesystem::path& directory) {
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = directory / ("screenshot-" + std::to_string(n) + ".png");
        // The name itself, not what it points to: a link (dangling or not) takes its number too.
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::symlink_status(candidate, error);
        // Only a name reported as absent ends the search, so gaps are filled: with 1 and 3 taken,
        // 2 is returned.
        if (status.type() == std::filesystem::file_type::not_found) return candidate;
    }
}

} // namespace Engine
