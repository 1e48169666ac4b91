#pragma once

#include "platform/services/Haptics.h"

#include <memory>

namespace Engine {

// The phone's vibration motor, through the page's vibrate call; browsers without one ignore it,
// and none is asked before the player has touched the page (browsers refuse it until then).
std::unique_ptr<HapticDevice> CreateBrowserVibration();

} // namespace Engine
