/*
 * Copies the name table into the engine, where entry i names layer i.
 */
#include "core/GameLayers.h"

#include "platform/core/Layers.h"

namespace Kestro {

void RegisterGameLayers() {
    Engine::Layers::SetNames({Layers::kNames.begin(), Layers::kNames.end()});
}

} // namespace Kestro
