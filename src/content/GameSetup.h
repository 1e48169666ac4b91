#pragma once

#include "platform/app/CommandLine.h"

namespace Engine {
class World;
}

namespace Kestro::Content {

// Build indices of the game's scenes.
constexpr int kBootScene = 0;
constexpr int kMainScene = 1;

// Registers the scenes of the build and everything the game needs before the first one loads.
void SetupGame(Engine::World& world, const Engine::AppOptions& options);

} // namespace Kestro::Content
