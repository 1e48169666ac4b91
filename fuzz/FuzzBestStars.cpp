// Any text given to the best-stars reader: no crash, no undefined behaviour, a refusal always says why,
// and whatever it accepts is within its bounds and reads back the same once written.
#include "data/BestStars.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Kestro::BestStars;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const BestStars::Parse first = BestStars::ParseText(text);
    if (!first.ok) {
        if (first.error.empty() || !first.stars.empty()) std::abort();
        return 0;
    }
    if (first.stars.size() > BestStars::kMaxLevels) std::abort();
    for (const auto& [name, stars] : first.stars)
        if (name.empty() || name.size() > BestStars::kMaxNameBytes || stars < 0 ||
            stars > BestStars::kMaxStars)
            std::abort();
    const BestStars::Parse second = BestStars::ParseText(BestStars::Format(first.stars));
    if (!second.ok || second.stars != first.stars) std::abort();
    return 0;
}
