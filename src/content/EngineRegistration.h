#pragma once

#include "platform/app/CommandLine.h"

namespace Kestro::Content {

// Tells the engine what it must know of the game before anything plays, draws or names a layer:
// the game's sounds, its layer names and its camera effects. Safe to call again.
void RegisterGameWithEngine();

// The game's window title, the folders of its player data and the variable a launcher stamps.
Engine::AppIdentity GameIdentity();

} // namespace Kestro::Content
