/*
 * Box arithmetic on centre and half size, and the last step of building a mesh. Code fills the
 * public vertex arrays first and then calls Finish, which makes the other arrays match the
 * positions, measures the box and raises the version. Positions edited later leave the box as it
 * was until Finish runs again.
 */
#include "platform/render/Mesh.h"

#include <cmath>

namespace Engine {

void Bounds::Encapsulate(const Vector3& point) {
    // Both corners are computed before either field changes, as min() and max() read both. Centre
    // 0, extent 1 and a point at 3 give corners -1 and 3, so centre 1, extent 2.
    const Vector3 lo = glm::min(min(), point), hi = glm::max(max(), point);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

bool Bounds::Contains(const Vector3& p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    // Boxes overlap when their centres are no further apart on each axis than the two half sizes
    // together; touching counts.
    const Vector3 d = glm::abs(center - o.center), e = extents + o.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vector3(0));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector3 &a = positions[indices[i]], &b = positions[indices[i + 1]],
                      &c = positions[indices[i + 2]];
        // Left at its own length, which is twice the triangle's area, so large triangles weigh
        // more in the normal of a shared vertex.
        const Vector3 n = glm::cross(b - a, c - a);
        for (std::size_t k = 0; k < 3; ++k)
            normals[indices[i + k]] += n;
    }
    // A vertex without triangles, or with only degenerate ones, has a zero sum that cannot be
    // normalised; it gets straight up.
    for (Vector3& n : normals)
        n = glm::length(n) > 0 ? glm::normalize(n) : Vector3(0, 1, 0);
}

void Mesh::Finish() {
    if (normals.size() != positions.size()) RecalculateNormals();
    if (colors.size() != positions.size()) colors.assign(positions.size(), Color::White());
    if (uvs.size() != positions.size()) uvs.assign(positions.size(), Vector2(0));
    // Starts at the first point, as the default box would draw the origin into the bounds.
    m_bounds = positions.empty() ? Bounds{} : Bounds{positions[0], Vector3(0)};
    for (const Vector3& p : positions)
        m_bounds.Encapsulate(p);
    MarkChanged();
}

} // namespace Engine
