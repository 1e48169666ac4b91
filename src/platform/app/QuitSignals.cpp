#include "platform/app/QuitSignals.h"

#ifndef __EMSCRIPTEN__
#include <SDL.h>
#endif
#include <csignal>
#include <initializer_list>

namespace Engine {

namespace {
volatile std::sig_atomic_t g_received = 0;

extern "C" void RememberQuitSignal(int signal) {
    g_received = signal;
}
} // namespace

void QuitSignals::Install() {
#ifndef __EMSCRIPTEN__
    // The window layer would otherwise install its own handlers in their place.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
#endif
    struct sigaction quit {};
    quit.sa_handler = RememberQuitSignal;
    sigemptyset(&quit.sa_mask);
    // Restarted calls keep a save in progress going; the reset lets a second signal end the process.
    quit.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &quit, nullptr);
    std::signal(SIGXFSZ, SIG_IGN);
    // A log read through a pipe whose reader has gone (a closed terminal's tee, `| head`) fails its
    // writes instead of ending the game before it saves.
    std::signal(SIGPIPE, SIG_IGN);
}

int QuitSignals::received() {
    return g_received;
}

void QuitSignals::Reset() {
    g_received = 0;
}

} // namespace Engine
