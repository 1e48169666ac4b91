#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Copies of a file kept beside it for a person to look at: "<name>.<label>-<UTC date>-<time>", with
// "-2", "-3"... when that name is taken. A copy is never written through a link nor over another
// copy, and only the newest kKeptAsideCopies of one label stay.
inline constexpr std::size_t kKeptAsideCopies = 5;

// Moves the file itself aside (nothing is copied, nothing is lost); its new path, or nothing with
// `error` saying why, in which case the file is where it was.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view label,
                                               std::string* error = nullptr);
// Writes a copy of the file's first maxBytes bytes aside, flushed to disk, and leaves the file.
std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& file, std::string_view label,
                                               std::size_t maxBytes, std::string* error = nullptr);
// The copies of that label, oldest first.
std::vector<std::filesystem::path> AsideCopies(const std::filesystem::path& file, std::string_view label);

} // namespace Engine
