#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Replaces the file at `path` with `bytes` so that a crash or a failed write never leaves a
// half-written file: the bytes go to a fresh "<name>.tmp" in the same directory (a leftover of
// that name is removed first, never followed), which is flushed to disk (when flushToDisk) and
// renamed over the old file, and then the directory itself is flushed. On failure the old file is
// untouched, the temporary file is removed, `error` (if given) says why, and the result is false.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr, bool flushToDisk = true);

// Reads a whole regular file; refuses files larger than maxBytes. Empty on failure with `error` set.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                                         std::string* error = nullptr);

// The name of the temporary file WriteFileAtomically uses for `path`.
std::filesystem::path AtomicTemporaryPath(const std::filesystem::path& path);

} // namespace Engine
