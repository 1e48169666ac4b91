#pragma once

#include "platform/core/SmallFunction.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenState.h"

#include <memory>

namespace Engine {

class Object;

// A light handle to a tween or sequence. It holds no ownership: once the tween is killed (or has
// finished and was dropped) every call does nothing and the queries read false.
// Setters return the handle so calls chain. Tweens inside a sequence answer to the sequence only.
template <class Self> class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenState> state) : m_state(std::move(state)) {}

    // Settings, for before the tween starts.
    Self& SetEase(Ease ease, float overshootOrAmplitude = 0, float period = 0);
    Self& SetEase(const AnimationCurve& curve);
    Self& SetDelay(float seconds);
    // `count` loops in all; -1 loops forever.
    Self& SetLoops(int count, LoopType type = LoopType::Restart);
    // Unscaled tweens run on real frame time, unaffected by the time scale.
    Self& SetUpdate(bool unscaled);
    // The end value is taken as an offset from the start.
    Self& SetRelative(bool relative = true);
    // Kept after finishing (for Restart), until killed.
    Self& SetAutoKill(bool autoKill);
    Self& SetTimeScale(float scale);
    Self& SetTarget(const Object& target);
    // Advanced only by ManualUpdate, by an owner such as an animator.
    Self& SetManualUpdate(bool manual = true);
    // Goes from the given end value to the current one, showing the given one at once.
    Self& From();

    Self& OnStart(SmallFunction<void()> callback);
    Self& OnUpdate(SmallFunction<void()> callback);
    Self& OnStepComplete(SmallFunction<void()> callback);
    Self& OnComplete(SmallFunction<void()> callback);
    Self& OnKill(SmallFunction<void()> callback);

    // Control.
    Self& Pause();
    Self& Play();
    Self& TogglePause();
    Self& Restart();
    Self& Rewind();
    // Jumps to `seconds` from the start (delay included) without firing callbacks.
    Self& Goto(float seconds, bool andPlay = false);
    Self& ManualUpdate(float deltaTime);
    void Complete();
    void Kill(bool complete = false);
    void reset() { m_state.reset(); }

    // Queries.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    float Duration(bool includeLoops = true) const;
    float Elapsed() const;
    int CompletedLoops() const;
    explicit operator bool() const { return IsActive(); }

    std::weak_ptr<TweenState> state() const { return m_state; }

protected:
    // The tween when it can still be set or controlled from outside.
    std::shared_ptr<TweenState> Live() const;
    Self& self() { return static_cast<Self&>(*this); }

    std::weak_ptr<TweenState> m_state;
};

class Tween;
class Sequence;
extern template class TweenHandle<Tween>;
extern template class TweenHandle<Sequence>;

} // namespace Engine
