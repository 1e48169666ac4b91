#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// Who the game is, given by the game's own main and never by the command line.
struct AppIdentity {
    std::string title{};                 // of the window
    std::string organization{};          // the maker's folder of the platform's per-user data directory
    std::string application{};           // the game's folder inside it; also the program's name in messages
    std::string launchStampVariable{};   // where a launcher may put the wall-clock nanoseconds it started us
    Color openingColor = Color::Black(); // what a window shows from its opening to the game's first frame
};

// What a run was asked to do on the command line.
struct AppOptions {
    bool headless = false;
    // The clock runs far ahead of the wall clock (a headless command-line run): the game may pace its
    // writes to the disk by the wall clock instead.
    bool clockAheadOfWall = false;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::string dataDir;
    std::optional<std::uint64_t> seed;
    std::string inputScript; // a JSON script of timed touches and keys, played from the start
    bool autoplay = false;   // the game's bot plays, with touches only
    bool offline = false;
    int width = 540;
    int height = 960;
    std::string screenshot;   // PNG of the last frame of a --frames run; empty for none
    bool unthrottled = false; // no vsync and no frame-rate wait: benchmarks
    bool stats = false;       // frame timings on standard error at the end of a windowed run
    bool timeUI = false;      // with stats: the UI pass timed from an idle GPU, which slows the run a little
    // The 3D picture's size as a fraction of the window's; unset: chosen from the frame times (but
    // full for a --screenshot run, whose picture should not depend on the machine's load).
    std::optional<float> resolutionScale;
    AppIdentity identity;
};

struct CommandLineResult {
    AppOptions options;
    bool helpRequested = false;
    bool versionRequested = false;
    std::string error; // empty when the line was understood
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string Usage(const std::string& program);

} // namespace Engine
