#include "ui/framework/LaunchGameFade.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/UITweens.h"

namespace Kestro::UI {

void LaunchGameFade::OnCreate() {
    if (m_img) m_img->setAlpha(1);
    if (m_liftOn) m_listeners.Listen(*m_liftOn, [this] { OnLevelLoaded(); });
}

void LaunchGameFade::OnLevelLoaded() {
    if (!m_img || !gameObject().activeSelf()) return;
    // The level's first view shows at once under the cover instead of swinging in as it lifts.
    if (Engine::Camera* camera = Engine::Camera::main())
        if (auto* brain = camera->GetComponent<Engine::CameraBrain>()) brain->RequestCut();
    Engine::Tweens::Fade(*m_img, 0.f, m_duration)
        .SetEase(Engine::Ease::Linear)
        .SetDelay(m_delay)
        .SetTarget(*this)
        .OnComplete([this] { gameObject().SetActive(false); });
}

} // namespace Kestro::UI
