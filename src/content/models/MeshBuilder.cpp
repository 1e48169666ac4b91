/*
 * Turns simple solids into triangles on one mesh. Box, Tapered, Cylinder, Disc, Ball and Slab work
 * out corner points and pass them to Quad or Triangle, and Quad splits into two Triangles, so
 * Triangle is the one place that writes vertices and indices. The order of the corners decides
 * which way a face looks: counter-clockwise seen from outside gives an outward normal. Calls
 * append to the same mesh and return the builder, so they chain; Build comes last and hands the
 * mesh over.
 */
#include "content/models/MeshBuilder.h"

#include <cmath>

namespace Kestro::Content {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

// The normal comes from (b - a) x (c - a), so swapping two corners turns the face round. Three
// fresh vertices are written even where positions repeat: on a mesh that holds 6 vertices, base is
// 6 and the new indices are 6, 7, 8.
MeshBuilder& MeshBuilder::Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color) {
    Engine::Mesh& m = *m_mesh;
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    Vector3 n = glm::cross(b - a, c - a);
    // Corners on one line, or two that coincide, give a zero cross product, which cannot be
    // normalised. Such a face gets an upward normal and is still appended.
    n = glm::length(n) > 0 ? glm::normalize(n) : Vector3(0, 1, 0);
    for (const Vector3& p : {a, b, c}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
        m.colors.push_back(color);
        m.uvs.push_back(Vector2(p.x, p.z));
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    return *this;
}

MeshBuilder& MeshBuilder::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                               const Color& color) {
    // The cut runs along a-c and each half takes its own normal, so four corners that are not in
    // one plane show a crease there.
    return Triangle(a, b, c, color).Triangle(a, c, d, color);
}

MeshBuilder& MeshBuilder::Box(const Vector3& center, const Vector3& size, const Color& color,
                              float yawDegrees) {
    const Vector3 h = size * 0.5f;
    const Engine::Quaternion turn = Engine::AngleAxis(yawDegrees, {0, 1, 0});
    // The offset is scaled and turned before the centre is added, so the box turns in place. With
    // size (2, 1, 4) and no turn, p(1, 1, -1) is the centre plus (1, 0.5, -2).
    auto p = [&](float x, float y, float z) { return center + turn * Vector3(x * h.x, y * h.y, z * h.z); };
    // Faces wound counter-clockwise seen from outside.
    Quad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), color);     // top
    Quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), color); // bottom
    Quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), color);     // front (+z)
    Quad(p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), color); // back
    Quad(p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), color);     // right (+x)
    Quad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), color); // left
    return *this;
}

MeshBuilder& MeshBuilder::Tapered(const Vector3& bottomCenter, const Vector2& bottomSize,
                                  const Vector2& topSize, float topShiftZ, float height, const Color& color) {
    // Here y just picks the end: above zero means topSize at full height with the z shift,
    // otherwise bottomSize at height 0, so the base stands on bottomCenter. A top 1 deep shifted
    // by 0.2 runs from z = -0.3 to 0.7.
    auto p = [&](float x, float y, float z) {
        const Vector2 half = (y > 0 ? topSize : bottomSize) * 0.5f;
        return bottomCenter + Vector3(x * half.x, y > 0 ? height : 0, z * half.y + (y > 0 ? topShiftZ : 0));
    };
    Quad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), color);
    Quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), color);
    Quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), color);
    Quad(p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), color);
    Quad(p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), color);
    Quad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), color);
    return *this;
}

