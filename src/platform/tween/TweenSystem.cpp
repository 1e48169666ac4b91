/*
 * Holds the running tweens and advances them once per Update, which Run calls in the Tweens phase.
 * While Update walks the main list, Register diverts new tweens to a waiting list and nothing is
 * erased; DropDeadTweens then removes dead entries and merges the waiting ones. Operations on a
 * target go through ForEachOf, which covers both lists.
 */
#include "platform/tween/TweenSystem.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <exception>

namespace Engine {

namespace {
// A tween with a parent is advanced by its sequence, so keeping it here would move it twice.
bool Dropped(const std::shared_ptr<TweenState>& tween) {
    return tween->killed || tween->parent;
}
} // namespace

TweenSystem::TweenSystem(World& world) : m_world(world) {
    m_tweens.reserve(256);
    m_added.reserve(64);
}

TweenSystem::~TweenSystem() = default;

void TweenSystem::Register(std::shared_ptr<TweenState> tween) {
    if (m_updating)
        m_added.push_back(std::move(tween));
    else
        m_tweens.push_back(std::move(tween));
}

void TweenSystem::Run(FramePhase phase) {
    if (phase != FramePhase::Tweens) return;
    const Clock& clock = m_world.clock();
    Update(clock.deltaTime(), clock.unscaledDeltaTime());
}

void TweenSystem::Update(float deltaTime, float unscaledDeltaTime) {
    m_updating = true;
    // Index loop: callbacks may add tweens (they wait in m_added) but nothing is removed until the end.
    for (std::size_t i = 0; i < m_tweens.size(); ++i) {
        // Stays valid through callbacks, because the list keeps its shared_ptr until
        // DropDeadTweens.
        TweenState& tween = *m_tweens[i];
        if (Dropped(m_tweens[i])) continue;
        if (!tween.TargetAlive()) {
            tween.Kill(false);
            continue;
        }
        try {
            // Manual tweens skip only this step; the next line still retires them once complete.
            if (!tween.manualUpdate) tween.Advance(tween.unscaled ? unscaledDeltaTime : deltaTime);
            // A callback inside Advance may already have killed the tween, hence the last test.
            if (tween.complete && tween.autoKill && !tween.killed) tween.Kill();
        } catch (const std::exception& error) {
            // One broken setter or callback costs its own tween, not the frame.
            Log::Error("A tween failed and was killed: ", error.what());
            // Without notice, so a failing tween runs no further callback of its own.
            tween.Kill(false);
        }
    }
    m_updating = false;
    DropDeadTweens();
}

void TweenSystem::DropDeadTweens() {
    std::erase_if(m_tweens, Dropped);
    // Tested again because a tween created in a callback may since have been killed or joined to a
    // sequence.
    for (auto& tween : m_added)
        if (!Dropped(tween)) m_tweens.push_back(std::move(tween));
    m_added.clear();
}

void TweenSystem::OnSceneUnloading() {
    // The old scene's objects are gone: let their tweens go now rather than at the next frame.
    for (std::size_t i = 0; i < m_tweens.size(); ++i)
        if (!m_tweens[i]->TargetAlive()) m_tweens[i]->Kill(false);
    // When called from a callback during Update, erasing would shift the list under its loop;
    // Update cleans up at its end instead.
    if (!m_updating) DropDeadTweens();
}

template <class Action> int TweenSystem::ForEachOf(const Object* target, Action action) {
    int count = 0;
    // Actions may run callbacks that add tweens, so both lists are walked by index.
    for (auto* list : {&m_tweens, &m_added}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            // A copy, since callbacks may grow the list and move its elements.
            std::shared_ptr<TweenState> tween = (*list)[i];
            if (Dropped(tween) || (target && tween->target() != target)) continue;
            // Targets match by address, so a dead target whose memory was reused can get this far;
            // it is killed and not counted.
            if (!tween->TargetAlive()) {
                tween->Kill(false); // completing it would write to an object that is gone
                continue;
            }
            action(*tween);
            ++count;
        }
    }
    return count;
}

int TweenSystem::Kill(const Object& target, bool complete) {
    return ForEachOf(&target, [&](TweenState& tween) {
        if (complete) tween.Complete();
        tween.Kill();
    });
}

// Finished tweens stay listed until the next Update retires those with auto-kill.
int TweenSystem::Complete(const Object& target) {
    return ForEachOf(&target, [](TweenState& tween) { tween.Complete(); });
}

int TweenSystem::Pause(const Object& target) {
    return ForEachOf(&target, [](TweenState& tween) { tween.playing = false; });
}

int TweenSystem::Play(const Object& target) {
    return ForEachOf(&target, [](TweenState& tween) { tween.playing = true; });
}

bool TweenSystem::IsTweening(const Object& target) const {
    for (auto* list : {&m_tweens, &m_added})
        for (auto& tween : *list)
            if (!Dropped(tween) && tween->target() == &target && tween->playing && !tween->complete)
                return true;
    return false;
}

// The null target matches everything, including tweens bound to no object.
int TweenSystem::KillAll(bool complete) {
    return ForEachOf(nullptr, [&](TweenState& tween) {
        if (complete) tween.Complete();
        tween.Kill();
    });
}

// Paused and finished tweens count too, and a sequence counts as one whatever its children.
int TweenSystem::activeCount() const {
    int count = 0;
    for (auto* list : {&m_tweens, &m_added})
        for (auto& tween : *list)
            count += Dropped(tween) ? 0 : 1;
    return count;
}

} // namespace Engine
