#pragma once

#include "platform/core/Math.h"

#include <vector>

namespace Kestro {

// The centre line of a level's track: straight segments starting at the origin along +z, each
// turning by a yaw (degrees, positive towards +x) where it begins. Places are given as a distance
// along the line and a signed sideways offset (positive to the right of the direction of travel).
class TrackPath {
public:
    struct Segment {
        float length = 0;
        float turn = 0;
    };

    TrackPath() = default;
    TrackPath(std::vector<Segment> segments, float width);

    float width() const { return m_width; }
    float length() const { return m_length; }
    const std::vector<Segment>& segments() const { return m_segments; }

    // Where segment i starts, and its heading in degrees.
    Engine::Vector3 SegmentStart(std::size_t index) const { return m_starts.at(index); }
    float SegmentHeading(std::size_t index) const { return m_headings.at(index); }
    float SegmentStartAlong(std::size_t index) const { return m_startAlong.at(index); }

    // World point (y = 0) at a distance along the line and a sideways offset; clamped to the line.
    Engine::Vector3 PointAt(float along, float side = 0) const;
    // Heading in degrees of the segment that holds `along`.
    float HeadingAt(float along) const;
    static Engine::Vector3 Direction(float headingDegrees);
    static Engine::Vector3 Right(float headingDegrees);

    // The nearest place on the line to a world point: x = along, y = sideways offset.
    Engine::Vector2 Project(const Engine::Vector3& world) const;
    // True when the point lies over the track, its width included.
    bool Contains(const Engine::Vector3& world) const;

private:
    std::size_t SegmentAt(float along) const;

    std::vector<Segment> m_segments;
    std::vector<Engine::Vector3> m_starts;
    std::vector<float> m_headings;
    std::vector<float> m_startAlong;
    float m_width = 8;
    float m_length = 0;
};

} // namespace Kestro
