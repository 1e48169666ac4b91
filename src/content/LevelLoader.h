#pragma once

#include "content/LevelDefinition.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Kestro::Content {

// Reads and checks level files. Every problem throws Engine::DataError with the file, the field and
// what was expected, so a broken level stops the start instead of playing wrong.
class LevelLoader {
public:
    static constexpr std::size_t kMaxSegments = 64;
    static constexpr std::size_t kMaxObjectsPerList = 256;
    static constexpr std::size_t kMaxCoins = 512;
    static constexpr std::size_t kMaxLevels = 200;
    // A level is one shot: far beyond the longest the game ships, yet small enough to build at once.
    static constexpr float kMaxTrackLength = 2000;
    static constexpr std::size_t kMaxFloes = 4000;

    // `fileName` only names the source in messages.
    static LevelDefinition Parse(std::string_view text, const std::string& fileName);
    static LevelDefinition LoadFile(const std::filesystem::path& path);
    // The *.json files of the directory, in file-name order (the play order); none is read.
    static std::vector<std::filesystem::path> ListDirectory(const std::filesystem::path& directory);
    // Every *.json of the directory, read, in file-name order.
    static std::vector<LevelDefinition> LoadDirectory(const std::filesystem::path& directory);
};

} // namespace Kestro::Content
