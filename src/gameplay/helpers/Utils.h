#pragma once

#include <cstdint>
#include <filesystem>

namespace Engine {
class Mesh;
}

namespace Kestro::Helpers {

// Small static helpers shared by scene content.
class Utils {
public:
    // True when the bit of `layer` is set in `mask`.
    static bool Contains(std::uint32_t mask, int layer);
    // x modulo `modulo`, never negative for a positive modulo.
    static int Mod(int x, int modulo);
    // Writes the mesh as an OFF text file, replacing what was there; false when it cannot be written.
    static bool SaveMeshInFile(const Engine::Mesh& mesh, const std::filesystem::path& filePath);
};

} // namespace Kestro::Helpers
