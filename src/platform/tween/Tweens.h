#pragma once

#include "platform/core/Math.h"
#include "platform/core/SmallFunction.h"
#include "platform/tween/RotationTweenStates.h"
#include "platform/tween/Tween.h"

namespace Engine {

class Object;
class TweenSystem;

// Making and steering tweens in the current world. A tween starts on the next tween update and reads
// its start value when it starts (after its delay). Bind it to an object with SetTarget so that it dies
// with it; the Transform shortcuts (TransformTweens.h) bind themselves.
namespace Tweens {

TweenSystem& System();

// Plain value tweens through a getter and a setter.
Tween To(SmallFunction<float()> getter, SmallFunction<void(float)> setter, float end, float duration);
Tween To(SmallFunction<Vector2()> getter, SmallFunction<void(Vector2)> setter, Vector2 end, float duration);
Tween To(SmallFunction<Vector3()> getter, SmallFunction<void(Vector3)> setter, Vector3 end, float duration);
Tween To(SmallFunction<Vector4()> getter, SmallFunction<void(Vector4)> setter, Vector4 end, float duration);
Tween To(SmallFunction<Color()> getter, SmallFunction<void(Color)> setter, Color end, float duration);
// Quaternions go the shortest way by spherical interpolation.
Tween To(QuaternionGetter getter, QuaternionSetter setter, Quaternion end, float duration);
// A rotation through Euler angles in degrees (shortest per axis, or the full difference).
Tween Rotate(QuaternionGetter getter, QuaternionSetter setter, Vector3 endEuler, float duration,
             RotateMode mode = RotateMode::Fast);

// A value between two given numbers, for setters with nothing to read back.
Tween Value(float from, float to, float duration, SmallFunction<void(float)> setter);
Tween Value(Vector3 from, Vector3 to, float duration, SmallFunction<void(Vector3)> setter);
Tween Value(Color from, Color to, float duration, SmallFunction<void(Color)> setter);

// Swings around the current value towards `punch` and back, ending exactly where it started.
// vibrato: swings per second; elasticity 0..1: how far past the start the back swings go.
Tween Punch(SmallFunction<float()> getter, SmallFunction<void(float)> setter, float punch, float duration,
            int vibrato = 10, float elasticity = 1);
Tween Punch(SmallFunction<Vector3()> getter, SmallFunction<void(Vector3)> setter, Vector3 punch,
            float duration, int vibrato = 10, float elasticity = 1);
// Random jitter of up to `strength` around the current value; randomness in degrees (0..180).
Tween Shake(SmallFunction<Vector3()> getter, SmallFunction<void(Vector3)> setter, float duration,
            Vector3 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);

// An empty sequence to fill with Append, Insert, Join, intervals and callbacks.
Sequence NewSequence();

// The tweens bound to `target`; each returns how many it reached.
int Kill(const Object& target, bool complete = false);
int Complete(const Object& target);
int Pause(const Object& target);
int Play(const Object& target);
bool IsTweening(const Object& target);
int KillAll(bool complete = false);

// The ease new tweens take; OutQuad unless changed.
Ease DefaultEase();
void SetDefaultEase(Ease ease);

} // namespace Tweens
} // namespace Engine
