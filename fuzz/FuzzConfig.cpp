// Any text as the designers' configuration: it loads or is refused with one line naming the file.
#include "content/ConfigLoader.h"
#include "platform/core/Errors.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto config = Kestro::Content::ParseGameConfig(text, "config.json");
        if (config->application.targetFrameRate < 1) std::abort();
    } catch (const Engine::DataError& error) {
        const std::string message = error.what();
        if (message.rfind("config.json", 0) != 0) std::abort();
    }
    return 0;
}
