#pragma once

#include "platform/ui/UIDrawList.h"

#include <cstdint>

namespace Engine {

// Full-screen translucent quads of one plain colour (the dims behind popups and panels) that lie over
// each other are blended once: the lowest takes the colour of them all, and what lies between two of
// them takes the dims above it into its own colour. The picture is the same, with one screen of
// blending less for every dim merged.
namespace StackedDims {

// A quad of one plain colour, partly transparent, upright and over the whole screen, unclipped.
bool IsDim(const UIQuad& quad, const UIDrawCommand& command, int screenWidth, int screenHeight);
// Merges the dims among the quads from `firstQuad` on; the ones merged into the lowest are left
// fully transparent.
void Merge(UIDrawList& list, std::uint32_t firstQuad, int screenWidth, int screenHeight);

} // namespace StackedDims

} // namespace Engine
