#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Replaces the file at `path` with `bytes` so that a crash or a failed write never leaves a
// half-written file: the bytes go to a fresh "<name>.tmp" in the same directory (a leftover of
// that name is removed first, never followed), which is flushed to disk (when flushToDisk) and
// renamed over the old file, and then the directory itself is flushed. The file keeps the
// permissions of the one it replaces; a new one gets newFileMode (less the creation mask). Only a
// regular file is replaced: a link, folder or device at `path` is refused and left as it is. On
// failure the old file is untouched, the temporary file is removed, `error` (if given) says why,
// and the result is false.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr, bool flushToDisk = true, unsigned newFileMode = 0600);

// How many writes WriteFileAtomically was asked for in this process: tells a benchmark the frames that
// saved a file.
std::uint64_t AtomicWritesSoFar();

// What reading a whole regular file gave: its bytes, or what stood in the way.
struct RegularFileRead {
    enum class Problem { None, CannotOpen, NotRegular, TooLarge, CannotRead };
    std::optional<std::string> bytes;
    Problem problem = Problem::None;
    int errorCode = 0;        // errno of CannotOpen and CannotRead
    std::string foundInstead; // for NotRegular: "a folder", "a pipe", "a device", "a socket"
};

// Reads a whole regular file of at most maxBytes. It opens without blocking, so a pipe put in the
// file's place is refused instead of waiting for a writer, as is a folder or a device.
RegularFileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// The same; empty on failure with `error` set to a sentence naming the file.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                                         std::string* error = nullptr);

// Why a file that exists cannot be used as the game's own (a link, a folder, a pipe or device, or
// no permission to open it), as words to follow its name; nothing when it is missing or opens.
std::optional<std::string> UnusableFileProblem(const std::filesystem::path& path);

// A new directory in the system's temporary folder that no one else can have made or entered:
// "<prefix>XXXXXX" made by mkdtemp (mode 0700). Throws std::runtime_error when it cannot.
std::filesystem::path CreatePrivateTemporaryDirectory(std::string_view prefix);

// The name of the temporary file WriteFileAtomically uses for `path`.
std::filesystem::path AtomicTemporaryPath(const std::filesystem::path& path);

} // namespace Engine
