#pragma once

#include "platform/core/Math.h"
#include "platform/input/Input.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A checked input script, flattened into raw input actions in time order.
// Format: {"events": [{"at": seconds, "touch": "down"|"move"|"up", "x": px, "y": px},
//                     {"at": seconds, "key": "escape"|"left"|"right"|"up"|"down"|letter, "hold": seconds}]}
struct InputScript {
    struct Action {
        enum class Kind { TouchDown, TouchMove, TouchUp, KeyDown, KeyUp };
        double at = 0; // seconds of unscaled time since start
        Kind kind = Kind::TouchDown;
        Vector2 position{0, 0};
        Key key = Key::Escape;
        std::size_t event = 0; // index in the file, for messages
    };

    static constexpr std::size_t kMaxEvents = 200000;
    static constexpr double kMaxSeconds = 1e7;
    static constexpr double kMaxCoordinate = 1e6;
    static constexpr int kFingerId = 0; // scripts play the first finger

    std::vector<Action> actions;

    // Throws DataError naming `source`, the field ("events[3].x") and what was expected there.
    static InputScript Parse(std::string_view text, const std::string& source);
    static InputScript Load(const std::filesystem::path& path);
};

} // namespace Engine
