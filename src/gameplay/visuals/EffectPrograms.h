#pragma once

namespace Kestro {

// Gives the engine the programs of the game's camera effects: the outline and the two readability
// checks. Registering twice changes nothing.
void RegisterEffectPrograms();

} // namespace Kestro
