/*
 * Builds a square grid mesh in local x and z, with one UV square stretched over the whole of it,
 * and hands it to the renderer with the material.
 */
#include "gameplay/track/PlaneGenerator.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace Kestro {

void PlaneGenerator::OnCreate() {
    if (!m_meshRenderer) m_meshRenderer = GetComponent<Engine::MeshRenderer>();
}

void PlaneGenerator::GenerateMesh() {
    // At least one cell, since the UVs divide by s.
    const int s = m_size > 0 ? m_size : 1;
    const float o = static_cast<float>(m_offset);
    auto mesh = std::make_shared<Engine::Mesh>("Plane");
    for (int i = 0; i <= s; ++i)
        for (int j = 0; j <= s; ++j) {
            mesh->positions.push_back({static_cast<float>(i) * o, 0, static_cast<float>(j) * o});
            mesh->uvs.push_back({static_cast<float>(i) / static_cast<float>(s),
                                 static_cast<float>(j) / static_cast<float>(s)});
        }
    // Vertices lie in runs of s + 1 along z: with s = 2 there are 9, and v(1, 2) is 5.
    auto v = [s](int i, int j) { return static_cast<std::uint32_t>(i * (s + 1) + j); };
    // Both triangles of a cell wind so that their edge cross product points up, along +y.
    for (int i = 0; i < s; ++i)
        for (int j = 0; j < s; ++j)
            mesh->indices.insert(mesh->indices.end(), {v(i, j), v(i, j + 1), v(i + 1, j + 1), v(i, j),
                                                       v(i + 1, j + 1), v(i + 1, j)});
    mesh->RecalculateNormals();
    mesh->Finish();
    if (Engine::MeshRenderer* renderer = m_meshRenderer.get()) {
        renderer->mesh = std::move(mesh);
        renderer->material = mat;
    }
}

} // namespace Kestro
