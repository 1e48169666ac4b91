/*
 * Builds the state object for each kind of tween and hands it to the current world's tween system.
 * The typed overloads funnel into a few templates, and Start sets the duration, registers the
 * state and wraps it in the handle the caller gets. Creating a plain value tween calls neither its
 * getter nor its setter; that happens once the system runs it. The functions by target and for the
 * default ease forward to the same system.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/World.h"
#include "platform/tween/OscillationTweenStates.h"
#include "platform/tween/SequenceState.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/ValueTweenState.h"

namespace Engine::Tweens {

namespace {

template <class State> Tween Start(std::shared_ptr<State> state, float duration) {
    // A negative duration becomes 0, and so does NaN, because std::max returns its first argument
    // when the comparison fails.
    state->duration = std::max(0.f, duration);
    return Tween(System().Add(std::move(state)));
}

// The getter is only stored here and read when the tween starts. If the tween is made relative,
// `end` is an offset: a getter value of 3 and an end of 5 lead to 8.
template <class T>
Tween ValueTo(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    return Start(std::make_shared<ValueTweenState<T>>(std::move(getter), std::move(setter), end), duration);
}

// The start is fixed at `from`, so nothing is read back later. Made relative, a tween from 2 to 5
// runs from 2 to 7, as `to` is then added to the start.
template <class T> Tween ValueBetween(T from, T to, float duration, std::function<void(T)> setter) {
    return Start(std::make_shared<ValueTweenState<T>>(from, to, std::move(setter)), duration);
}

} // namespace

// The world is looked up on each call, so a tween belongs to the world that is current when it is
// made, and a later Kill or Pause reaches only the world current at that moment.
TweenSystem& System() {
    return World::Current().Service<TweenSystem>();
}

Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return ValueTo(std::move(getter), std::move(setter), end, duration);
}
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration) {
    return ValueTo(std::move(getter), std::move(setter), end, duration);
}
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration) {
    return ValueTo(std::move(getter), std::move(setter), end, duration);
}
Tween To(std::function<Vector4()> getter, std::function<void(Vector4)> setter, Vector4 end, float duration) {
    return ValueTo(std::move(getter), std::move(setter), end, duration);
}
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return ValueTo(std::move(getter), std::move(setter), end, duration);
}
// Quaternions bypass ValueTo because ValueTweenState moves by adding a scaled difference, which
// does not keep a quaternion at unit length.
Tween To(QuaternionGetter getter, QuaternionSetter setter, Quaternion end, float duration) {
    return Start(std::make_shared<QuaternionTweenState>(std::move(getter), std::move(setter), end), duration);
}

// The angles are passed on as given: turned into a quaternion here, 370 degrees would be the same
// rotation as 10 and the full turn would be lost.
Tween Rotate(QuaternionGetter getter, QuaternionSetter setter, Vector3 endEuler, float duration,
             RotateMode mode) {
    return Start(
        std::make_shared<EulerRotationTweenState>(std::move(getter), std::move(setter), endEuler, mode),
        duration);
}

Tween Value(float from, float to, float duration, std::function<void(float)> setter) {
    return ValueBetween(from, to, duration, std::move(setter));
}
Tween Value(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter) {
    return ValueBetween(from, to, duration, std::move(setter));
}
Tween Value(Color from, Color to, float duration, std::function<void(Color)> setter) {
    return ValueBetween(from, to, duration, std::move(setter));
}

Tween Punch(std::function<float()> getter, std::function<void(float)> setter, float punch, float duration,
            int vibrato, float elasticity) {
    auto state = std::make_shared<PunchTweenState<float>>(std::move(getter), std::move(setter), punch,
                                                          vibrato, elasticity);
    // Linear is set after Start because Add stamps the default ease and would overwrite one set
    // earlier.
    return Start(std::move(state), duration).SetEase(Ease::Linear);
}

Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
            float duration, int vibrato, float elasticity) {
    auto state = std::make_shared<PunchTweenState<Vector3>>(std::move(getter), std::move(setter), punch,
                                                            vibrato, elasticity);
    return Start(std::move(state), duration).SetEase(Ease::Linear);
}

Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
            Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    auto state = std::make_shared<ShakeTweenState>(std::move(getter), std::move(setter), strength, vibrato,
                                                   randomness, fadeOut);
    return Start(std::move(state), duration).SetEase(Ease::Linear);
}

Sequence NewSequence() {
    auto state = std::make_shared<SequenceState>();
    // Register, unlike Add, leaves the ease alone, so a changed default ease does not reach
    // sequences.
    System().Register(state);
    return Sequence(state);
}

// Tweens inside a sequence are neither reached nor counted, as the system skips those with a
// parent.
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
// Tweens already made keep their ease, since Add copies the default into each one.
void SetDefaultEase(Ease ease) {
    System().setDefaultEase(ease);
}

} // namespace Engine::Tweens
