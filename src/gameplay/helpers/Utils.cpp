#include "gameplay/helpers/Utils.h"

#include "platform/core/Log.h"
#include "platform/render/Mesh.h"
#include "platform/storage/AtomicFile.h"

#include <algorithm>
#include <sstream>

namespace Kestro::Helpers {

bool Utils::Contains(std::uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

int Utils::Mod(int x, int modulo) {
    if (modulo == 0) return 0; // no cycle to wrap into; a zero count must not crash a caller
    return ((x % modulo) + modulo) % modulo;
}

namespace {
// Numbers in the file always use a point, whatever the locale would write.
std::string Number(float value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    std::string text = out.str();
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}
} // namespace

bool Utils::SaveMeshInFile(const Engine::Mesh& mesh, const std::filesystem::path& filePath) {
    std::ostringstream out;
    const std::size_t triangles = mesh.indices.size() / 3;
    out << "OFF\n" << mesh.positions.size() << ' ' << triangles << ' ' << triangles * 3 << '\n';
    for (const Engine::Vector3& p : mesh.positions)
        out << Number(p.x) << ' ' << Number(p.y) << ' ' << Number(p.z) << '\n';
    for (std::size_t t = 0; t < triangles; ++t)
        out << "3 " << mesh.indices[t * 3] << ' ' << mesh.indices[t * 3 + 1] << ' ' << mesh.indices[t * 3 + 2]
            << '\n';
    // Through the atomic path, so a link planted at the name is never written through.
    std::string error;
    if (Engine::WriteFileAtomically(filePath, out.str(), &error, false, 0644)) return true;
    Engine::Log::Error("SaveMeshInFile: cannot write ", filePath.string(), ": ", error);
    return false;
}

} // namespace Kestro::Helpers
