/*
 * Takes the main camera's transform at start and turns the object toward its position every frame.
 * A camera made main later is not picked up.
 */
#include "gameplay/visuals/LookAt.h"

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Kestro {

void LookAt::OnStart() {
    Engine::Camera* camera = Engine::Camera::main();
    m_target = camera ? &camera->transform() : nullptr;
}

void LookAt::OnUpdate() {
    if (Engine::Transform* target = m_target.get()) transform().LookAt(target->position());
}

} // namespace Kestro
