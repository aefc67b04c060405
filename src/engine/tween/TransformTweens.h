#pragma once

#include "engine/scene/Quaternion.h"
#include "engine/scene/Vector2.h"
#include "engine/scene/Vector3.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Tween.h"

namespace engine {

class RectTransform;
class Transform;

// Tweens of a transform's placement. Each targets the transform, so destroying its object ends
// the tween; each reads its start value when it starts (see Tween), and a tween of 0 s writes
// its end value at its first step (the same frame's Tweens phase when made before it) - the way
// to snap a value through the tween system. A null transform is refused: an error line in the
// log and an inactive handle.
//
// Positions are in the units of Transform (world: window pixels on a screen-space canvas);
// one-axis moves write only their axis and keep the others as they are at each step; `snapping`
// rounds the written position to whole units. Rotations are in Euler degrees (see RotateMode).
class TransformTweens {
public:
    static Tween Move(Transform* t, Vector3 endWorld, float duration, bool snapping = false);
    static Tween MoveX(Transform* t, float endWorldX, float duration, bool snapping = false);
    static Tween MoveY(Transform* t, float endWorldY, float duration, bool snapping = false);
    static Tween LocalMove(Transform* t, Vector3 endLocal, float duration, bool snapping = false);
    static Tween LocalMoveX(Transform* t, float endLocalX, float duration, bool snapping = false);
    static Tween LocalMoveY(Transform* t, float endLocalY, float duration, bool snapping = false);
    static Tween LocalMoveZ(Transform* t, float endLocalZ, float duration, bool snapping = false);

    // The anchored position of a rectangle (its pivot's offset from its anchors).
    static Tween AnchorPos(RectTransform* t, Vector2 end, float duration, bool snapping = false);
    static Tween AnchorPosX(RectTransform* t, float endX, float duration, bool snapping = false);
    static Tween AnchorPosY(RectTransform* t, float endY, float duration, bool snapping = false);
    static Tween SizeDelta(RectTransform* t, Vector2 end, float duration, bool snapping = false);

    // Local scale.
    static Tween Scale(Transform* t, Vector3 end, float duration);
    static Tween Scale(Transform* t, float uniformEnd, float duration);

    // World rotation to Euler angles `endEuler`, interpolated per axis in Euler degrees.
    static Tween Rotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
    // Rotation to a quaternion along the shorter arc.
    static Tween RotateQuaternion(Transform* t, const Quaternion& end, float duration);
    static Tween LocalRotateQuaternion(Transform* t, const Quaternion& end, float duration);
};

} // namespace engine
