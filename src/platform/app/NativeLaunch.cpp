#include "platform/app/App.h"
#include "platform/app/Launch.h"
#include "platform/app/QuitSignals.h"
#include "platform/core/Log.h"

namespace Engine {

std::vector<std::string> LaunchArguments(int argc, char** argv) {
    // With argc 0 the range is empty, as there is no program name to skip.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

int RunFrames(std::unique_ptr<App> app, const std::string&) {
    while (app->Step()) {
    }
    // The save on the way out comes first: the log may be a pipe that the same signal has closed.
    app->Finish();
    if (const int signal = QuitSignals::received()) Log::Info("quitting on signal ", signal);
    return app->world().exitCode();
}

} // namespace Engine
