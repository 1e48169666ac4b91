#pragma once

namespace Engine {

// The size of the current world's screen, in pixels.
class Screen {
public:
    static int width();
    static int height();
};

// What the game asks of the running application.
class Application {
public:
    static void Quit();
    // Makes the process end with at least this exit code, for a failure the player must not miss.
    static void RaiseExitCode(int code);
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    static bool isPaused();
};

} // namespace Engine
