/*
 * Keeps one world's fonts in a map by path, so a file that has loaded is not read again, and looks
 * for the default font in the build's assets before the system copy. A path that failed to load is
 * not stored, so Load tries it afresh on the next call.
 */
#include "platform/ui/FontLibrary.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/AssetDirectory.h"

#include <filesystem>

namespace Engine {

namespace {
constexpr const char* kDefaultFont = "fonts/DejaVuSans-Bold.ttf";
// The file the build copies; used when a test runs before any copy exists.
constexpr const char* kSystemCopy = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
} // namespace

FontLibrary& FontLibrary::Of(World& world) {
    return world.Service<FontLibrary>();
}

std::shared_ptr<Font> FontLibrary::Default() {
    if (m_defaultTried) return m_default;
    // Set before the search, so a failed search is remembered too: later calls return null without
    // touching the disk or logging again.
    m_defaultTried = true;
    const std::string candidates[] = {(AssetDirectory::path() / kDefaultFont).string(), kSystemCopy};
    for (const std::string& path : candidates) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) continue;
        if ((m_default = Load(path))) return m_default;
    }
    Log::Error("FontLibrary: no copy of ", kDefaultFont, " was found; texts are measured but not drawn");
    return nullptr;
}

std::shared_ptr<Font> FontLibrary::Load(const std::string& path) {
    if (auto it = m_fonts.find(path); it != m_fonts.end()) return it->second;
    std::shared_ptr<Font> font = Font::LoadFile(path);
    if (font) m_fonts.emplace(path, font);
    return font;
}

void FontLibrary::ShareFontsOf(FontLibrary& other) {
    // Makes the other library search first, so the copied flag is already true and Default here
    // never searches.
    other.Default();
    m_fonts = other.m_fonts;
    m_default = other.m_default;
    m_defaultTried = other.m_defaultTried;
}

void FontLibrary::ResetFullAtlases() {
    for (auto& [path, font] : m_fonts)
        font->ResetIfFull();
}

} // namespace Engine
