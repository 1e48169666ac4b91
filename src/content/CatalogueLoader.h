#pragma once

#include "core/GameAssets.h"

#include <filesystem>
#include <memory>

namespace Kestro::Content {

// Reads the themes and the unlockable categories; throws Engine::DataError naming the file, the field
// and what was expected. Levels and effect templates are added by the content code that builds them.
std::unique_ptr<GameAssets> LoadGameAssets(const std::filesystem::path& file);

} // namespace Kestro::Content
