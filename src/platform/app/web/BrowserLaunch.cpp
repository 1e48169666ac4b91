#include "platform/app/App.h"
#include "platform/app/Launch.h"
#include "platform/app/PageQuery.h"
#include "platform/core/Log.h"

#include <emscripten.h>
#include <utility>

namespace Engine {

namespace {
// The run the page's animation frames drive; it lives until its end, past the return of main.
struct PageRun {
    std::unique_ptr<App> app;
    std::string program;
    bool openingShown = false;
};
PageRun g_run;

void EndRun(int exitCode) {
    emscripten_cancel_main_loop();
    g_run.app.reset();
    // The page shows the end, and tests wait for it.
    EM_ASM(
        {
            if (Module.onRunEnded) Module.onRunEnded($0);
        },
        exitCode);
}

// The first animation frame shows the opening picture that the platform drew as it opened; the game is
// built in the next one.
bool BuildWhenOpeningShown() {
    if (!g_run.app->unbuilt()) return true;
    if (!std::exchange(g_run.openingShown, true)) {
        g_run.app->OpeningShown();
        return false;
    }
    g_run.app->BuildWhatStartLeft();
    return true;
}

void RunOneFrame() {
    try {
        if (!BuildWhenOpeningShown()) return;
        if (g_run.app->Step()) return;
        g_run.app->Finish();
        const int exitCode = g_run.app->world().exitCode();
        Log::Info("the run ended after ", g_run.app->world().clock().frameCount(), " frames");
        EndRun(exitCode);
    } catch (const std::exception& error) {
        EndRun(ReportFatalError(error, g_run.program));
    }
}
} // namespace

std::vector<std::string> LaunchArguments(int, char**) {
    const PageQuery query = ArgumentsFromPageQuery(emscripten_run_script_string("location.search"));
    for (const std::string& name : query.ignored)
        Log::Warning("the page parameter '", name, "' is no option of the game and is ignored");
    return query.arguments;
}

int RunFrames(std::unique_ptr<App> app, const std::string& program) {
    const bool unthrottled = app->options().unthrottled;
    g_run = {std::move(app), program};
    // Frames follow the browser's animation frames, which stop while the tab is hidden.
    emscripten_set_main_loop(RunOneFrame, 0, false);
    if (unthrottled) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    return 0;
}

} // namespace Engine
