/*
 * Passes haptic impulses through one process-wide state: a switch, an optional device and a list
 * of what was played. Play checks the switch and the current world before it records, logs and
 * forwards an impulse, so a suppressed one leaves no trace.
 */
#include "platform/services/Haptics.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Engine {

namespace {

// Bounded so that a long soak run does not grow the record without end.
constexpr std::size_t kMaxRecorded = 4096;

struct HapticsState {
    bool enabled = true;
    std::unique_ptr<HapticDevice> device;
    std::vector<HapticType> recorded;
};

HapticsState& State() {
    static HapticsState state;
    return state;
}

} // namespace

const char* HapticTypeName(HapticType type) {
    switch (type) {
    case HapticType::Selection:
        return "Selection";
    case HapticType::LightImpact:
        return "LightImpact";
    case HapticType::MediumImpact:
        return "MediumImpact";
    case HapticType::Success:
        return "Success";
    case HapticType::Failure:
        return "Failure";
    }
    // Reached only by a value that is none of the enumerators, such as one made by a cast.
    return "Unknown";
}

void Haptics::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
bool Haptics::enabled() {
    return State().enabled;
}

void Haptics::Play(HapticType type) {
    HapticsState& state = State();
    // HasCurrent is asked first, so Current is reached only when there is a world; without one,
    // the switch alone decides.
    if (!state.enabled || (World::HasCurrent() && World::Current().silent())) return;
    if (state.recorded.size() >= kMaxRecorded) state.recorded.erase(state.recorded.begin());
    state.recorded.push_back(type);
    Log::Debug("haptic impulse ", HapticTypeName(type));
    if (state.device) state.device->Play(type);
}

void Haptics::SetDevice(std::unique_ptr<HapticDevice> device) {
    // The state owns the device, so replacing it destroys the previous one.
    State().device = std::move(device);
}

const std::vector<HapticType>& Haptics::recorded() {
    return State().recorded;
}
void Haptics::ClearRecord() {
    State().recorded.clear();
}

} // namespace Engine
