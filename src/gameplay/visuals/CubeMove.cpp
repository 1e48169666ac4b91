/*
 * Steps the position along forward; speed 10 and a 0.02 s step give 0.2.
 */
#include "gameplay/visuals/CubeMove.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Kestro {

void CubeMove::OnFixedUpdate() {
    transform().setPosition(transform().position() +
                            transform().forward() * (m_speed * Engine::Time::fixedDeltaTime()));
}

} // namespace Kestro
