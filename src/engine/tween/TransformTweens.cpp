/*
 * Builds tweens that read and write a transform through its own accessors. A factory first runs
 * Check, then creates the tween, then passes the handle through Targeted. That last step matters
 * because the lambdas hold the raw pointer t and do not test it: the stored target lets
 * TweenManager kill the tween at the start of a step when the transform is gone. A refused call
 * returns an empty Tween, on which chained setters do nothing.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/scene/Debug.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/tween/EulerRotateTweener.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {

// Tests for null before calling IsAlive. `what` names the refused operation in the log, as in
// "tween: MoveX of a transform that does not exist".
bool Check(const Transform* t, const char* what) {
    if (t && t->IsAlive()) return true;
    Debug::LogError(std::string("tween: ") + what + " of a transform that does not exist");
    return false;
}

// Taking the handle by value is enough, since the settings land in the pooled record it refers to.
// When snapping is false the tweener's own setting is left alone.
Tween Targeted(Tween tween, Transform* t, bool snapping) {
    tween.SetTarget(Ref<Object>(t));
    if (snapping) tween.SetSnapping(true);
    return tween;
}

} // namespace

Tween TransformTweens::Move(Transform* t, Vector3 end, float duration, bool snapping) {
    // Checked before the tween is made, so a refused call leaves no tween behind.
    if (!Check(t, "Move")) return {};
    return Targeted(
        Tweens::To<Vector3>([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration), t,
        snapping);
}

Tween TransformTweens::MoveX(Transform* t, float end, float duration, bool snapping) {
    if (!Check(t, "MoveX")) return {};
    return Targeted(Tweens::To<float>([t] { return t->position().x; },
                                      [t](float v) {
                                          // The position is read again at each step, not captured
                                          // once, so MoveX and MoveY can run on one transform
                                          // together. At (10, 20, 0), v = 15 writes (15, 20, 0); a
                                          // MoveY step to 30 then writes (15, 30, 0).
                                          Vector3 p = t->position();
                                          p.x = v;
                                          t->SetPosition(p);
                                      },
                                      end, duration),
                    t, snapping);
}

Tween TransformTweens::MoveY(Transform* t, float end, float duration, bool snapping) {
    if (!Check(t, "MoveY")) return {};
    return Targeted(Tweens::To<float>([t] { return t->position().y; },
                                      [t](float v) {
                                          Vector3 p = t->position();
                                          p.y = v;
                                          t->SetPosition(p);
                                      },
                                      end, duration),
                    t, snapping);
}

Tween TransformTweens::LocalMove(Transform* t, Vector3 end, float duration, bool snapping) {
    if (!Check(t, "LocalMove")) return {};
    return Targeted(Tweens::To<Vector3>([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); },
                                        end, duration),
                    t, snapping);
}

namespace {
// Axis 0 is x, 1 is y and any other value is z. It does not call Check, so callers must do that
// first, each with its own name for the log.
template <int Axis>
Tween LocalMoveAxis(Transform* t, float end, float duration, bool snapping) {
    auto get = [t] {
        Vector3 p = t->localPosition();
        return Axis == 0 ? p.x : (Axis == 1 ? p.y : p.z);
    };
    auto set = [t](float v) {
        // The conditional below yields a reference to a component, so the assignment changes p:
        // with Axis 2, v = 7 turns (1, 2, 3) into (1, 2, 7).
        Vector3 p = t->localPosition();
        (Axis == 0 ? p.x : (Axis == 1 ? p.y : p.z)) = v;
        t->SetLocalPosition(p);
    };
    return Targeted(Tweens::To<float>(get, set, end, duration), t, snapping);
}
} // namespace

Tween TransformTweens::LocalMoveX(Transform* t, float end, float duration, bool snapping) {
    if (!Check(t, "LocalMoveX")) return {};
    return LocalMoveAxis<0>(t, end, duration, snapping);
}

Tween TransformTweens::LocalMoveY(Transform* t, float end, float duration, bool snapping) {
    if (!Check(t, "LocalMoveY")) return {};
    return LocalMoveAxis<1>(t, end, duration, snapping);
}

Tween TransformTweens::LocalMoveZ(Transform* t, float end, float duration, bool snapping) {
    if (!Check(t, "LocalMoveZ")) return {};
    return LocalMoveAxis<2>(t, end, duration, snapping);
}

// A RectTransform converts to Transform for Check and Targeted, so rectangles follow the same
// lifetime rule.
Tween TransformTweens::AnchorPos(RectTransform* t, Vector2 end, float duration, bool snapping) {
    if (!Check(t, "AnchorPos")) return {};
    return Targeted(Tweens::To<Vector2>([t] { return t->anchoredPosition(); },
                                        [t](Vector2 v) { t->SetAnchoredPosition(v); }, end, duration),
                    t, snapping);
}

Tween TransformTweens::AnchorPosX(RectTransform* t, float end, float duration, bool snapping) {
    if (!Check(t, "AnchorPosX")) return {};
    return Targeted(Tweens::To<float>([t] { return t->anchoredPosition().x; },
                                      [t](float v) {
                                          // y comes from the rectangle at this step, so an
                                          // AnchorPosY running alongside keeps its progress: from
                                          // (5, 8), v = 6 writes (6, 8).
                                          t->SetAnchoredPosition({v, t->anchoredPosition().y});
                                      },
                                      end, duration),
                    t, snapping);
}

Tween TransformTweens::AnchorPosY(RectTransform* t, float end, float duration, bool snapping) {
    if (!Check(t, "AnchorPosY")) return {};
    return Targeted(Tweens::To<float>([t] { return t->anchoredPosition().y; },
                                      [t](float v) {
                                          t->SetAnchoredPosition({t->anchoredPosition().x, v});
                                      },
                                      end, duration),
                    t, snapping);
}

Tween TransformTweens::SizeDelta(RectTransform* t, Vector2 end, float duration, bool snapping) {
    if (!Check(t, "SizeDelta")) return {};
    return Targeted(
        Tweens::To<Vector2>([t] { return t->sizeDelta(); }, [t](Vector2 v) { t->SetSizeDelta(v); }, end, duration), t,
        snapping);
}

Tween TransformTweens::Scale(Transform* t, Vector3 end, float duration) {
    if (!Check(t, "Scale")) return {};
    return Targeted(
        Tweens::To<Vector3>([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration), t,
        false);
}

// Needs no Check of its own, since the overload it calls makes one. An end of 2 becomes {2, 2, 2}.
Tween TransformTweens::Scale(Transform* t, float uniformEnd, float duration) {
    return Scale(t, Vector3{uniformEnd, uniformEnd, uniformEnd}, duration);
}

Tween TransformTweens::Rotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
    if (!Check(t, "Rotate")) return {};
    // EulerRotateTweener is given the transform itself instead of a getter and setter. The flag
    // after t is false here and true in LocalRotate, the one difference between the two.
    return Targeted(Tweens::Make<EulerRotateTweener>(duration, t, false, endEuler, mode), t, false);
}

Tween TransformTweens::LocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
    if (!Check(t, "LocalRotate")) return {};
    return Targeted(Tweens::Make<EulerRotateTweener>(duration, t, true, endEuler, mode), t, false);
}

// Takes no RotateMode, because a quaternion describes an orientation and not a number of turns:
// 370 degrees about an axis ends where 10 degrees does.
Tween TransformTweens::RotateQuaternion(Transform* t, const Quaternion& end, float duration) {
    if (!Check(t, "RotateQuaternion")) return {};
    return Targeted(
        Tweens::To<Quaternion>([t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, end, duration),
        t, false);
}

Tween TransformTweens::LocalRotateQuaternion(Transform* t, const Quaternion& end, float duration) {
    if (!Check(t, "LocalRotateQuaternion")) return {};
    // Differs from RotateQuaternion in the accessor pair alone; getter and setter must both use
    // the local rotation, or the start value and the written values would be in different spaces.
    return Targeted(Tweens::To<Quaternion>([t] { return t->localRotation(); },
                                           [t](Quaternion q) { t->SetLocalRotation(q); }, end, duration),
                    t, false);
}

} // namespace engine
