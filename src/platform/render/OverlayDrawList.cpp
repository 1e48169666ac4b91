#include "platform/render/RenderFrame.h"

namespace Engine {

void OverlayDrawList::AddQuad(const OverlayVertex corners[4], const Texture* texture, const ClipRect& clip) {
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), corners, corners + 4);
    for (std::uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u})
        m_indices.push_back(base + i);
    if (!m_batches.empty() && m_batches.back().texture == texture && m_batches.back().clip == clip) {
        m_batches.back().indexCount += 6;
        return;
    }
    m_batches.push_back({texture, clip, m_indices.size() - 6, 6});
}

void OverlayDrawList::CoverTheScreen() {
    Clear();
    m_coversTheScreen = true;
}

void OverlayDrawList::Clear() {
    m_vertices.clear();
    m_indices.clear();
    m_batches.clear();
    m_coversTheScreen = false;
}

} // namespace Engine
