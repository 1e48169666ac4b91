/*
 * Implements the handles as thin forwarders to the shared TweenState. Setters and controls go
 * through Live, which yields null for a tween that is gone, killed or owned by a sequence; they
 * then change nothing but still return the handle, so chains keep working. Queries lock the weak
 * pointer themselves and therefore also answer for a tween inside a sequence. The Sequence
 * builders add a cast to SequenceState and filter each child through Joinable.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/SequenceState.h"

namespace Engine {

// The returned shared_ptr keeps the state alive for the whole calling method, even if a callback
// drops its other owners. Though const, this can kill the tween when its target has gone.
template <class Self> std::shared_ptr<TweenState> TweenHandle<Self>::Live() const {
    std::shared_ptr<TweenState> state = m_state.lock();
    if (!state || state->killed || state->parent) return nullptr;
    if (!state->TargetAlive()) {
        state->Kill(false); // its setter would reach an object that is gone
        return nullptr;
    }
    return state;
}

template <class Self> Self& TweenHandle<Self>::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (auto s = Live()) {
        s->ease = ease;
        s->easeParameters = {overshootOrAmplitude, period};
        // A curve takes precedence over the ease, so one set earlier has to go or the new ease
        // would have no effect.
        s->curve.reset();
    }
    return self();
}

template <class Self> Self& TweenHandle<Self>::SetEase(const AnimationCurve& curve) {
    // Stores a copy, so the caller's curve may change or be destroyed afterwards. The ease stays
    // set but is overridden.
    if (auto s = Live()) s->curve = MakePooledShared<const AnimationCurve>(curve);
    return self();
}

template <class Self> Self& TweenHandle<Self>::SetDelay(float seconds) {
    if (auto s = Live()) s->delay = std::max(0.f, seconds);
    return self();
}

template <class Self> Self& TweenHandle<Self>::SetLoops(int count, LoopType type) {
    if (auto s = Live()) {
        // Any negative count becomes -1, the endless marker, and 0 becomes 1: -5 gives -1, 0 gives
        // 1, 3 stays 3.
        s->loops = count < 0 ? -1 : std::max(1, count);
        s->loopType = type;
    }
    return self();
}

template <class Self> Self& TweenHandle<Self>::SetUpdate(bool unscaled) {
    if (auto s = Live()) s->unscaled = unscaled;
    return self();
}

template <class Self> Self& TweenHandle<Self>::SetRelative(bool relative) {
    if (auto s = Live()) s->relative = relative;
    return self();
}

template <class Self> Self& TweenHandle<Self>::SetAutoKill(bool autoKill) {
    if (auto s = Live()) s->autoKill = autoKill;
    return self();
}

template <class Self> Self& TweenHandle<Self>::SetTimeScale(float scale) {
    // A negative scale is clamped to 0, so it can't turn the clock backwards.
    if (auto s = Live()) s->timeScale = std::max(0.f, scale);
    return self();
}

template <class Self> Self& TweenHandle<Self>::SetTarget(const Object& target) {
    if (auto s = Live()) s->SetTarget(target);
    return self();
}

template <class Self> Self& TweenHandle<Self>::SetManualUpdate(bool manual) {
    if (auto s = Live()) s->manualUpdate = manual;
    return self();
}

// Depends on the state overriding ApplyFrom. SequenceState doesn't, so on a sequence this has no
// effect.
template <class Self> Self& TweenHandle<Self>::From() {
    if (auto s = Live()) s->ApplyFrom();
    return self();
}

// Each event has a single slot: a second call replaces the earlier callback instead of adding to
// it.
template <class Self> Self& TweenHandle<Self>::OnStart(SmallFunction<void()> callback) {
    if (auto s = Live()) s->onStart = std::move(callback);
    return self();
}

template <class Self> Self& TweenHandle<Self>::OnUpdate(SmallFunction<void()> callback) {
    if (auto s = Live()) s->onUpdate = std::move(callback);
    return self();
}

template <class Self> Self& TweenHandle<Self>::OnStepComplete(SmallFunction<void()> callback) {
    if (auto s = Live()) s->onStepComplete = std::move(callback);
    return self();
}

template <class Self> Self& TweenHandle<Self>::OnComplete(SmallFunction<void()> callback) {
    if (auto s = Live()) s->onComplete = std::move(callback);
    return self();
}

template <class Self> Self& TweenHandle<Self>::OnKill(SmallFunction<void()> callback) {
    if (auto s = Live()) s->onKill = std::move(callback);
    return self();
}

template <class Self> Self& TweenHandle<Self>::Pause() {
    if (auto s = Live()) s->playing = false;
    return self();
}

template <class Self> Self& TweenHandle<Self>::Play() {
    if (auto s = Live()) s->playing = true;
    return self();
}

template <class Self> Self& TweenHandle<Self>::TogglePause() {
    if (auto s = Live()) s->playing = !s->playing;
    return self();
}

// Works on a finished tween only if auto-kill was turned off before the system retired it;
// otherwise Live gives null.
template <class Self> Self& TweenHandle<Self>::Restart() {
    if (auto s = Live()) {
        s->Rewind();
        s->playing = true;
    }
    return self();
}

template <class Self> Self& TweenHandle<Self>::Rewind() {
    if (auto s = Live()) {
        s->Rewind();
        s->playing = false;
    }
    return self();
}

template <class Self> Self& TweenHandle<Self>::Goto(float seconds, bool andPlay) {
    if (auto s = Live()) {
        // The time is on the tween's own clock, which starts with the delay: with a delay of 1,
        // Goto(1.5) lands half a second into the first loop. Negative times go to 0.
        s->Seek(std::max(0.f, seconds), true);
        s->playing = andPlay;
    }
    return self();
}

template <class Self> Self& TweenHandle<Self>::ManualUpdate(float deltaTime) {
    // Advances whether or not manualUpdate is set; without that setting the tween system adds its
    // own frame step as well.
    if (auto s = Live()) s->Advance(deltaTime);
    return self();
}

template <class Self> void TweenHandle<Self>::Complete() {
    if (auto s = Live()) s->Complete();
}

template <class Self> void TweenHandle<Self>::Kill(bool complete) {
    if (auto s = Live()) {
        // Completion must come first, since a killed state no longer fires callbacks and
        // on-complete would be lost.
        if (complete) s->Complete();
        s->Kill();
    }
}

template <class Self> bool TweenHandle<Self>::IsActive() const {
    auto s = m_state.lock();
    return s && !s->killed && s->TargetAlive();
}

template <class Self> bool TweenHandle<Self>::IsPlaying() const {
    auto s = m_state.lock();
    return s && !s->killed && s->TargetAlive() && s->playing && !s->complete;
}

template <class Self> bool TweenHandle<Self>::IsComplete() const {
    auto s = m_state.lock();
    return s && !s->killed && s->TargetAlive() && s->complete;
}

template <class Self> float TweenHandle<Self>::Duration(bool includeLoops) const {
    auto s = m_state.lock();
    if (!s || s->killed) return 0;
    // For a 2 s tween with 3 loops and a delay of 1, the full duration is 7, so this gives 6, or 2
    // without loops. Endless loops give infinity.
    return includeLoops ? static_cast<float>(s->FullDuration() - s->delay) : s->duration;
}

template <class Self> float TweenHandle<Self>::Elapsed() const {
    auto s = m_state.lock();
    return s && !s->killed ? static_cast<float>(s->elapsed()) : 0.f;
}

template <class Self> int TweenHandle<Self>::CompletedLoops() const {
    auto s = m_state.lock();
    return s && !s->killed ? s->completedLoops() : 0;
}

// The header declares these as extern templates, so the member bodies above are compiled here for
// both handle types. Another handle type needs its own line.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

// The cast gives null for a null state and for one that isn't a sequence, and the builders below
// then do nothing.
std::shared_ptr<SequenceState> Sequence::LiveSequence() const {
    return std::dynamic_pointer_cast<SequenceState>(Live());
}

namespace {
// A tween can join a sequence once, before it has been played or placed elsewhere.
std::shared_ptr<TweenState> Joinable(const Tween& tween) {
    // An expired or killed state, or one that already has a parent, gives null, which the callers
    // pass on to the sequence.
    std::shared_ptr<TweenState> state = tween.state().lock();
    return state && !state->killed && !state->parent ? state : nullptr;
}
} // namespace

// A Sequence converts to Tween, so a whole sequence can be nested here as a child.
Sequence& Sequence::Append(const Tween& tween) {
    if (auto s = LiveSequence()) s->Append(Joinable(tween));
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto s = LiveSequence()) s->Join(Joinable(tween));
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (auto s = LiveSequence()) s->Insert(atSeconds, Joinable(tween));
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (auto s = LiveSequence()) s->Prepend(Joinable(tween));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto s = LiveSequence()) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto s = LiveSequence()) s->PrependInterval(seconds);
    return *this;
}

// Placed at the sequence's duration at the moment of this call, so the order of the building calls
// matters.
Sequence& Sequence::AppendCallback(SmallFunction<void()> callback) {
    if (auto s = LiveSequence()) s->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, SmallFunction<void()> callback) {
    if (auto s = LiveSequence()) s->InsertCallback(atSeconds, std::move(callback));
    return *this;
}

} // namespace Engine
