#pragma once

#include "platform/camera/CameraBlend.h"
#include "platform/camera/CameraState.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/FramePool.h"

#include <memory>
#include <vector>

namespace Engine {

// On the real camera: shows the live virtual camera (highest priority, newest among equals) and
// blends position, rotation and lens to the next one. Writes its transform and its Camera's lens.
class CameraBrain : public Component {
public:
    CameraBlend defaultBlend; // ease in-out over 1 s
    // Checked first: an exact pair, then a pair with one side empty (any camera).
    std::vector<CustomBlend> customBlends;
    bool ignoreTimeScale = false; // blends run on unscaled time

    // Raised once per change, with the new live camera and the previous one (null at the first,
    // or when the previous one was destroyed).
    Event<VirtualCamera*, VirtualCamera*> onCameraActivated;

    VirtualCamera* activeVirtualCamera() const { return m_live.get(); }
    bool isBlending() const { return m_blend != nullptr; }
    float blendDuration() const;
    float blendElapsed() const;
    // What it showed last frame.
    const CameraState& outputState() const { return m_output; }
    // The next change of live camera, and any blend running now, cut at once.
    void RequestCut() { m_cutRequested = true; }

    // The blend used from one camera to another (either may be null).
    CameraBlend BlendBetween(const VirtualCamera* from, const VirtualCamera* to) const;

    // Picks, blends and writes the pose; by the world's camera system after the late hooks.
    void UpdateBrain();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Blend;
    struct Source {
        Ref<VirtualCamera> camera;
        std::unique_ptr<Blend> blend; // a blend interrupted by a newer one keeps running underneath
        CameraState last;
        CameraState Evaluate();
        void Advance(float deltaTime);
        int depth() const;
    };
    struct Blend : PooledAllocation<Blend> { // one per change of live camera
        Source from;
        Source to;
        CameraBlend definition;
        float elapsed = 0;
        bool finished() const { return elapsed >= definition.time - 1e-4f; }
    };

    void ChangeLive(VirtualCamera* next);
    void WriteOutput();

    Ref<VirtualCamera> m_live;
    std::unique_ptr<Blend> m_blend;
    CameraState m_output;
    bool m_hasOutput = false;
    bool m_cutRequested = false;
};

} // namespace Engine
