#pragma once

#include "platform/core/Math.h"

#include <span>
#include <vector>

namespace Engine {

class Mesh;

// Geometry rebuilt every frame for one camera: quads and camera-facing ribbons, in world space.
namespace DynamicGeometry {

// Appends a quad centred on `center` spanning `right` and `up` (half extents already applied).
void AppendQuad(Mesh& mesh, const Vector3& center, const Vector3& right, const Vector3& up,
                const Vector4& uvRect, const Color& color, const Vector3& normal);

// A ribbon through `points` with a width and a colour at each point, turned towards `eye`.
void BuildRibbon(Mesh& mesh, std::span<const Vector3> points, std::span<const float> widths,
                 std::span<const Color> colors, const Vector3& eye, bool loop);

void Clear(Mesh& mesh);
// Makes room for that many vertices and indices, where the mesh has less.
void Reserve(Mesh& mesh, std::size_t vertices, std::size_t indices);

} // namespace DynamicGeometry

} // namespace Engine
