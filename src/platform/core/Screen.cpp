/*
 * Forwards each static call to the world that is current at that moment and keeps no state, so a
 * call without a current world throws std::logic_error.
 */
#include "platform/core/Screen.h"

#include "platform/core/World.h"

namespace Engine {

int Screen::width() {
    return World::Current().screenWidth();
}
int Screen::height() {
    return World::Current().screenHeight();
}

void Application::Quit() {
    World::Current().RequestQuit();
}
void Application::RaiseExitCode(int code) {
    World::Current().RaiseExitCode(code);
}
int Application::targetFrameRate() {
    return World::Current().targetFrameRate();
}
void Application::setTargetFrameRate(int fps) {
    World::Current().setTargetFrameRate(fps);
}
bool Application::isPaused() {
    return World::Current().paused();
}

} // namespace Engine
