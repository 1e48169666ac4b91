// Any command line (the arguments split at zero bytes): understood within the documented ranges, or
// refused with a reason.
#include "platform/app/CommandLine.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Starting with one empty argument keeps back() valid from the first byte. The bytes of "a",
    // zero, "b" give two arguments, and empty input gives a single empty one.
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back().push_back(static_cast<char>(data[i]));
    }
    const Engine::CommandLineResult result = Engine::ParseCommandLine(arguments);
    if (!result.error.empty()) return 0;
    const Engine::AppOptions& o = result.options;
    if (o.frames && *o.frames < 0) std::abort();
    // The finite test is needed because NaN is not below 0 and would pass the comparison.
    if (o.seconds && (!std::isfinite(*o.seconds) || *o.seconds < 0)) std::abort();
    if (o.width < 64 || o.width > 8192 || o.height < 64 || o.height > 8192) std::abort();
    // An accepted screenshot request needs a window and a frame count of at least 1.
    if (!o.screenshot.empty() && (o.headless || !o.frames || *o.frames < 1)) std::abort();
    if (Engine::Usage("frostshot").empty()) std::abort();
    return 0;
}
