#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// Axis-aligned bounds.
struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.f; }
    void Encapsulate(const Vector3& point);
    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
};

// Triangles with per-vertex normals, texture coordinates and colours; built by content/ code.
class Mesh {
public:
    explicit Mesh(std::string name = "Mesh") : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;

    // Flat normals and white colours where missing, bounds from the positions.
    void Finish();
    void RecalculateNormals();
    const Bounds& bounds() const { return m_bounds; }
    std::uint64_t version() const { return m_version; }
    void MarkChanged() { ++m_version; }

private:
    std::string m_name;
    Bounds m_bounds;
    std::uint64_t m_version = 1;
};

} // namespace Engine
