#pragma once

#include "core/GameConfig.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Kestro {
class GameAssets;
}

namespace Kestro::Content {

// The chest room shows nine chests: eight ordinary ones draw their coins without replacement.
constexpr std::size_t kChestRoomOrdinaryChestCount = 8;

// Reads the designers' configuration; throws Engine::DataError naming the file, the field and what was
// expected.
std::unique_ptr<GameConfig> LoadGameConfig(const std::filesystem::path& file);
// The same for the text of such a file; `fileName` names it in messages.
std::unique_ptr<GameConfig> ParseGameConfig(std::string_view text, const std::string& fileName);
// The checks that need the catalogue: the fixed theme and the first chest's item must exist.
void CheckGameConfigAgainstCatalogue(const GameConfig& config, const GameAssets& assets,
                                     const std::filesystem::path& configFile);

} // namespace Kestro::Content
