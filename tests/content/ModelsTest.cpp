/*
 * Builds the low-poly meshes and checks that their index, normal and colour arrays fit together,
 * then pins the size and height of a piece of ice ground. The models of TrackObjectKinds() join
 * the fixed table, so a new kind is covered without a change here.
 */
#include "content/TrackObjects.h"
#include "content/models/LowPolyModels.h"

#include <functional>
#include <gtest/gtest.h>

namespace Kestro::Content::Models {
namespace {

// Every model is closed enough to draw: whole triangles, unit normals, one colour per triangle.
TEST(LowPolyModels, AreFlatShadedTriangleMeshes) {
    // std::function gives plain builders and the lambdas that fix a size one common type.
    std::vector<std::pair<const char*, std::function<std::shared_ptr<Engine::Mesh>()>>> models = {
        {"car", CarBody},
        {"car paint", CarPaintShell},
        {"car trim", CarTrim},
        {"ice hole", [] { return IceHole(1.5f); }},
        {"wheel", Wheel},
        {"slingshot", Slingshot},
        {"coin", Coin},
        {"key", Key},
        {"marker", ArrivalMarker},
        {"pad", [] { return ArrivalPad(8, 12); }},
        {"ground", [] { return IceGroundPiece(8, 10); }},
        {"floe", [] { return Floe(2, 3); }},
        {"water", [] { return Water(100); }},
        {"arrow", AimArrow},
        {"path", AimPath}};
    for (const TrackObjectKind& kind : TrackObjectKinds())
        models.emplace_back(kind.key, kind.model);
    for (const auto& [name, build] : models) {
        const auto mesh = build();
        ASSERT_FALSE(mesh->indices.empty()) << name;
        EXPECT_EQ(mesh->indices.size() % 3, 0u) << name;
        // One index addresses positions, normals and colours alike, so the arrays must be equally
        // long. ASSERT stops here, before the loop could read past the end of a shorter one.
        ASSERT_EQ(mesh->normals.size(), mesh->positions.size()) << name;
        ASSERT_EQ(mesh->colors.size(), mesh->positions.size()) << name;
        for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
            // Three equal corner colours mean that no colour is blended across the face. The
            // normal is measured at the first corner only.
            const auto a = mesh->indices[t], b = mesh->indices[t + 1], c = mesh->indices[t + 2];
            EXPECT_NEAR(glm::length(mesh->normals[a]), 1, 1e-3) << name;
            EXPECT_TRUE(mesh->colors[a] == mesh->colors[b] && mesh->colors[b] == mesh->colors[c]) << name;
        }
    }
}

TEST(LowPolyModels, IceGroundSpansItsLengthWithItsTopAtZero) {
    // The first argument is the width along x and the second the length along z. They differ, so
    // swapping them would fail.
    const auto ground = IceGroundPiece(8, 10);
    EXPECT_NEAR(ground->bounds().size().z, 10, 1e-4);
    EXPECT_NEAR(ground->bounds().max().y, 0, 0.02); // the cracks sit a hair above the top
    EXPECT_NEAR(ground->bounds().size().x, 8, 1e-4);
}

} // namespace
} // namespace Kestro::Content::Models
