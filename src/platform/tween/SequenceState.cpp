/*
 * Plays tweens and callbacks along one timeline, as items sorted by start time. Building calls
 * place items and stretch `duration`; Render() then moves a cursor from the last rendered time to
 * the new one, and MoveForward() or MoveBackward() seeks the tweens and fires the callbacks passed
 * on the way. A change of loop first finishes the old loop, so that no item at its end is missed.
 * Killing the sequence kills the tweens it holds.
 */
#include "platform/tween/SequenceState.h"

#include <algorithm>

namespace Engine {

namespace {
// Before the start of a loop, so that callbacks placed at 0 fire when a loop begins.
constexpr double kBeforeStart = -1;
} // namespace

// upper_bound puts an item after those with the same start, so ties play in the order they were
// added. The fields are read before the item is moved from.
void SequenceState::Place(Item item) {
    auto at = std::upper_bound(m_items.begin(), m_items.end(), item.start,
                               [](double time, const Item& i) { return time < i.start; });
    duration = std::max(duration, static_cast<float>(item.end));
    if (item.tween) m_lastPlacedAt = item.start; // Join follows tweens, not callbacks
    m_items.insert(at, std::move(item));
}

void SequenceState::Insert(double at, std::shared_ptr<TweenState> tween) {
    if (!tween || tween.get() == this || tween->killed) return;
    // Inside a sequence a tween plays once per loop of its own and answers to the sequence only.
    if (tween->loops < 0) tween->loops = 1;
    tween->parent = this;
    tween->playing = true;
    // Bound to the first bound tween it holds, so its callbacks cannot outlive that object unasked.
    if (!target() && tween->target()) AdoptTargetOf(*tween);
    at = std::max(0.0, at);
    // Taken after `loops` is settled and before `tween` is moved away.
    const double end = at + tween->FullDuration();
    Place(Item{at, end, std::move(tween), {}});
}

void SequenceState::Append(std::shared_ptr<TweenState> tween) {
    Insert(duration, std::move(tween));
}

void SequenceState::Join(std::shared_ptr<TweenState> tween) {
    Insert(m_lastPlacedAt, std::move(tween));
}

void SequenceState::Prepend(std::shared_ptr<TweenState> tween) {
    // Insert() makes the same checks, but too late: a refused tween must not shift the others.
    // Prepending 1 second to an item at 0 to 2 moves it to 1 to 3.
    if (!tween || tween.get() == this || tween->killed) return;
    if (tween->loops < 0) tween->loops = 1;
    ShiftAll(tween->FullDuration());
    Insert(0, std::move(tween));
}

// Adds no item. After a 2 second tween and an interval of 1, the next Append() starts at 3.
void SequenceState::AppendInterval(float seconds) {
    duration += std::max(0.f, seconds);
}

void SequenceState::PrependInterval(float seconds) {
    ShiftAll(std::max(0.f, seconds));
}

void SequenceState::InsertCallback(double at, SmallFunction<void()> callback) {
    if (!callback) return;
    at = std::max(0.0, at);
    Place(Item{at, at, nullptr, std::move(callback)});
}

void SequenceState::ShiftAll(double seconds) {
    for (Item& item : m_items) {
        item.start += seconds;
        item.end += seconds;
    }
    duration += static_cast<float>(seconds);
}

void SequenceState::SeekChild(Item& item, double to, bool silent) {
    TweenState& child = *item.tween;
    if (child.killed) return;
    if (!child.TargetAlive()) {
        child.Kill(false);
        return;
    }
    // Turns sequence time into the child's own time. For an item at 1 to 3, time 5 becomes 2 and
    // time 0.5 becomes 0.
    child.Seek(std::clamp(to - item.start, 0.0, item.end - item.start), silent);
}

void SequenceState::MoveForward(double from, double to, bool silent) {
    // `killed` is tested on each pass because a callback or a child may end the sequence midway.
    for (std::size_t i = 0; i < m_items.size() && !killed; ++i) {
        Item& item = m_items[i];
        if (item.start > to) break;
        if (item.callback) {
            // Fires for starts after `from` and up to `to`, so consecutive steps do not fire a
            // callback twice.
            if (!silent && item.start > from) item.callback();
            continue;
        }
        if (item.end < from || (item.tween->complete && from >= item.end)) continue;
        SeekChild(item, to, silent);
    }
}

void SequenceState::MoveBackward(double from, double to, bool silent) {
    for (std::size_t i = m_items.size(); i-- > 0 && !killed;) {
        Item& item = m_items[i];
        // Items are sorted by start, not by end, so this cannot be a break: going back to 3 skips
        // an item at 1 to 2 but still needs one at 0 to 5.
        if (item.end < to) continue;
        if (item.callback) {
            if (!silent && item.start < from) item.callback();
            continue;
        }
        // A tween that has not captured its start values has nothing to undo.
        if (item.start > from || !item.tween->captured()) continue;
        SeekChild(item, to, silent);
    }
}

void SequenceState::MoveTo(double from, double to, bool silent) {
    if (to >= from)
        MoveForward(from, to, silent);
    else
        MoveBackward(from, to, silent);
}

void SequenceState::RewindChildren() {
    // Last to first, so where two tweens drive the same value, the earlier one restores it last.
    for (std::size_t i = m_items.size(); i-- > 0;)
        if (m_items[i].tween) m_items[i].tween->Rewind();
}

void SequenceState::Render(int loop, double local, double, bool silent) {
    if (m_cursorLoop < 0) {
        m_cursorLoop = loop;
        m_cursor = backwardLoop(loop) ? duration : kBeforeStart;
    } else if (loop > m_cursorLoop) {
        // Finish the loop we were in, then start the new one from its own beginning.
        MoveTo(m_cursor, backwardLoop(m_cursorLoop) ? 0.0 : static_cast<double>(duration), silent);
        // Finishing the old loop may run a callback that kills the sequence; its children must not
        // be rewound after that.
        if (killed) return;
        if (loopType == LoopType::Yoyo) {
            // Both passes share the turning point. Starting exactly on it keeps a callback there
            // from firing a second time.
            m_cursor = backwardLoop(loop) ? static_cast<double>(duration) : 0.0;
        } else {
            RewindChildren();
            m_cursor = kBeforeStart;
        }
        m_cursorLoop = loop;
    } else if (loop < m_cursorLoop) {
        // Going back to an earlier loop replays it from before its start up to `local`.
        RewindChildren();
        m_cursorLoop = loop;
        m_cursor = kBeforeStart;
    }
    MoveTo(m_cursor, local, silent);
    m_cursor = local;
}

void SequenceState::OnKilled(bool notify) {
    for (Item& item : m_items)
        if (item.tween) item.tween->Kill(notify);
}

} // namespace Engine
