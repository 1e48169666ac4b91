#include "platform/storage/AssetDirectory.h"

#ifndef __EMSCRIPTEN__
#include <SDL.h>
#endif

namespace Engine {

namespace {
std::filesystem::path g_directory;

#ifndef __EMSCRIPTEN__
// An installed program finds its data in the share folder of its prefix, under its own name.
std::filesystem::path InstalledAssets(const std::filesystem::path& executableFolder,
                                      const std::string& name) {
    return executableFolder.parent_path() / "share" / name;
}
#endif
} // namespace

void AssetDirectory::Set(const std::filesystem::path& directory) {
    g_directory = directory;
}

std::filesystem::path AssetDirectory::PlatformDefault() {
#ifdef __EMSCRIPTEN__
    return "/assets"; // packed beside the page and mounted before the game starts
#else
    std::error_code ignored;
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path folder = std::filesystem::path(base).parent_path();
        SDL_free(base);
        const std::filesystem::path beside = folder / "assets";
        if (std::filesystem::is_directory(beside, ignored)) return beside;
        const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ignored);
        if (!executable.empty()) {
            const std::filesystem::path installed = InstalledAssets(folder, executable.filename().string());
            if (std::filesystem::is_directory(installed, ignored)) return installed;
        }
    }
    // Test and tool binaries live in subfolders of the build and run from the build directory.
    return std::filesystem::current_path(ignored) / "assets";
#endif
}

const std::filesystem::path& AssetDirectory::path() {
    if (g_directory.empty()) g_directory = PlatformDefault();
    return g_directory;
}

} // namespace Engine
