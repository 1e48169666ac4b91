/*
 * Fills a mesh's vertex and index arrays with quads and camera-facing ribbons. AppendQuad and
 * BuildRibbon add behind what the mesh already holds, so callers use Clear first to start afresh
 * and call MarkChanged themselves once done.
 */
#include "platform/render/DynamicGeometry.h"

#include "platform/render/Mesh.h"

namespace Engine::DynamicGeometry {

void Clear(Mesh& mesh) {
    // Clearing a vector keeps its capacity, so rebuilding a mesh of similar size does not allocate
    // again.
    mesh.positions.clear();
    mesh.normals.clear();
    mesh.uvs.clear();
    mesh.colors.clear();
    mesh.indices.clear();
}

void Reserve(Mesh& mesh, std::size_t vertices, std::size_t indices) {
    mesh.positions.reserve(vertices);
    mesh.normals.reserve(vertices);
    mesh.uvs.reserve(vertices);
    mesh.colors.reserve(vertices);
    mesh.indices.reserve(indices);
}

void AppendQuad(Mesh& mesh, const Vector3& center, const Vector3& right, const Vector3& up, const Vector4& uv,
                const Color& color, const Vector3& normal) {
    // Indices count from the vertices already present: a second quad starts at 4 and uses 4, 5, 6
    // and 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    const Vector3 corners[4] = {center - right - up, center + right - up, center + right + up,
                                center - right + up};
    // The rectangle is an origin and a size: (0.5, 0, 0.5, 1) covers u from 0.5 to 1.
    const Vector2 uvs[4] = {
        {uv.x, uv.y}, {uv.x + uv.z, uv.y}, {uv.x + uv.z, uv.y + uv.w}, {uv.x, uv.y + uv.w}};
    for (int i = 0; i < 4; ++i) {
        mesh.positions.push_back(corners[i]);
        mesh.normals.push_back(normal);
        mesh.uvs.push_back(uvs[i]);
        mesh.colors.push_back(color);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        mesh.indices.push_back(base + i);
}

namespace {
Vector3 SafeNormalize(const Vector3& v, const Vector3& fallback) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : fallback;
}
} // namespace

void BuildRibbon(Mesh& mesh, std::span<const Vector3> points, std::span<const float> widths,
                 std::span<const Color> colors, const Vector3& eye, bool loop) {
    const std::size_t n = points.size();
    // Too few points, or widths or colours that do not cover them, leave the mesh unchanged.
    if (n < 2 || widths.size() < n || colors.size() < n) return;
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    Vector3 lastSide(1, 0, 0);
    for (std::size_t i = 0; i < n; ++i) {
        // The tangent runs from the previous to the next point, which smooths the corners; an open
        // end uses itself in place of the missing neighbour.
        const Vector3& prev = (i > 0) ? points[i - 1] : (loop ? points[n - 1] : points[i]);
        const Vector3& next = (i + 1 < n) ? points[i + 1] : (loop ? points[0] : points[i]);
        const Vector3 tangent = SafeNormalize(next - prev, Vector3(0, 0, 1));
        const Vector3 toEye = SafeNormalize(eye - points[i], Vector3(0, 1, 0));
        // Where the line points straight at the eye the cross product vanishes, and the previous
        // side is kept so that the ribbon does not collapse.
        lastSide = SafeNormalize(glm::cross(tangent, toEye), lastSide);
        const Vector3 half = lastSide * (widths[i] * 0.5f);
        const float u = n > 1 ? static_cast<float>(i) / (n - 1) : 0.f;
        mesh.positions.push_back(points[i] - half);
        mesh.positions.push_back(points[i] + half);
        for (int k = 0; k < 2; ++k) {
            mesh.normals.push_back(toEye);
            mesh.colors.push_back(colors[i]);
        }
        mesh.uvs.push_back({u, 0});
        mesh.uvs.push_back({u, 1});
    }
    // A loop adds a segment from the last point back to the first, reusing their vertices. Five
    // points give 10 vertices, with 24 indices when open and 30 when looped.
    const std::size_t segments = loop ? n : n - 1;
    for (std::size_t s = 0; s < segments; ++s) {
        const auto a = base + static_cast<std::uint32_t>(s * 2);
        const auto b = base + static_cast<std::uint32_t>(((s + 1) % n) * 2);
        for (std::uint32_t index : {a, a + 1, b + 1, a, b + 1, b})
            mesh.indices.push_back(index);
    }
}

} // namespace Engine::DynamicGeometry
