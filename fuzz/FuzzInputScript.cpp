// Any text as an input script: it is played as actions in time order, or refused naming the file.
#include "platform/core/Errors.h"
#include "platform/input/InputScript.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Engine::InputScript;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const InputScript script = InputScript::Parse(text, "script.json");
        double last = 0;
        for (const InputScript::Action& action : script.actions) {
            // Because last starts at 0, a negative first time is caught as well; two actions at
            // the same time are allowed. The finite test comes first since NaN would pass both
            // comparisons.
            if (!std::isfinite(action.at) || action.at < last || action.at > 2 * InputScript::kMaxSeconds)
                std::abort();
            if (!std::isfinite(action.position.x) || !std::isfinite(action.position.y)) std::abort();
            last = action.at;
        }
    } catch (const Engine::DataError& error) {
        const std::string message = error.what();
        // Unlike a prefix test, this accepts the file name anywhere in the message.
        if (message.find("script.json") == std::string::npos) std::abort();
    }
    return 0;
}
