/*
 * Holds the lists of enabled cameras and brains for one world and runs them in the camera phase.
 * Cameras and brains add and remove themselves in their enable and disable hooks. Run updates the
 * cameras first and the brains second, so a brain reads poses from this frame, and each brain asks
 * HighestPriority which camera to show.
 */
#include "platform/camera/VirtualCameraSystem.h"

#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/World.h"

#include <algorithm>

namespace Engine {

VirtualCameraSystem& VirtualCameraSystem::Of(World& world) {
    return world.Service<VirtualCameraSystem>();
}

void VirtualCameraSystem::Register(VirtualCamera& camera) {
    // Registering twice must not list a camera twice, or it would be updated twice a frame.
    if (std::find(m_cameras.begin(), m_cameras.end(), &camera) == m_cameras.end())
        m_cameras.push_back(&camera);
}

void VirtualCameraSystem::Unregister(VirtualCamera& camera) {
    std::erase(m_cameras, &camera);
}

void VirtualCameraSystem::Register(CameraBrain& brain) {
    if (std::find(m_brains.begin(), m_brains.end(), &brain) == m_brains.end()) m_brains.push_back(&brain);
}

void VirtualCameraSystem::Unregister(CameraBrain& brain) {
    std::erase(m_brains, &brain);
}

VirtualCamera* VirtualCameraSystem::HighestPriority() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : m_cameras) {
        // A camera waiting to be destroyed can still be listed, but must not become live.
        if (camera->destroyRequested()) continue;
        if (!best || camera->priority() > best->priority() ||
            (camera->priority() == best->priority() &&
             camera->activationSequence() > best->activationSequence()))
            best = camera;
    }
    return best;
}

void VirtualCameraSystem::Run(FramePhase phase) {
    if (phase != FramePhase::Camera) return;
    // Following uses scaled time; a brain's ignoreTimeScale affects only its blends.
    const float deltaTime = m_world.clock().deltaTime();
    // Copies of the lists, with liveness checks: brain events may enable, disable or destroy cameras.
    // The copies keep their storage from frame to frame.
    m_cameraRefs.assign(m_cameras.begin(), m_cameras.end());
    // Every enabled camera moves, not just the live one, so both ends of a blend keep following.
    for (const Ref<VirtualCamera>& camera : m_cameraRefs)
        if (camera && camera->isActiveAndEnabled()) camera->UpdateCamera(deltaTime);
    m_brainRefs.assign(m_brains.begin(), m_brains.end());
    for (const Ref<CameraBrain>& brain : m_brainRefs)
        if (brain && brain->isActiveAndEnabled()) brain->UpdateBrain();
}

} // namespace Engine
