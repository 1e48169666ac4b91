#pragma once

#include "platform/core/Subsystem.h"
#include "platform/ui/Font.h"

#include <map>
#include <memory>
#include <string>

namespace Engine {

class World;

// The fonts of one world, loaded once by path. The default is DejaVu Sans Bold from the build's assets.
class FontLibrary : public Subsystem {
public:
    explicit FontLibrary(World&) {}
    static FontLibrary& Of(World& world);

    // Null (logged once) when no copy of the file can be found.
    std::shared_ptr<Font> Default();
    std::shared_ptr<Font> Load(const std::string& path);
    // Uses the fonts `other` has loaded (its default loaded first) instead of reading them again: a
    // short-lived world beside it measures its texts with the same fonts.
    void ShareFontsOf(FontLibrary& other);
    // Between frames: fonts whose atlas filled up start a fresh one.
    void ResetFullAtlases();

private:
    std::map<std::string, std::shared_ptr<Font>> m_fonts;
    std::shared_ptr<Font> m_default;
    bool m_defaultTried = false;
};

} // namespace Engine
