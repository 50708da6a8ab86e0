#pragma once

// Run-time edits of keyed curves: keys added and moved with smoothed
// tangents, quaternion curves made sign-continuous, and float curves merged
// into one component of a position, scale or rotation curve.

#include "engine/base/math/AnimationCurve.h"

namespace Orvex
{
// Index of the new key (its tangents and its neighbours' smoothed), or -1
// when a key has exactly that time.
int AddKeySmoothed(AnimationCurveFloat& curve, float time, float value);
// The key's new index; -1 when the moved key landed on an existing key's time.
int MoveKeyAtIndex(AnimationCurveFloat& curve, int index, const Keyframe<float>& key);
void SmoothTangentsAtKey(AnimationCurveFloat& curve, int index, float bias);
void EnsureQuaternionCurveContinuity(AnimationCurveQuat& curve);

// Keys of source between start and stop (ends interpolated), shifted by
// -start, into destination; false (nothing written) with fewer than 2 keys or
// a range under 0.001 inside the keys.
template <class T>
bool ClipCurveRange(const AnimationCurve<T>& source, AnimationCurve<T>& destination, float start, float stop);
// Closes the curve with a key at loopTime holding the first key's value.
template <class T>
void AddLoopKey(AnimationCurve<T>& curve, float loopTime);

void MergeFloatCurveIntoVector3Curve(const AnimationCurveFloat& from, int component, AnimationCurveVec3& into);
void MergeFloatCurveIntoQuaternionCurve(const AnimationCurveFloat& from, int component, AnimationCurveQuat& into);

} // namespace Orvex
