#pragma once

#include "platform/core/Event.h"
#include "platform/core/Subsystem.h"

namespace Engine {

class World;

// Remote settings with no server: nothing is fetched here, so `updated` is raised only when a
// caller (a tool, a test) announces fresh settings through NotifyUpdated. Each world has its own.
class RemoteSettings : public Subsystem {
public:
    explicit RemoteSettings(World&) {}
    static RemoteSettings& Of(World& world);

    Event<> updated;
    void NotifyUpdated();
};

} // namespace Engine
