#pragma once

#include "platform/app/CommandLine.h"
#include "platform/app/Platform.h"
#include "platform/core/World.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Engine {

// One run of the game: the world, the platform under it and the frame loop of design.
class App {
public:
    using Setup = std::function<void(World&, const AppOptions&)>;

    explicit App(AppOptions options);
    ~App();

    World& world() { return *m_world; }
    const AppOptions& options() const { return m_options; }

    // Seeds randomness, sets the data directory, lets the game register its scenes, loads scene 0.
    void Start(const Setup& setup);
    // Where Start leaves the game to be built later (a page), whether it still is, and the build.
    bool unbuilt() const { return static_cast<bool>(m_unbuilt); }
    void BuildWhatStartLeft();
    // The platform's opening picture is on the screen now (a page shows it once main has returned).
    void OpeningShown() { m_platform->OpeningShown(); }
    // One frame; false once the run should end (frame or time budget spent, or quit asked).
    bool Step();
    // The application quit: quit hooks first, then the scene is torn down.
    void Finish();

    // Parses the command line, runs the game named by `identity` to the end and returns the process
    // exit code; `version` is what --version prints after the program's name.
    static int Main(int argc, char** argv, const AppIdentity& identity, const Setup& setup,
                    std::string_view version = "unknown");

private:
    bool BudgetSpent() const;
    void BuildFirstScene(const Setup& setup);

    AppOptions m_options;
    std::unique_ptr<World> m_world;
    std::unique_ptr<Platform> m_platform;
    std::function<void()> m_unbuilt;
    std::int64_t m_framesRun = 0;
    bool m_finished = false;
};

} // namespace Engine
