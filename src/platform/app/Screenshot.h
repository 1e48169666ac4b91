#pragma once

#include "platform/render/RenderBackend.h"

#include <filesystem>
#include <string>

namespace Engine {

// Writes an RGBA picture as an opaque RGB PNG; false with a reason when the file cannot be written.
bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error);

// A new file name in `directory` for a screenshot taken by hand: screenshot-1.png, -2..., the first
// that nothing (no file, folder or link, even one pointing nowhere) holds yet.
std::filesystem::path NextScreenshotPath(const std::filesystem::path& directory);

} // namespace Engine
