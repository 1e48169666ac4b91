#pragma once

#include "platform/tween/TweenHandle.h"

namespace Engine {

// The handle of one tween; see TweenHandle for what it can do.
class Tween : public TweenHandle<Tween> {
public:
    using TweenHandle::TweenHandle;
};

class SequenceState;

// The handle of a sequence: tweens and callbacks placed on one timeline that plays as a tween.
class Sequence : public TweenHandle<Sequence> {
public:
    using TweenHandle::TweenHandle;
    operator Tween() const { return Tween(m_state); }

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(SmallFunction<void()> callback);
    Sequence& InsertCallback(float atSeconds, SmallFunction<void()> callback);

private:
    std::shared_ptr<SequenceState> LiveSequence() const;
};

} // namespace Engine
