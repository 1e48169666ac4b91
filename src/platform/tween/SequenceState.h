#pragma once

#include "platform/core/SmallFunction.h"
#include "platform/tween/TweenState.h"

#include <memory>
#include <vector>

namespace Engine {

// A timeline of tweens and callbacks placed at times. It plays as one tween: delay, loops and
// callbacks of its own; its time runs linearly (its children carry the eases).
class SequenceState final : public TweenState {
public:
    SequenceState() { ease = Ease::Linear; }

    void Insert(double at, std::shared_ptr<TweenState> tween);
    void Append(std::shared_ptr<TweenState> tween);
    // At the time of the tween appended or inserted last.
    void Join(std::shared_ptr<TweenState> tween);
    // At the start, moving everything else later.
    void Prepend(std::shared_ptr<TweenState> tween);
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);
    void InsertCallback(double at, SmallFunction<void()> callback);
    void AppendCallback(SmallFunction<void()> callback) { InsertCallback(duration, std::move(callback)); }

protected:
    void Render(int loop, double local, double progress, bool silent) override;
    void OnKilled(bool notify) override;
    void OnRewound() override { m_cursorLoop = -1; }

private:
    struct Item {
        double start = 0;
        double end = 0;
        std::shared_ptr<TweenState> tween;
        SmallFunction<void()> callback;
    };

    void Place(Item item);
    void ShiftAll(double seconds);
    void MoveTo(double from, double to, bool silent);
    void MoveForward(double from, double to, bool silent);
    void MoveBackward(double from, double to, bool silent);
    void SeekChild(Item& item, double to, bool silent);
    void RewindChildren();

    std::vector<Item, PoolAllocator<Item>> m_items; // by start time, insertion order among equals
    double m_lastPlacedAt = 0;
    int m_cursorLoop = -1;
    double m_cursor = -1;
};

} // namespace Engine
