#include "platform/storage/AssetDirectory.h"

#include <SDL.h>

namespace Engine {

namespace {
std::filesystem::path g_directory;
}

void AssetDirectory::Set(const std::filesystem::path& directory) {
    g_directory = directory;
}

std::filesystem::path AssetDirectory::PlatformDefault() {
    std::error_code ignored;
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path beside = std::filesystem::path(base) / "assets";
        SDL_free(base);
        if (std::filesystem::is_directory(beside, ignored)) return beside;
    }
    // Test and tool binaries live in subfolders of the build and run from the build directory.
    return std::filesystem::current_path(ignored) / "assets";
}

const std::filesystem::path& AssetDirectory::path() {
    if (g_directory.empty()) g_directory = PlatformDefault();
    return g_directory;
}

} // namespace Engine
