/*
 * Translates what a browser reports into engine terms: key codes, pointer positions and canvas
 * sizes. The functions keep no state and depend only on their arguments.
 */
#include "platform/app/BrowserInputMapping.h"

#include <algorithm>
#include <cmath>

namespace Engine {

bool KeyFromDomCode(std::string_view code, Key& key) {
    auto set = [&](Key k) { return key = k, true; };
    // "KeyD" becomes Key::A + 3, which needs the letters to be consecutive in the Key enum.
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
        return set(static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A')));
    struct Named {
        std::string_view code;
        Key key;
    };
    static constexpr Named kNamed[] = {
        {"Escape", Key::Escape},       {"Enter", Key::Return}, {"NumpadEnter", Key::Return},
        {"Backspace", Key::Backspace}, {"Space", Key::Space},  {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},    {"ArrowUp", Key::Up},   {"ArrowDown", Key::Down},
        {"BrowserBack", Key::Back},
    };
    for (const Named& named : kNamed)
        if (named.code == code) return set(named.key);
    // The caller's key is left untouched here.
    return false;
}

Vector2 PagePointToScreen(double pageX, double pageY, const CanvasBox& box, PixelSize screen) {
    // The lower bound keeps a collapsed canvas from dividing by zero.
    const double sx = screen.width / std::max(box.width, 1e-6);
    const double sy = screen.height / std::max(box.height, 1e-6);
    // With a 400x300 box at (100, 50) and an 800x600 screen, page point (200, 125) gives x = 100 *
    // 2 = 200 and y = 600 - 75 * 2 = 450.
    return {static_cast<float>((pageX - box.left) * sx),
            static_cast<float>(screen.height - (pageY - box.top) * sy)};
}

PixelSize DevicePixelSize(double cssWidth, double cssHeight, double devicePixelRatio, int maxSide) {
    // An unusable ratio counts as 1, and below an unusable side counts as 0, which the final clamp
    // lifts to 1.
    const double ratio = std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    double w = std::isfinite(cssWidth) ? std::max(cssWidth, 0.0) * ratio : 0;
    double h = std::isfinite(cssHeight) ? std::max(cssHeight, 0.0) * ratio : 0;
    const double longest = std::max(w, h);
    // Both sides shrink by one factor: 10000x5000 with a limit of 8192 becomes 8192x4096.
    if (longest > maxSide) {
        w *= maxSide / longest;
        h *= maxSide / longest;
    }
    return {std::clamp(static_cast<int>(std::lround(w)), 1, maxSide),
            std::clamp(static_cast<int>(std::lround(h)), 1, maxSide)};
}

} // namespace Engine
