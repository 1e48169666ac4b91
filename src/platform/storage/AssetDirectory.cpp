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
    char* base = SDL_GetBasePath();
    if (!base) return std::filesystem::current_path() / "assets";
    std::filesystem::path path(base);
    SDL_free(base);
    return path / "assets";
}

const std::filesystem::path& AssetDirectory::path() {
    if (g_directory.empty()) g_directory = PlatformDefault();
    return g_directory;
}

} // namespace Engine
