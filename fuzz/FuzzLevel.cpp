// Any text as a level file: it loads within the loader's bounds or is refused naming the file.
#include "content/LevelLoader.h"
#include "platform/core/Errors.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Kestro::Content::LevelLoader;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const Kestro::Content::LevelDefinition level = LevelLoader::Parse(text, "level.json");
        const float length = level.TrackLength();
        // The track must have a finite length above 0; NaN would slip through the two comparisons,
        // hence the separate test.
        if (!std::isfinite(length) || length <= 0 || length > LevelLoader::kMaxTrackLength) std::abort();
        if (level.coins.size() > LevelLoader::kMaxCoins) std::abort();
        // The arrival may end exactly at the end of the track: on a track of 100, an arrival at 90
        // with length 10 passes.
        if (level.arrival.along + level.arrival.length > length) std::abort();
    } catch (const Engine::DataError& error) {
        const std::string message = error.what();
        if (message.rfind("level.json", 0) != 0) std::abort();
    }
    return 0;
}
