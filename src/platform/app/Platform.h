#pragma once

#include "platform/app/CommandLine.h"

namespace Engine {

class World;

// What the frame loop needs of the machine: events in, frame time, and the end of a frame.
class Platform {
public:
    virtual ~Platform() = default;
    // Takes the world over once the platform is open; until then the world may be running its first
    // frames on another thread, so a platform's constructor leaves it alone where it can.
    virtual void Attach(World&) {}
    // Feeds input and window events (pause, resume, quit) into the world.
    virtual void PollEvents(World& world) = 0;
    // Seconds of unscaled time the next frame advances.
    virtual double NextFrameDelta(World& world) = 0;
    // Shows the frame and waits for the frame rate where the platform must.
    virtual void EndFrame(World&) {}
    // Told by a launch that shows the opening picture after the platform is made (a page's first
    // animation frame); a window shows it as it opens.
    virtual void OpeningShown() {}
};

// No window, no device: a fixed frame time of one over the target frame rate, as fast as it can.
class HeadlessPlatform : public Platform {
public:
    void PollEvents(World&) override {}
    double NextFrameDelta(World& world) override;
};

} // namespace Engine
