#include "platform/app/App.h"
#include "platform/app/Launch.h"
#include "platform/app/QuitSignals.h"
#include "platform/core/Log.h"

namespace Engine {

std::vector<std::string> LaunchArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

int RunFrames(std::unique_ptr<App> app, const std::string&) {
    while (app->Step()) {
    }
    if (const int signal = QuitSignals::received()) Log::Info("quitting on signal ", signal);
    app->Finish();
    return app->world().exitCode();
}

} // namespace Engine
