// Sampling one clip onto a game object without an Animation component:
// every curve is bound on its own and written at the wrapped time.

#include "engine/animation/legacy/SampleAnimation.h"

#include "engine/animation/legacy/AnimationClip.h"
#include "engine/animation/legacy/AnimationState.h"
#include "engine/animation/legacy/CurveBinding.h"
#include "engine/core/object/ClassIDs.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"

#include <cmath>

namespace Orvex
{
namespace
{
// The attribute must name a Transform property, since the bound target is cast to Transform
// without a check. A curve that fails to bind is skipped and the others still apply.
template <class Record, class Write>
void SampleTransformCurves(std::vector<Record>& records, const char* attribute, Transform& root, float time,
                           Write write)
{
    for (Record& record : records)
    {
        // A single key describes no motion to sample.
        if (record.curve.GetKeyCount() < 2)
            continue;
        BoundCurve bound;
        if (BindSingleCurve(TransformCurveID(record, attribute), bound, root))
            write(*static_cast<Transform*>(bound.targetObject),
                  record.curve.EvaluateClamped(record.curve.WrapTimeIntoRange(time)));
    }
}
} // namespace

void SampleClipOnGameObject(GameObject& gameObject, Object& clip, float time)
{
    // An object without a Transform is left as it is.
    if (Transform* root = gameObject.QueryTransform())
        SampleClipOnTransform(*root, clip, time);
}

void SampleClipOnTransform(Transform& root, Object& clipObject, float time)
{
    // Unchecked cast: the caller must pass an AnimationClip.
    auto& clip = static_cast<AnimationClip&>(clipObject);
    const auto range = clip.GetTimeRange();
    // Wraps by the clip's whole range and wrap mode. Transform curves then wrap the result again
    // into their own key range, which can be shorter than the clip's.
    const float t = WrapTime(time, range.first, range.second, clip.GetWrapMode());
    SampleTransformCurves(clip.GetRotationCurves(), "m_LocalRotation", root, t,
                          [](Transform& transform, const Quaternionf& q)
                          {
                              // An evaluated quaternion need not have unit length: (0, 0, 0, 0.5)
                              // has length 0.5 and is stored as (0, 0, 0, 1).
                              const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
                              // A degenerate key blend has no direction: identity rather than NaNs.
                              transform.SetLocalRotation(
                                  length < 1e-5f ? Quaternionf(0, 0, 0, 1)
                                                 : Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length));
                          });
    SampleTransformCurves(clip.GetPositionCurves(), "m_LocalPosition", root, t,
                          [](Transform& transform, const Vector3f& v) { transform.SetLocalPosition(v); });
    SampleTransformCurves(clip.GetScaleCurves(), "m_LocalScale", root, t,
                          [](Transform& transform, const Vector3f& v) { transform.SetLocalScale(v); });
    for (FloatCurve& record : clip.GetFloatCurves())
    {
        // A float curve with fewer than two keys leaves its target's value untouched.
        if (record.curve.GetKeyCount() < 2)
            continue;
        BoundCurve bound;
        if (!BindSingleCurve(FloatCurveID(record), bound, root))
            continue;
        const std::uint32_t kind = BindKindOf(bound.bindType);
        // Position, rotation and scale are written as whole values by the passes above, so a float
        // curve bound to one of them is not applied.
        if (kind == kBindTransformPosition || kind == kBindTransformRotation || kind == kBindTransformScale)
            continue;
        // The target is notified only when the write returns true, and per curve, so two curves on
        // one object can notify it twice.
        if (SetBoundFloatValue(bound, record.curve.Evaluate(t)))
            NotifyBoundTargetAfterWrite(bound);
    }
}

} // namespace Orvex
