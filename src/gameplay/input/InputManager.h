#pragma once

#include "core/Singleton.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Kestro::InputControllers {

class SlideArea;

// The first touch of the screen, read straight from the engine's touch list (so it sees touches that
// start on buttons too), and the sideways slide measured by the slide area.
class InputManager : public Engine::Component {
public:
    Engine::Ref<SlideArea> m_slideArea;
    float m_sensitivity = 1;

    static InputManager* singleton() { return s_singleton.get(); }

    static bool touchDown();
    static bool isTouching();
    static bool touchUp();
    static Engine::Vector3 touchPosition();
    static int touchId();
    static Engine::Vector2 moveDelta();
    // Inside a physics step: the slide the finger made during that step, times the sensitivity.
    static Engine::Vector2 stepSlide();
    static bool isMoving();
    static Engine::Vector2 touchPosRatio();
    static float sensitivity();
    static void setSensitivity(float value);

    void OnCreate() override;

private:
    static inline InstancePerWorld<InputManager> s_singleton;
};

} // namespace Kestro::InputControllers
