/*
 * Steps the registered animators in one pass during the animation phase and lets that list change
 * while the pass runs. Removals made mid-pass only blank their slot, and the blanks are swept out
 * once the loop has ended.
 */
#include "platform/animation/AnimatorSystem.h"

#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <algorithm>
#include <exception>

namespace Engine {

void AnimatorSystem::Run(FramePhase phase) {
    if (phase != FramePhase::Animation) return;
    const Clock& clock = m_world.clock();
    m_stepping = true;
    // The index and the size reread each turn keep the loop valid when a step registers another
    // animator, which then gets its first step in this same pass.
    for (std::size_t i = 0; i < m_animators.size(); ++i) {
        Animator* animator = m_animators[i];
        if (!animator) continue;
        try {
            animator->Step(clock.deltaTime(), clock.unscaledDeltaTime());
        } catch (const std::exception& error) {
            Log::Error("Animator on '", animator->gameObject().name(), "' failed: ", error.what());
        }
    }
    m_stepping = false;
    std::erase(m_animators, nullptr);
}

void AnimatorSystem::Register(Animator& animator) {
    if (std::find(m_animators.begin(), m_animators.end(), &animator) == m_animators.end())
        m_animators.push_back(&animator);
}

void AnimatorSystem::Unregister(Animator& animator) {
    auto it = std::find(m_animators.begin(), m_animators.end(), &animator);
    if (it == m_animators.end()) return;
    if (m_stepping)
        *it = nullptr;
    else
        m_animators.erase(it);
}

// Counts live entries only, since blanked slots may remain during a pass.
int AnimatorSystem::count() const {
    return static_cast<int>(
        std::count_if(m_animators.begin(), m_animators.end(), [](Animator* a) { return a; }));
}

} // namespace Engine
