/*
 * Keeps a light listed with the renderer while it is enabled and reads its direction from the
 * object's transform when asked.
 */
#include "platform/render/Light.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace Engine {

Vector3 Light::direction() const {
    return transform().forward();
}

void Light::OnEnable() {
    world().Service<Renderer>().AddLight(*this);
}
void Light::OnDisable() {
    world().Service<Renderer>().RemoveLight(*this);
}

} // namespace Engine
