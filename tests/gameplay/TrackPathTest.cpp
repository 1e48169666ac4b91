/*
 * Checks the conversion between distances along a track and world positions, in both directions.
 * Paths are built from pairs of length and heading plus a width.
 */
#include "gameplay/TrackPath.h"

#include <gtest/gtest.h>

namespace Kestro {
namespace {

constexpr float kEps = 1e-3f;

TEST(TrackPath, PlacesPointsAlongTurnedSegments) {
    // 10 straight, then 10 turned 90 degrees to the right (towards +x).
    const TrackPath path({{10, 0}, {10, 90}}, 6);
    EXPECT_FLOAT_EQ(path.length(), 20);
    const Engine::Vector3 a = path.PointAt(5, 1);
    EXPECT_NEAR(a.x, 1, kEps);
    EXPECT_NEAR(a.z, 5, kEps);
    // 15 along is 10 up the z axis and 5 towards +x, and one unit to the right takes z from 10 to
    // 9.
    const Engine::Vector3 b = path.PointAt(15, 1); // right of a track heading +x is -z
    EXPECT_NEAR(b.x, 5, kEps);
    EXPECT_NEAR(b.z, 9, kEps);
    EXPECT_FLOAT_EQ(path.HeadingAt(15), 90);
}

TEST(TrackPath, ProjectIsTheInverseOfPointAtAndContainsFollowsTheWidth) {
    const TrackPath path({{30, 0}, {30, 20}, {30, -25}}, 8);
    for (float along : {2.f, 29.f, 45.f, 80.f})
        for (float side : {-3.5f, 0.f, 2.f}) {
            const Engine::Vector2 back = path.Project(path.PointAt(along, side));
            EXPECT_NEAR(back.x, along, 1e-2f) << along << " " << side;
            EXPECT_NEAR(back.y, side, 1e-2f) << along << " " << side;
            EXPECT_TRUE(path.Contains(path.PointAt(along, side)));
        }
    // The width of 8 allows 4 to each side, so 4.5 is outside, while the 3.5 used above is inside.
    EXPECT_FALSE(path.Contains(path.PointAt(45, 0) + TrackPath::Right(20) * 4.5f));
}

} // namespace
} // namespace Kestro
