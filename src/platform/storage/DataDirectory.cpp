#include "platform/storage/DataDirectory.h"

#include <SDL.h>
#include <stdexcept>
#include <system_error>

namespace Engine {

namespace {
std::filesystem::path g_directory;
}

void DataDirectory::Set(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error || !std::filesystem::is_directory(directory))
        throw std::runtime_error("cannot use '" + directory.string() +
                                 "' as the data directory: " + (error ? error.message() : "not a directory"));
    g_directory = directory;
}

std::filesystem::path DataDirectory::PlatformDefault() {
    char* base = SDL_GetPrefPath("Kestro", "Frostshot");
    if (!base) return std::filesystem::current_path() / "frostshot-data";
    std::filesystem::path path(base);
    SDL_free(base);
    return path;
}

const std::filesystem::path& DataDirectory::path() {
    if (g_directory.empty()) Set(PlatformDefault());
    return g_directory;
}

} // namespace Engine
