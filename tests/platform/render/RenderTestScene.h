#pragma once

#include "platform/core/World.h"
#include "platform/render/RenderFrame.h"

#include <memory>

namespace Engine::RenderTestScene {

// Meshes the render tests build their scenes from.
std::shared_ptr<Mesh> Cube(const Color& color = Color::White());
std::shared_ptr<Mesh> Quad(const Color& color = Color::White());
std::shared_ptr<Mesh> Ground(float size, const Color& color);

// A small scene that shows every kind of drawing: a lit ground and cubes under a directional light,
// fog and a gradient sky with clouds, a line, sprites, a blob shadow, a red quad at the centre of the
// view and a UI panel in the top left corner, half clipped away.
void Build(World& world);

} // namespace Engine::RenderTestScene
