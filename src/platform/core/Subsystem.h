#pragma once

namespace Engine {

// The steps of a frame at which engine services run, in frame order.
enum class FramePhase {
    Input,       // poll the platform and scripts into the touch list
    PhysicsStep, // once per fixed step, after the per-step hooks
    Tweens,      // after the per-frame hooks and routines
    Animation,   // animators and particles
    Camera,      // after the late hooks: the camera brain
    Render,
    EndOfFrame, // before deferred destruction
};

// An engine service that lives in a world and runs at some phases of every frame.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void Run(FramePhase) {}
    // Called after a scene load has destroyed the objects of the old scene, and at shutdown.
    virtual void OnSceneUnloading() {}
};

} // namespace Engine
