#pragma once

#include <functional>

namespace Kestro {

// The full-screen cover that screens change under: the UI asks for it, the scene's effects draw it.
class IScreenFade {
public:
    virtual ~IScreenFade() = default;
    // Covers the screen after `delay` seconds and calls `onCovered` once, when it is covered.
    virtual void CoverThen(float delay, std::function<void()> onCovered) = 0;
    // Lifts the cover.
    virtual void Uncover() = 0;
};

} // namespace Kestro