MeshBuilder& MeshBuilder::Cylinder(const Vector3& bottom, float r0, float r1, float height, int sides,
                                   const Color& color) {
    const Vector3 top = bottom + Vector3(0, height, 0);
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2 * Engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 2 * Engine::Mathf::PI * static_cast<float>(i + 1) / static_cast<float>(sides);
        // Angles start at +z and run towards +x, which makes the side quads below face outwards.
        // With four sides the first one spans (0, 0, 1) to (1, 0, 0).
        const Vector3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
        Quad(bottom + d0 * r0, bottom + d1 * r0, top + d1 * r1, top + d0 * r1, color);
        // An end of radius zero is a point and needs no cap; one triangle of each side quad then
        // has no area. The bottom cap takes d1 before d0 so that it faces down.
        if (r1 > 0) Triangle(top, top + d0 * r1, top + d1 * r1, color);
        if (r0 > 0) Triangle(bottom, bottom + d1 * r0, bottom + d0 * r0, color);
    }
    return *this;
}

MeshBuilder& MeshBuilder::Disc(const Vector3& center, float radius, float width, int sides,
                               const Color& color) {
    const Vector3 left = center - Vector3(width * 0.5f, 0, 0), right = center + Vector3(width * 0.5f, 0, 0);
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2 * Engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 2 * Engine::Mathf::PI * static_cast<float>(i + 1) / static_cast<float>(sides);
        // The circle lies in the yz plane, starting at +y and running towards +z, so the caps face
        // along x.
        const Vector3 d0(0, std::cos(a0), std::sin(a0)), d1(0, std::cos(a1), std::sin(a1));
        Quad(left + d0 * radius, left + d1 * radius, right + d1 * radius, right + d0 * radius, color);
        Triangle(right, right + d0 * radius, right + d1 * radius, color);
        Triangle(left, left + d1 * radius, left + d0 * radius, color);
    }
    return *this;
}

MeshBuilder& MeshBuilder::Ball(const Vector3& center, const Vector3& radii, int sides, int rings,
                               const Color& color) {
    auto at = [&](int ring, int side) {
        const float polar = Engine::Mathf::PI * static_cast<float>(ring) / static_cast<float>(rings);
        const float azimuth = 2 * Engine::Mathf::PI * static_cast<float>(side) / static_cast<float>(sides);
        return center + radii * Vector3(std::sin(polar) * std::sin(azimuth), std::cos(polar),
                                        std::sin(polar) * std::cos(azimuth));
    };
    for (int ring = 0; ring < rings; ++ring)
        for (int side = 0; side < sides; ++side) {
            const Vector3 a = at(ring, side), b = at(ring + 1, side), c = at(ring + 1, side + 1),
                          d = at(ring, side + 1);
            // All corners of ring 0 meet at the top pole and those of the last ring at the bottom
            // one, so a single triangle per side is enough there. It takes at least two rings to
            // enclose a volume.
            if (ring == 0)
                Triangle(a, b, c, color);
            else if (ring == rings - 1)
                Triangle(a, b, d, color);
            else
                Quad(a, b, c, d, color);
        }
    return *this;
}

MeshBuilder& MeshBuilder::Slab(const std::vector<Vector2>& outline, float top, float thickness,
                               const Color& topColor, const Color& sideColor) {
    if (outline.size() < 3) return *this;
    auto up = [&](const Vector2& p) { return Vector3(p.x, top, p.y); };
    auto down = [&](const Vector2& p) { return Vector3(p.x, top - thickness, p.y); };
    // A fan from the first point, which is why the outline has to be convex. The order i + 1
    // before i makes the top face up, since the outline's y becomes z. No underside is added.
    for (std::size_t i = 1; i + 1 < outline.size(); ++i)
        Triangle(up(outline[0]), up(outline[i + 1]), up(outline[i]), topColor);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vector2& a = outline[i];
        const Vector2& b = outline[(i + 1) % outline.size()];
        Quad(down(b), down(a), up(a), up(b), sideColor);
    }
    return *this;
}

std::shared_ptr<Engine::Mesh> MeshBuilder::Build() {
    // The builder keeps its pointer to the same mesh, so anything appended after this would change
    // the returned mesh without another Finish.
    m_mesh->Finish();
    return m_mesh;
}

} // namespace Kestro::Content
