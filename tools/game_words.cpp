// Prints, one a line, the words that name the game's track objects and sounds: every kind's level key,
// object name and hit sound, and every clip name. scripts/check-engine-words refuses them in the engine.
// Usage: game_words
#include "content/TrackObjects.h"
#include "gameplay/audio/GameClips.h"

#include <cstdio>
#include <string_view>

namespace {

void Print(std::string_view word) {
    std::printf("%.*s\n", static_cast<int>(word.size()), word.data());
}

} // namespace

int main(int argc, char**) {
    if (argc != 1) {
        std::fprintf(stderr, "usage: game_words (prints the track objects' and sounds' names, one a line)\n");
        return 2;
    }
    for (const Kestro::Content::TrackObjectKind& kind : Kestro::Content::TrackObjectKinds()) {
        Print(kind.key);
        Print(kind.name);
        Print(kind.hitSound);
    }
    for (std::string_view clip : Kestro::GameClipNames())
        Print(clip);
    return 0;
}
