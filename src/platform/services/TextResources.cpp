/*
 * Loads a named text from the asset folder, checking the name before a path is built from it. Each
 * failure is logged and gives empty text, so callers cannot tell it from an empty file.
 */
#include "platform/services/TextResources.h"

#include "platform/core/Log.h"
#include "platform/storage/AssetDirectory.h"
#include "platform/storage/AtomicFile.h"

namespace Engine {

namespace {
// A resource name picks a file inside the asset folder and nothing outside it.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // A NUL would end the path early in system calls that take C strings, dropping the ".txt"
    // added later.
    return name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}
} // namespace

std::string TextResources::Load(std::string_view name) {
    if (!IsPlainName(name)) {
        Log::Warning("text resource '", name, "': not a plain resource name; using empty text");
        return {};
    }
    const std::filesystem::path path = AssetDirectory::path() / (std::string(name) + ".txt");
    std::string error;
    std::optional<std::string> text = ReadWholeFile(path, kMaxBytes, &error);
    if (!text) {
        Log::Warning("text resource '", name, "': ", error, "; using empty text");
        return {};
    }
    return std::move(*text);
}

} // namespace Engine
