#pragma once

#include "core/GameAssets.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Kestro::Content {

// Reads the themes and the unlockable categories; throws Engine::DataError naming the file, the field
// and what was expected. Levels and effect templates are added by the content code that builds them.
std::unique_ptr<GameAssets> LoadGameAssets(const std::filesystem::path& file);
// The same for the text of such a file; `fileName` names it in messages.
std::unique_ptr<GameAssets> ParseGameAssets(std::string_view text, const std::string& fileName);

} // namespace Kestro::Content
