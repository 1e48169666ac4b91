/*
 * Lays straight, turning segments end to end on the flat y = 0 plane and converts between world
 * points and places on that line. The constructor works out every segment's start, heading and
 * distance once, in parallel arrays that the queries only read. PointAt goes from a place to the
 * world, Project searches back the other way, and Contains combines the two.
 */
#include "gameplay/TrackPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kestro {

using Engine::Vector2;
using Engine::Vector3;

TrackPath::TrackPath(std::vector<Segment> segments, float width)
    : m_segments(std::move(segments)), m_width(width) {
    Vector3 at(0);
    float heading = 0;
    for (const Segment& s : m_segments) {
        // Turns add up and apply before the segment is laid: lengths 10 and 20 with turns 0 and 90
        // give starts (0, 0, 0) and (0, 0, 10), and a total of 30.
        heading += s.turn;
        m_starts.push_back(at);
        m_headings.push_back(heading);
        m_startAlong.push_back(m_length);
        at += Direction(heading) * s.length;
        m_length += s.length;
    }
}

Vector3 TrackPath::Direction(float headingDegrees) {
    const float h = headingDegrees * Engine::Mathf::Deg2Rad;
    return {std::sin(h), 0, std::cos(h)};
}

Vector3 TrackPath::Right(float headingDegrees) {
    const float h = headingDegrees * Engine::Mathf::Deg2Rad;
    return {std::cos(h), 0, -std::sin(h)};
}

// A distance exactly on a corner belongs to the later segment; one past the end stays in the last.
std::size_t TrackPath::SegmentAt(float along) const {
    std::size_t i = 0;
    while (i + 1 < m_segments.size() && along >= m_startAlong[i + 1])
        ++i;
    return i;
}

Vector3 TrackPath::PointAt(float along, float side) const {
    if (m_segments.empty()) return Vector3(side, 0, along);
    along = std::clamp(along, 0.f, m_length);
    const std::size_t i = SegmentAt(along);
    return m_starts[i] + Direction(m_headings[i]) * (along - m_startAlong[i]) + Right(m_headings[i]) * side;
}

float TrackPath::HeadingAt(float along) const {
    return m_segments.empty() ? 0.f : m_headings[SegmentAt(along)];
}

Vector2 TrackPath::Project(const Vector3& world) const {
    if (m_segments.empty()) return {world.z, world.x};
    Vector2 best(0);
    float bestDistance = std::numeric_limits<float>::max();
    const Vector3 flat(world.x, 0, world.z);
    for (std::size_t i = 0; i < m_segments.size(); ++i) {
        const Vector3 d = Direction(m_headings[i]);
        const float t = std::clamp(glm::dot(flat - m_starts[i], d), 0.f, m_segments[i].length);
        const Vector3 nearest = m_starts[i] + d * t;
        const float distance = glm::length(flat - nearest);
        // The margin lets the earlier segment keep a near tie, so rounding at a shared corner does
        // not decide it.
        if (distance < bestDistance - 1e-4f) {
            bestDistance = distance;
            best = {m_startAlong[i] + t, glm::dot(flat - nearest, Right(m_headings[i]))};
        }
    }
    return best;
}

bool TrackPath::Contains(const Vector3& world) const {
    // Distance to the nearest point of the line: corners count as rounded.
    const Vector2 place = Project(world);
    // Without segments the side equals world.x, so the line point becomes (0, 0, z).
    const Vector3 onLine = m_segments.empty() ? Vector3(world.x - place.y, 0, world.z) : PointAt(place.x);
    return glm::length(Vector3(world.x, 0, world.z) - onLine) <= m_width * 0.5f;
}

} // namespace Kestro
