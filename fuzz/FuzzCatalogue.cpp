// Any text as the asset catalogue: it loads or is refused with one line naming the file.
#include "content/CatalogueLoader.h"
#include "platform/core/Errors.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

// An abort marks a broken promise and stops the fuzzer; a DataError is a proper refusal. Any other
// exception escapes and ends the run too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto assets = Kestro::Content::ParseGameAssets(text, "catalogue.json");
        // An accepted catalogue has at least one theme and one category, and each category has
        // items and no negative price.
        if (assets->themes.empty() || assets->unlockableContentInfoArray.empty()) std::abort();
        for (const Kestro::UnlockableContentInfo& category : assets->unlockableContentInfoArray)
            if (category.firstBuyPrice < 0 || category.classicBuyPrice < 0 ||
                category.unlockableContentArray.empty())
                std::abort();
    } catch (const Engine::DataError& error) {
        const std::string message = error.what();
        // Searching backwards from position 0 can only match at the start, so this tests for a
        // prefix.
        if (message.rfind("catalogue.json", 0) != 0) std::abort();
    }
    return 0;
}
