#pragma once

#include "platform/ui/Rect.h"
#include "platform/ui/UIDrawList.h"

#include <cstdint>
#include <vector>

namespace Engine {

// Opaque upright rectangles of the UI (a popup's window, a button's face) and what they hide of the
// quads drawn before them: hidden quads are not drawn, and upright ones partly hidden are cut down to
// what shows, so each pixel is blended fewer times for the same picture.
class UIOcclusion {
public:
    // Finds the opaque rectangles large enough to pay among the quads from `firstQuad` on.
    void Find(const UIDrawList& list, std::uint32_t firstQuad);
    // The parts of a quad that no later opaque rectangle hides: the quad itself, pieces of it, or none.
    const std::vector<UIQuad>& VisibleParts(const UIDrawList& list, std::uint32_t quad);

private:
    struct Occluder {
        std::uint32_t quad;
        Rect rect;
    };
    void CutAround(const Rect& hole);

    std::vector<Occluder> m_occluders; // in drawing order
    std::vector<UIQuad> m_parts;       // the answer, kept for its storage
    std::vector<UIQuad> m_cut;         // scratch
};

} // namespace Engine
