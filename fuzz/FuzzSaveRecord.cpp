// Any text given to the save record's reader: no crash, no undefined behaviour, and whatever it takes
// is written back to text that reads as the same record, with nothing refused or unknown.
#include "data/PlayerName.h"
#include "data/SavedDatasJson.h"
#include "platform/ui/Utf8.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Kestro::SavedDatas record;
    const Kestro::SavedDatasReadResult first = Kestro::ReadSavedDatasJson(text, record);
    if (!first.readable) {
        if (first.error.empty()) std::abort();
        return 0;
    }
    if (Engine::Utf8::CodepointCount(record.playerName) > Kestro::kPlayerNameMaxCharacters) std::abort();
    Kestro::SavedDatas again;
    const Kestro::SavedDatasReadResult second =
        Kestro::ReadSavedDatasJson(Kestro::SavedDatasToJson(record), again);
    if (!second.readable || !second.rejected.empty() || !second.unknown.empty() || !(again == record))
        std::abort();
    return 0;
}
