/*
 * Turns each HapticType into a fixed pattern of milliseconds for the page's navigator.vibrate. A
 * Play call does not wait for the buzz to end, and a page without the call or without a user
 * gesture so far gets nothing.
 */
#include "platform/app/web/BrowserHaptics.h"

#include <emscripten.h>

namespace Engine {

namespace {

EM_JS(void, Vibrate, (int first, int pause, int second), {
    if (!navigator.vibrate || !(navigator.userActivation && navigator.userActivation.hasBeenActive)) return;
    navigator.vibrate(second > 0 ? [ first, pause, second ] : first);
});

class BrowserVibration : public HapticDevice {
public:
    void Play(HapticType type) override {
        switch (type) {
        case HapticType::Selection:
            Vibrate(8, 0, 0);
            break;
        case HapticType::LightImpact:
            Vibrate(15, 0, 0);
            break;
        case HapticType::MediumImpact:
            Vibrate(30, 0, 0);
            break;
        case HapticType::Success:
            // Buzz, pause, buzz: 20 ms on, 60 off, 40 on. The single buzzes above pass 0 as
            // second, which makes Vibrate send one number instead of a list.
            Vibrate(20, 60, 40);
            break;
        case HapticType::Failure:
            Vibrate(60, 40, 60);
            break;
        }
    }
};

} // namespace

std::unique_ptr<HapticDevice> CreateBrowserVibration() {
    return std::make_unique<BrowserVibration>();
}

} // namespace Engine
