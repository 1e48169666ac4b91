#pragma once

#include "platform/core/Event.h"

namespace Engine {

// Remote settings with no server: nothing is fetched here, so `updated` is raised only when a
// caller (a tool, a test) announces fresh settings through NotifyUpdated.
class RemoteSettings {
public:
    static Event<>& updated();
    static void NotifyUpdated();
};

} // namespace Engine
