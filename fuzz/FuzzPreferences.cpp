// Any text given to the preference file reader: no crash, no undefined behaviour, and whatever it
// accepts is written back to text that reads as the same values.
#include "platform/storage/PreferenceFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Engine::PreferenceParseResult first = Engine::ParsePreferences(text);
    if (!first.ok) {
        if (first.error.empty() || !first.values.empty()) std::abort();
        return 0;
    }
    const Engine::PreferenceParseResult second =
        Engine::ParsePreferences(Engine::FormatPreferences(first.values));
    if (!second.ok || !second.skipped.empty() || second.values != first.values) std::abort();
    return 0;
}
