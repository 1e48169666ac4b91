#pragma once

#include "platform/tween/Tweens.h"

namespace Engine {

class Transform;

// Shortcuts for the pose of a Transform. Each tween is bound to the transform, so it is killed
// when the object is destroyed, and Tweens::Kill(transform) stops them all.
namespace Tweens {

Tween Move(Transform& transform, Vector3 end, float duration);
Tween MoveX(Transform& transform, float end, float duration);
Tween MoveY(Transform& transform, float end, float duration);
Tween MoveZ(Transform& transform, float end, float duration);
Tween LocalMove(Transform& transform, Vector3 end, float duration);
Tween LocalMoveX(Transform& transform, float end, float duration);
Tween LocalMoveY(Transform& transform, float end, float duration);
Tween LocalMoveZ(Transform& transform, float end, float duration);

// World and local rotation towards Euler angles in degrees.
Tween Rotate(Transform& transform, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& transform, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
// World and local rotation towards an orientation, by spherical interpolation.
Tween RotateQuaternion(Transform& transform, Quaternion end, float duration);
Tween LocalRotateQuaternion(Transform& transform, Quaternion end, float duration);

// Local scale.
Tween Scale(Transform& transform, Vector3 end, float duration);
Tween Scale(Transform& transform, float uniformEnd, float duration);
Tween ScaleX(Transform& transform, float end, float duration);
Tween ScaleY(Transform& transform, float end, float duration);
Tween ScaleZ(Transform& transform, float end, float duration);

// Punches end exactly where they started; rotation punches are in Euler degrees.
Tween PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);

// Shakes of the local position, the local rotation (degrees) and the local scale.
Tween ShakePosition(Transform& transform, float duration, Vector3 strength = Vector3(1), int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeRotation(Transform& transform, float duration, Vector3 strength = Vector3(90), int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeScale(Transform& transform, float duration, Vector3 strength = Vector3(1), int vibrato = 10,
                 float randomness = 90, bool fadeOut = true);

} // namespace Tweens
} // namespace Engine
