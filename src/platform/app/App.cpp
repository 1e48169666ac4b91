/*
 * Carries one run of the game from command line to exit code. Main parses the arguments, starts an
 * App and hands it to RunFrames; Start prepares the shared services before the game's setup may
 * use them, Step advances one frame within the run's budget, and Finish tears down the world
 * before the platform. The world is made current again on entry to the later stages, because the
 * code they call may look it up that way.
 */
#include "platform/app/App.h"

#include "platform/app/Launch.h"
#include "platform/app/QuitSignals.h"
#include "platform/app/StartingFrames.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/services/Network.h"
#include "platform/storage/DataDirectory.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <random>
#include <utility>

namespace Engine {

std::unique_ptr<Platform> CreateWindowPlatform(World& world, const AppOptions& options);
#ifndef __EMSCRIPTEN__
void RequireDisplay();
#endif

// The step comes from the target rate rather than elapsed real time: a target of 30 gives 1/30 s,
// and zero or a negative target falls back to 1/60 s.
double HeadlessPlatform::NextFrameDelta(World& world) {
    const int fps = world.targetFrameRate() > 0 ? world.targetFrameRate() : 60;
    return 1.0 / fps;
}

App::App(AppOptions options) : m_options(std::move(options)), m_world(std::make_unique<World>()) {}

App::~App() {
    if (!m_finished) Finish();
}

void App::Start(const Setup& setup) {
    m_world->MakeCurrent();
    Random::InitState(m_options.seed.value_or(static_cast<std::uint64_t>(std::random_device{}())));
    const AppIdentity& identity = m_options.identity;
    DataDirectory::Set(m_options.dataDir.empty()
                           ? DataDirectory::PlatformDefault(identity.organization, identity.application)
                           : std::filesystem::path(m_options.dataDir));
    m_world->SetScreenSize(m_options.width, m_options.height);
    Network::SetReachability(m_options.offline ? NetworkReachability::NotReachable
                                               : NetworkReachability::ReachableViaLocalAreaNetwork);
    InputSystem::Of(*m_world);
    // A bad script stops the run before any window opens.
    if (!m_options.inputScript.empty()) InputScriptPlayer::Of(*m_world).Load(m_options.inputScript);
    // The setup is captured by copy because the build may run after Start has returned, when the
    // caller's reference could be gone.
    const auto buildFirstScene = [this, setup] { BuildFirstScene(setup); };
    if (m_options.headless) {
        m_platform = std::make_unique<HeadlessPlatform>();
        buildFirstScene();
        return;
    }
#ifdef __EMSCRIPTEN__
    // A page shows the opening picture only once main has returned: the launch builds the game after it.
    m_platform = CreateWindowPlatform(*m_world, m_options);
    m_platform->Attach(*m_world);
    m_unbuilt = buildFirstScene;
#else
    // The window opens on this thread, where the video system wants it, while the game builds its
    // scene and first level beside it: the level is ready by the time the window can show it.
    RequireDisplay(); // before the game starts, which a missing display would leave half begun
    StartingFrames startingFrames(*m_world, buildFirstScene);
    m_platform = CreateWindowPlatform(*m_world, m_options);
    startingFrames.Stop();
    m_platform->Attach(*m_world);
#endif
}

void App::BuildFirstScene(const Setup& setup) {
    setup(*m_world, m_options);
    if (m_world->sceneCount() == 0) throw std::logic_error("the game registered no scene");
    m_world->LoadScene(0);
}

void App::BuildWhatStartLeft() {
    m_world->MakeCurrent();
    // The stored build is emptied before it runs, so a second call does nothing, even if the first
    // one threw.
    if (const auto build = std::exchange(m_unbuilt, nullptr)) build();
}

bool App::BudgetSpent() const {
    if (m_options.frames && m_framesRun >= *m_options.frames) return true;
    // Steps such as 1/60 are inexact in binary, so their sum can fall just short of the limit; the
    // small tolerance avoids one extra frame.
    if (m_options.seconds && m_world->clock().unscaledTime() >= *m_options.seconds - 1e-9) return true;
    return m_world->quitRequested() || QuitSignals::received() != 0;
}

// The budget is tested on both sides of the frame: a limit of 0 runs none, and with a limit of 3
// the third call runs its frame and already returns false.
bool App::Step() {
    if (m_finished || BudgetSpent()) return false;
    m_world->MakeCurrent();
    m_platform->PollEvents(*m_world);
    // A quit raised by the events just polled ends the run before another frame is simulated or
    // counted.
    if (m_world->quitRequested()) return false;
    m_world->Frame(m_platform->NextFrameDelta(*m_world));
    m_platform->EndFrame(*m_world);
    ++m_framesRun;
    return !BudgetSpent();
}

void App::Finish() {
    if (m_finished) return;
    // Set before the quit hooks run, so a nested call returns at once and the destructor does not
    // repeat the teardown.
    m_finished = true;
    m_world->MakeCurrent();
    m_world->ApplicationQuit();
    m_world->Shutdown();
    m_platform.reset();
}

int ReportFatalError(const std::exception& error, const std::string& program) {
    // Data errors share exit code 2 with a bad command line; other failures give 1.
    if (dynamic_cast<const DataError*>(&error)) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.what());
        return 2;
    }
    std::fprintf(stderr, "%s: fatal error: %s\n", program.c_str(), error.what());
    return 1;
}

int App::Main(int argc, char** argv, const AppIdentity& identity, const Setup& setup,
              std::string_view version) {
    const std::string program =
        argc > 0 ? std::filesystem::path(argv[0]).filename().string() : identity.application;
    CommandLineResult line = ParseCommandLine(LaunchArguments(argc, argv));
    line.options.identity = identity;
    // A parse error outranks help and version requests, which are honoured only on a valid line.
    if (line.helpRequested && line.error.empty()) {
        std::fputs(Usage(program).c_str(), stdout);
        return 0;
    }
    if (line.versionRequested && line.error.empty()) {
        std::printf("%s %.*s\n", program.c_str(), static_cast<int>(version.size()), version.data());
        return 0;
    }
    if (!line.error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), line.error.c_str(), Usage(program).c_str());
        return 2;
    }
    QuitSignals::Install();
    try {
        // If Start throws, unwinding destroys the app, and so runs Finish, before the handler
        // below reports the error.
        auto app = std::make_unique<App>(line.options);
        app->Start(setup);
        return RunFrames(std::move(app), program);
    } catch (const std::exception& error) {
        return ReportFatalError(error, program);
    }
}

} // namespace Engine
