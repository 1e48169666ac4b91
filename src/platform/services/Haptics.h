#pragma once

#include <memory>
#include <vector>

namespace Engine {

enum class HapticType { Selection, LightImpact, MediumImpact, Success, Failure };

const char* HapticTypeName(HapticType type);

// Something that can make the hand feel an impulse (a rumbling controller, a phone's motor).
class HapticDevice {
public:
    virtual ~HapticDevice() = default;
    virtual void Play(HapticType type) = 0;
};

// Haptic impulses behind one global switch. Every impulse played while enabled is recorded (and
// logged at debug level) and then handed to the device, if one is plugged in.
class Haptics {
public:
    static void SetEnabled(bool enabled);
    static bool enabled();
    // Does nothing while disabled.
    static void Play(HapticType type);

    // Null unplugs the device; impulses are then only recorded.
    static void SetDevice(std::unique_ptr<HapticDevice> device);

    static const std::vector<HapticType>& recorded();
    static void ClearRecord();
};

} // namespace Engine
