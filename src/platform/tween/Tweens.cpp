/*
 * Builds tween states from getters, setters and end values and hands them to the current world's
 * TweenSystem, returning a handle to each. The value, rotation, punch and shake makers all pass
 * through Start, which sets the duration before the system stamps its default ease; punch and
 * shake then replace that ease with a linear one. Sequences skip Start and are registered as they
 * are. The remaining functions forward to the same system, so they act on whichever world is
 * current at the call.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/World.h"
#include "platform/tween/OscillationTweenStates.h"
#include "platform/tween/SequenceState.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/ValueTweenState.h"

namespace Engine::Tweens {

namespace {

// A negative duration becomes 0, and so does NaN, because the comparison inside std::max fails and
// the first argument is kept.
template <class State> Tween Start(std::shared_ptr<State> state, float duration) {
    state->duration = std::max(0.f, duration);
    // Add overwrites the state's ease with the system default, so callers that need another ease
    // set it on the returned Tween.
    return Tween(System().Add(std::move(state)));
}

// The getter is read when the tween captures its values, not here. If it then returns 2 and the
// end is 5, the tween runs from 2 to 5, or from 2 to 7 when it is relative.
template <class T>
Tween ValueTo(SmallFunction<T()> getter, SmallFunction<void(T)> setter, T end, float duration) {
    return Start(MakePooledShared<ValueTweenState<T>>(std::move(getter), std::move(setter), end), duration);
}

template <class T> Tween ValueBetween(T from, T to, float duration, SmallFunction<void(T)> setter) {
    return Start(MakePooledShared<ValueTweenState<T>>(from, to, std::move(setter)), duration);
}

} // namespace

// Looked up at each call and not cached, so a change of the current world takes effect at once.
TweenSystem& System() {
    return World::Current().Service<TweenSystem>();
}

Tween To(SmallFunction<float()> getter, SmallFunction<void(float)> setter, float end, float duration) {
    return ValueTo(std::move(getter), std::move(setter), end, duration);
}
Tween To(SmallFunction<Vector2()> getter, SmallFunction<void(Vector2)> setter, Vector2 end, float duration) {
    return ValueTo(std::move(getter), std::move(setter), end, duration);
}
Tween To(SmallFunction<Vector3()> getter, SmallFunction<void(Vector3)> setter, Vector3 end, float duration) {
    return ValueTo(std::move(getter), std::move(setter), end, duration);
}
Tween To(SmallFunction<Vector4()> getter, SmallFunction<void(Vector4)> setter, Vector4 end, float duration) {
    return ValueTo(std::move(getter), std::move(setter), end, duration);
}
Tween To(SmallFunction<Color()> getter, SmallFunction<void(Color)> setter, Color end, float duration) {
    return ValueTo(std::move(getter), std::move(setter), end, duration);
}
// Rotations have a state of their own: ValueTweenState adds a scaled difference, which would not
// keep a quaternion at unit length.
Tween To(QuaternionGetter getter, QuaternionSetter setter, Quaternion end, float duration) {
    return Start(MakePooledShared<QuaternionTweenState>(std::move(getter), std::move(setter), end), duration);
}

// The end is passed on as angles because a quaternion cannot tell a turn of 370 degrees from one
// of 10, a difference the mode depends on.
Tween Rotate(QuaternionGetter getter, QuaternionSetter setter, Vector3 endEuler, float duration,
             RotateMode mode) {
    return Start(
        MakePooledShared<EulerRotationTweenState>(std::move(getter), std::move(setter), endEuler, mode),
        duration);
}

Tween Value(float from, float to, float duration, SmallFunction<void(float)> setter) {
    return ValueBetween(from, to, duration, std::move(setter));
}
Tween Value(Vector3 from, Vector3 to, float duration, SmallFunction<void(Vector3)> setter) {
    return ValueBetween(from, to, duration, std::move(setter));
}
Tween Value(Color from, Color to, float duration, SmallFunction<void(Color)> setter) {
    return ValueBetween(from, to, duration, std::move(setter));
}

Tween Punch(SmallFunction<float()> getter, SmallFunction<void(float)> setter, float punch, float duration,
            int vibrato, float elasticity) {
    auto state = MakePooledShared<PunchTweenState<float>>(std::move(getter), std::move(setter), punch,
                                                          vibrato, elasticity);
    // SetEase has to follow Start, or the default ease would overwrite it. Linear keeps progress
    // in step with time; under OutQuad, half the time would already give 0.75 of the progress.
    return Start(std::move(state), duration).SetEase(Ease::Linear);
}

Tween Punch(SmallFunction<Vector3()> getter, SmallFunction<void(Vector3)> setter, Vector3 punch,
            float duration, int vibrato, float elasticity) {
    auto state = MakePooledShared<PunchTweenState<Vector3>>(std::move(getter), std::move(setter), punch,
                                                            vibrato, elasticity);
    return Start(std::move(state), duration).SetEase(Ease::Linear);
}

Tween Shake(SmallFunction<Vector3()> getter, SmallFunction<void(Vector3)> setter, float duration,
            Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    auto state = MakePooledShared<ShakeTweenState>(std::move(getter), std::move(setter), strength, vibrato,
                                                   randomness, fadeOut);
    return Start(std::move(state), duration).SetEase(Ease::Linear);
}

Sequence NewSequence() {
    auto state = MakePooledShared<SequenceState>();
    // Passed as a copy of the pointer, since the handle below shares the same state.
    System().Register(state);
    return Sequence(state);
}

int Kill(const Object& target, bool complete) {
    return System().Kill(target, complete);
}
int Complete(const Object& target) {
    return System().Complete(target);
}
int Pause(const Object& target) {
    return System().Pause(target);
}
int Play(const Object& target) {
    return System().Play(target);
}
bool IsTweening(const Object& target) {
    return System().IsTweening(target);
}
int KillAll(bool complete) {
    return System().KillAll(complete);
}

Ease DefaultEase() {
    return System().defaultEase();
}
// Add copies the ease into each tween, so tweens already made keep theirs.
void SetDefaultEase(Ease ease) {
    System().setDefaultEase(ease);
}

} // namespace Engine::Tweens
