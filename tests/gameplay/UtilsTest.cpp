/*
 * Covers the small helpers: the modulo, the test of one bit in a mask, and the writing of a mesh
 * as an OFF text file.
 */
#include "gameplay/helpers/Utils.h"

#include "data/TestContent.h"
#include "platform/core/Log.h"
#include "platform/render/Mesh.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace Kestro::Helpers {
namespace {

TEST(Utils, ModIsNeverNegativeAndContainsTestsOneBit) {
    EXPECT_EQ(Utils::Mod(-1, 5), 4);
    EXPECT_EQ(Utils::Mod(7, 5), 2);
    // The remainder of -1 by 5 is -1 in C++, hence the shift up to 4, but an exact multiple must
    // stay 0 and not become 5.
    EXPECT_EQ(Utils::Mod(-10, 5), 0);
    EXPECT_EQ(Utils::Mod(3, 0), 0);
    EXPECT_TRUE(Utils::Contains(1u << 8, 8));
    EXPECT_FALSE(Utils::Contains(1u << 8, 9));
    // Shifting a 32-bit value by 32 is undefined, so bit 32 has to be refused before the shift.
    EXPECT_FALSE(Utils::Contains(0xffffffffu, 32));
}

TEST(Utils, SaveMeshInFileWritesOffAndReplacesTheFile) {
    Engine::Mesh mesh;
    mesh.positions = {{0, 0, 0}, {1.5f, 0, 0}, {0, 2, -1}};
    mesh.indices = {0, 1, 2};
    Testing::TempDirectory directory;
    const auto path = directory.path() / "mesh.off";
    std::ofstream(path)
        << "old content that is longer than the new one\nline\nline\nline\nline\nline\nline\n";
    ASSERT_TRUE(Utils::SaveMeshInFile(mesh, path));
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // The counts are vertices, faces and edges, and each face line starts with its number of
    // corners.
    const std::vector<std::string> expected = {"OFF", "3 1 3", "0 0 0", "1.5 0 0", "0 2 -1", "3 0 1 2"};
    EXPECT_EQ(lines, expected);
    std::filesystem::remove(path);
    Engine::Log::StartCapture();
    EXPECT_FALSE(Utils::SaveMeshInFile(mesh, "/nonexistent-dir/x.off"));
    EXPECT_NE(Engine::Log::StopCapture().find("cannot write /nonexistent-dir/x.off"), std::string::npos);
}

} // namespace
} // namespace Kestro::Helpers
