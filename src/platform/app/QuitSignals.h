#pragma once

namespace Engine {

// How the process meets signals from outside. A terminal's Ctrl-C, a closed terminal and the
// system's request to stop (SIGINT, SIGHUP, SIGTERM) end the run as a quit does, so the game saves
// on the way out; a second one of them ends the process at once. A file-size limit (SIGXFSZ) no
// longer kills the process: the write that passes it fails like any other failed write.
class QuitSignals {
public:
    static void Install();
    // The signal that asked the run to end, 0 while none has.
    static int received();
    // Forgets a received signal; for tests that raise one in their own process.
    static void Reset();
};

} // namespace Engine
