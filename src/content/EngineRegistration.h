#pragma once

namespace Kestro::Content {

// Tells the engine what it must know of the game before anything plays, draws or names a layer:
// the game's sounds and its layer names. Safe to call again.
void RegisterGameWithEngine();

} // namespace Kestro::Content
