/*
 * Chooses the camera to show each update and writes the resulting pose to this object's transform
 * and the lens to its Camera. UpdateBrain drives it: a change of camera goes through ChangeLive,
 * which may start a blend, otherwise the running blend advances, and WriteOutput then evaluates
 * whatever is left. Blends form a chain, where an interrupted blend becomes the starting side of
 * the newer one. m_output holds the last shown state and is what a new blend can fall back on.
 */
#include "platform/camera/CameraBrain.h"

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCameraSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Engine {

namespace {
constexpr int kMaxNestedBlends = 4; // deeper interruptions start from a still snapshot
}

// Works down the chain of blends recursively. Each result is kept in `last`, so a source whose
// camera has been destroyed goes on giving its final state instead of jumping.
CameraState CameraBrain::Source::Evaluate() {
    if (blend) {
        const CameraState from = blend->from.Evaluate(), to = blend->to.Evaluate();
        last = CameraState::Lerp(from, to, blend->definition.Weight(blend->elapsed));
    } else if (VirtualCamera* live = camera.get()) {
        last = live->State();
    }
    return last;
}

// Adds the step to this blend and to those nested on its starting side; the destination is a plain
// camera and has no clock.
void CameraBrain::Source::Advance(float deltaTime) {
    if (!blend) return;
    blend->elapsed += deltaTime;
    blend->from.Advance(deltaTime);
    if (blend->finished()) {
        // A finished inner blend is just its destination from now on.
        std::unique_ptr<Blend> done = std::move(blend);
        // `done` owns the finished blend while its destination is moved out, so `blend` can be
        // overwritten without destroying what is being read.
        camera = done->to.camera;
        last = done->to.last;
        blend = std::move(done->to.blend);
    }
}

int CameraBrain::Source::depth() const {
    return blend ? 1 + std::max(blend->from.depth(), blend->to.depth()) : 0;
}

float CameraBrain::blendDuration() const {
    return m_blend ? m_blend->definition.time : 0.f;
}
float CameraBrain::blendElapsed() const {
    return m_blend ? m_blend->elapsed : 0.f;
}

void CameraBrain::OnEnable() {
    // Without an output there is nothing to blend from, so the first camera after enabling is
    // shown by a cut.
    m_hasOutput = false;
    m_live.reset();
    m_blend.reset();
    VirtualCameraSystem::Of(world()).Register(*this);
}

void CameraBrain::OnDisable() {
    VirtualCameraSystem::Of(world()).Unregister(*this);
}

CameraBlend CameraBrain::BlendBetween(const VirtualCamera* from, const VirtualCamera* to) const {
    const std::string fromName = from ? from->gameObject().name() : std::string();
    const std::string toName = to ? to->gameObject().name() : std::string();
    const CustomBlend* wildcard = nullptr;
    for (const CustomBlend& custom : customBlends) {
        const bool fromMatches = custom.from.empty() || (from && custom.from == fromName);
        const bool toMatches = custom.to.empty() || (to && custom.to == toName);
        if (!fromMatches || !toMatches) continue;
        if (!custom.from.empty() && !custom.to.empty()) return custom.blend;
        // The first partial match is only remembered, because an exact pair further down the list
        // still wins over it.
        if (!wildcard) wildcard = &custom;
    }
    if (wildcard) return wildcard->blend;
    if (to && to->blendIn) return *to->blendIn;
    return defaultBlend;
}

void CameraBrain::ChangeLive(VirtualCamera* next) {
    VirtualCamera* previous = m_live.get();
    const CameraBlend definition = BlendBetween(previous, next);
    if (m_hasOutput && !m_cutRequested && !definition.isCut()) {
        auto blend = std::make_unique<Blend>();
        blend->definition = definition;
        // Counts the running blend plus those under it. With three the new one nests and makes
        // four; with four it starts from a snapshot instead.
        if (m_blend && 1 + m_blend->from.depth() < kMaxNestedBlends) {
            blend->from.blend = std::move(m_blend);
        } else {
            // With no camera, the source evaluates to `last`, the output shown a moment ago, which
            // is the still snapshot.
            blend->from.camera = m_blend ? nullptr : previous;
        }
        blend->from.last = m_output;
        blend->to.camera = next;
        blend->to.last = next->State();
        m_blend = std::move(blend);
    } else {
        m_blend.reset();
    }
    m_cutRequested = false;
    m_live = next;
    // Raised last, when m_live and m_blend are already set. A handler that calls RequestCut here
    // ends the blend just started, as UpdateBrain tests the flag afterwards.
    onCameraActivated.Invoke(next, previous);
}

void CameraBrain::UpdateBrain() {
    VirtualCamera* best = VirtualCameraSystem::Of(world()).HighestPriority();
    if (!best) {
        // m_hasOutput stays set, so a camera that appears later can blend from the pose left on
        // screen.
        m_live.reset();
        m_blend.reset();
        return; // nothing to show: the camera stays where it is
    }
    if (best != m_live.get()) {
        ChangeLive(best);
    } else if (m_blend) {
        const float deltaTime =
            ignoreTimeScale ? world().clock().unscaledDeltaTime() : world().clock().deltaTime();
        // Borrowing a Source lets the outermost blend finish by the same code as nested ones. Once
        // finished, top.blend is null and WriteOutput reads the live camera directly.
        Source top{nullptr, std::move(m_blend), m_output};
        top.Advance(deltaTime);
        m_blend = std::move(top.blend);
    }
    if (m_cutRequested) {
        m_blend.reset();
        m_cutRequested = false;
    }
    WriteOutput();
}

void CameraBrain::WriteOutput() {
    if (m_blend) {
        Source top{nullptr, std::move(m_blend), m_output};
        m_output = top.Evaluate();
        m_blend = std::move(top.blend);
    } else if (VirtualCamera* live = m_live.get()) {
        m_output = live->State();
    }
    m_hasOutput = true;
    transform().SetPositionAndRotation(m_output.position, m_output.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->fieldOfView = m_output.lens.fieldOfView;
        camera->orthographicSize = m_output.lens.orthographicSize;
        camera->nearClipPlane = m_output.lens.nearClipPlane;
        camera->farClipPlane = m_output.lens.farClipPlane;
    }
}

} // namespace Engine
