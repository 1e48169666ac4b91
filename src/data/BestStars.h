#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Kestro {

// The best stars earned on each level, by level name, kept in a file of the game's own beside the save
// ("stars.json"), so that the save file stays the record its format has always held. The file is
// replaced atomically, its size and the number of levels in it are bounded, and a damaged one is moved
// aside (the save is never touched) and the stars start again from none.
class BestStars {
public:
    static constexpr const char* kFileName = "stars.json";
    static constexpr int kMaxStars = 3;
    static constexpr std::size_t kMaxLevels = 4096;
    static constexpr std::size_t kMaxNameBytes = 256;
    static constexpr std::size_t kMaxFileBytes = 512 * 1024;
    static constexpr const char* kDamagedLabel = "damaged";

    using Table = std::map<std::string, int, std::less<>>;
    struct Parse {
        bool ok = false;
        Table stars;
        std::string error; // when not ok: what was wrong, naming the field
    };
    // Reads the file's text: {"version":1,"best":{"<level name>":<0 to 3>,...}}.
    static Parse ParseText(std::string_view text);
    static std::string Format(const Table& stars);

    // Reads `file` now; a missing file is a player who has earned none yet.
    explicit BestStars(std::filesystem::path file);

    int Of(std::string_view level) const;
    const Table& all() const { return m_stars; }
    // Keeps `stars` for the level when they beat the best kept, and writes the file then; true when
    // the file was written.
    bool Record(std::string_view level, int stars);
    const std::filesystem::path& file() const { return m_file; }
    // A new game: the file is moved aside under `label` and no stars are held. False (the stars kept)
    // when the file is there and cannot be moved.
    bool StartOver(std::string_view label);

private:
    void Load();

    std::filesystem::path m_file;
    Table m_stars;
};

} // namespace Kestro
