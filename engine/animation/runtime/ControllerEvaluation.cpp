/*
 * Turns one frame of controller state into animated values, root motion and human poses.
 * EvaluateStateMachines runs first and leaves a result for each state machine in the scratch;
 * EvaluateLayers then samples the clips named there, blends them into one result per layer and
 * stacks the layers into the output; AccumulateAvatarX finally applies the root motion to the
 * avatar. The leaf slots, masks and layer buffers in ControllerScratch are reused from layer to
 * layer, so their contents hold only until the next layer is evaluated.
 */
#include "engine/animation/runtime/ControllerEvaluation.h"

#include "engine/animation/Float4.h"
#include "engine/animation/runtime/ClipMotion.h"
#include "engine/animation/runtime/MotionRecordOps.h"
#include "engine/animation/runtime/ValueArrays.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orvex
{
namespace
{
// Bundles what the layer helpers share. It holds references only, so it must not outlive the
// EvaluateLayers call that fills it. The motion flag is set if the avatar is human or has a root
// motion bone and the output has a motion record.
struct LayerContext
{
    const ControllerEvaluationBindings& bindings;
    AnimatorFrameInput& input;
    AnimatorFrameOutput& output;
    AnimatorScratch& scratch;
    ControllerScratch& cs;
    ClipCacheSet& caches;
    bool human, rootBone, motion;
};

// Converts each axis to an angle and takes the length of the three. For a quarter turn about x,
// q.x / q.w is tan(45 degrees) = 1, so x becomes 2 * atan(1), about 1.571, and the other axes add
// nothing. Dividing by w gives q and -q the same result.
float QuatAngle(const float4& q)
{
    const float x = 2.0f * std::atan(q.x / q.w), y = 2.0f * std::atan(q.y / q.w), z = 2.0f * std::atan(q.z / q.w);
    return std::sqrt(x * x + y * y + z * z);
}

// Fills only the slots marked in sampled; the others keep what an earlier clip left there. The
// mask must therefore come from this same clip, and whoever reads start and stop has to apply it
// as well.
void GatherClipStartStopValues(const ClipConstant& clip, const AnimationSetClip& entry,
                               const ValuePresenceMask& sampled, ValueArray& start, ValueArray& stop)
{
    auto delta = [&](std::int32_t k) -> ClipValueDelta
    {
        // An index outside the clip's delta array yields a default delta instead of a read past
        // the end.
        return k >= 0 && static_cast<std::uint32_t>(k) < clip.m_ValueArrayDeltaCount ? clip.m_ValueArrayDelta[k]
                                                                                       : ClipValueDelta{};
    };
    auto vector = [&](std::int16_t k, int lanes, float fill, bool fromStart)
    {
        // Lanes beyond the requested number keep their initial value. For k = 5 and 3 lanes, x, y
        // and z come from deltas 5, 6 and 7, and w stays at fill.
        float4 v{0, 0, 0, fill};
        float* lane = &v.x;
        for (int i = 0; i < lanes; ++i)
            lane[i] = fromStart ? delta(k + i).m_Start : delta(k + i).m_Stop;
        return v;
    };
    // The mask test also keeps unbound curves out: for a curve index of -1 the second lane would
    // otherwise read delta 0.
    for (std::uint32_t i = 0; i < start.m_PositionCount; ++i)
        if (sampled.m_PositionValues[i] && entry.curves[kBoundPosition])
        {
            start.m_PositionValues[i] = vector(entry.curves[kBoundPosition][i], 3, 0.0f, true);
            stop.m_PositionValues[i] = vector(entry.curves[kBoundPosition][i], 3, 0.0f, false);
        }
    for (std::uint32_t i = 0; i < start.m_QuaternionCount; ++i)
        if (sampled.m_QuaternionValues[i] && entry.curves[kBoundRotation])
        {
            start.m_QuaternionValues[i] = vector(entry.curves[kBoundRotation][i], 4, 0.0f, true);
            stop.m_QuaternionValues[i] = vector(entry.curves[kBoundRotation][i], 4, 0.0f, false);
        }
    for (std::uint32_t i = 0; i < start.m_ScaleCount; ++i)
        if (sampled.m_ScaleValues[i] && entry.curves[kBoundScale])
        {
            start.m_ScaleValues[i] = vector(entry.curves[kBoundScale][i], 3, 0.0f, true);
            stop.m_ScaleValues[i] = vector(entry.curves[kBoundScale][i], 3, 0.0f, false);
        }
    for (std::uint32_t i = 0; i < start.m_FloatCount; ++i)
        if (sampled.m_FloatValues[i] && entry.curves[kBoundFloat])
        {
            start.m_FloatValues[i] = delta(entry.curves[kBoundFloat][i]).m_Start;
            stop.m_FloatValues[i] = delta(entry.curves[kBoundFloat][i]).m_Stop;
        }
}

// Samples every leaf of state result S into slots n, n+1, ...
void EvaluateStateLeaves(LayerContext& c, std::uint32_t l, const StateResult& S, float stateWeight,
                         std::uint32_t& n)
{
    const LayerConstant& layer = *c.bindings.controller->m_LayerArray[l];
    const MotionSetResult& leaves = S.motionSets[layer.m_StateMachineMotionSetIndex];
    const AnimationSetCore& set = *c.bindings.set;
    const bool additive = layer.m_LayerBlendingMode == kLayerAdditive;
    LeafSlots& slots = *c.cs.slots;
    // n is shared by the current and the next state, so the leaves of the second call follow those
    // of the first. Sampling stops when the slots are used up.
    for (std::uint32_t u = 0; u < leaves.leafCount && n < slots.count; ++u)
    {
        const std::int32_t index = leaves.clipIndices[u];
        if (index < 0 || static_cast<std::uint32_t>(index) >= set.clipCount)
            continue;
        const AnimationSetClip& entry = set.clips[index];
        const ClipConstant* clip = entry.constant;
        ClipSampleCache* cache = static_cast<std::uint32_t>(index) < c.caches.count ? c.caches.caches[index] : nullptr;
        // A leaf that cannot be sampled is skipped without taking a slot, so n counts sampled
        // leaves only and the slots stay dense.
        if (!clip || !clip->m_Clip || !cache)
            continue;
        ClipMotionParams params{S.time, S.previousTime, 0, 1.0f, leaves.reverse[u] != 0, leaves.mirror[u] != 0,
                                leaves.cycleOffsets[u]};
        MotionRecord* motion = slots.motions ? slots.motions[n] : nullptr;
        if (c.motion && motion)
        {
            // Has to come before EvaluateHumanClip, which receives the same motion record once the
            // samples of the current time exist.
            if (c.human)
                SamplePreviousHumanFrame(*clip, params, *motion, *cache);
            else if (c.rootBone)
                EvaluateGenericRootMotion(*clip, params, *motion, *cache);
        }
        // The first leaf sampled for layer 0 is written straight into the output. If it turns out
        // to be the only one, with full weight, no copy is needed afterwards.
        ValueArray& target = c.output.values && n == 0 && l == 0 ? *c.output.values : *slots.values[n];
        float position;
        const float t = ComputeClipTime(*clip, params, S.time, position);
        float* samples = c.caches.output->values;
        SampleClip(*clip->m_Clip, *cache, t, samples);
        GatherClipValues(*c.bindings.defaults, samples, entry, target, *c.cs.sampledMask);
        // sampledMask describes this leaf and is overwritten by the next one; layerMask collects
        // the union over the layer.
        OrValuePresenceMask(*c.cs.layerMask, *c.cs.sampledMask);
        const bool loopBlend = clip->m_LoopTime && clip->m_LoopBlend;
        // An additive layer needs the start values as its reference, a loop blend needs both ends.
        // Other clips skip the work.
        if (additive || loopBlend)
            GatherClipStartStopValues(*clip, entry, *c.cs.sampledMask, *c.cs.clipStart, *c.cs.clipStop);
        if (c.motion && motion)
        {
            if (c.human && slots.poses)
            {
                params.targetIndex = std::clamp(c.input.targetIndex, 0, 5);
                params.targetTime = c.input.targetNormalizedTime;
                HumanPose& pose = *slots.poses[n];
                EvaluateHumanClip(*clip, params, samples, *motion, pose, *cache);
                // An additive pose is stored as the difference from the pose at the clip's start.
                // The motion transform is folded into the root first, so that the root difference
                // includes it.
                if (additive && c.scratch.referencePose)
                {
                    HumanPose& reference = *c.scratch.referencePose;
                    HumanPoseFromClipStartValues(*clip, reference);
                    if (clip->m_Mirror)
                        MirrorHumanPose(reference);
                    pose.m_RootX = XformMul(motion->m_MotionX, pose.m_RootX);
                    SubtractHumanPose(pose, pose, reference);
                    // The goals carry no difference, so they are neutralised along with the motion
                    // record below.
                    for (HumanGoal& goal : pose.m_GoalArray)
                        goal.m_X = XformIdentity();
                    ResetMotionRecord(*motion);
                }
            }
            else if (c.rootBone && additive)
                ResetMotionRecord(*motion);
            // Follows the resets above, which would otherwise wipe the weight. It also precedes
            // the subtraction below, so an additive layer still reads the curve's own value and
            // not its difference from the start.
            const std::int32_t gravity = set.gravityWeightIndex;
            if (gravity >= 0 && static_cast<std::uint32_t>(gravity) < target.m_FloatCount &&
                c.cs.sampledMask->m_FloatValues[gravity])
                motion->m_GravityWeight = target.m_FloatValues[gravity];
            else
                motion->m_GravityWeight = clip->m_LoopBlendPositionY ? 1.0f : 0.0f;
        }
        // From here on the sampled slots hold differences from the clip's start values.
        if (additive)
            SubtractReferenceValues(*c.cs.clipStart, target, *c.cs.sampledMask);
        // Uses the position that ComputeClipTime returned for this same sample, together with both
        // ends of the clip.
        if (loopBlend)
            LoopBlendValues(*c.cs.clipStart, *c.cs.clipStop, target, position, *c.cs.sampledMask);
        // Leaves of 0.25 and 0.75 in a state weighing 0.4 end up with 0.1 and 0.3.
        slots.weights[n] = leaves.weights[u] * stateWeight;
        // Keeps a list of what was played, with the time before and after this frame. The weight
        // is the one inside the layer; the layer's own weight is not included. When the list is
        // full the entry is left out, but the leaf is still blended.
        if (c.cs.playedCount < c.cs.playedCapacity)
        {
            float unused;
            const float previous = ComputeClipTime(S.previousTime, clip->m_StartTime, clip->m_StopTime,
                                                   clip->m_CycleOffset, clip->m_LoopTime, params.reverse, unused);
            c.cs.played[c.cs.playedCount++] = {entry.clipIndex, static_cast<std::int32_t>(l), slots.weights[n],
                                               previous, t, static_cast<std::uint8_t>(params.reverse)};
        }
        ++n;
    }
}

// Combines the leaf slots into the layer's values. A true result means the values already lie in
// output.values and layerValues was not written, so the caller must not read layerValues then.
bool BlendLeafValues(LayerContext& c, std::uint32_t n, ValueArray* snapshot, ValuePresenceMask* snapshotMask,
                     bool directOffered, bool additive)
{
    LeafSlots& slots = *c.cs.slots;
    ValueArray& result = *c.cs.layerValues;
    const ValuePresenceMask& mask = *c.cs.layerMask;
    bool direct = false;
    if (n == 0)
        CopyValuesMasked(*c.bindings.defaults, result, mask);
    else if (n == 1 && std::fabs(slots.weights[0] - 1.0f) < 1e-6f)
    {
        if (directOffered)
            direct = true;
        else
            CopyValuesMasked(*slots.values[0], result, mask);
    }
    else
    {
        // The list of sources is on the stack, which limits one blend to 64 leaves.
        const ValueArray* sources[64];
        const std::uint32_t count = std::min<std::uint32_t>(n, 64);
        for (std::uint32_t k = 0; k < count; ++k)
            sources[k] = k == 0 && directOffered ? c.output.values : slots.values[k];
        // Additive leaves hold differences, so the default values, which are absolute, are kept
        // out of their blend.
        BlendValues(additive ? nullptr : c.bindings.defaults, result, sources, slots.weights, count, mask);
    }
    // The blend is saved with its mask, because slots outside the mask are not copied and mean
    // nothing in the snapshot.
    if (snapshot && snapshotMask)
    {
        CopyValuesMasked(direct ? *c.output.values : result, *snapshot, mask);
        CopyValuePresenceMask(*snapshotMask, mask);
    }
    return direct;
}

// Raises scratch.footSpeeds to the fastest foot movement found in any leaf. The maximum builds up
// over the layers of a frame, which is why EvaluateLayers clears it first.
void MeasureFootSpeeds(LayerContext& c, std::uint32_t n)
{
    const float dt = c.input.deltaTime;
    // A zero time step is rejected here because the speeds below are divided by it.
    if (!c.human || dt == 0.0f || !c.cs.slots->poses)
        return;
    for (std::uint32_t k = 0; k < n; ++k)
    {
        const MotionRecord& m = *c.cs.slots->motions[k];
        const HumanPose& pose = *c.cs.slots->poses[k];
        const xform* previous[2] = {&m.m_PrevLeftFootX, &m.m_PrevRightFootX};
        // side also indexes the goal array, so its first two goals have to be the left and the
        // right foot, in the order of previous.
        for (int side = 0; side < 2; ++side)
        {
            const xform& goal = pose.m_GoalArray[side].m_X;
            // Carries the foot goal along with this frame's motion, then expresses it relative to
            // the foot's previous transform. What remains is the foot's own movement: 0.05 within
            // a step of 0.02 is a speed of 2.5.
            const xform moved = XformMul(m.m_DX, xform{goal.t, goal.q, float4{1, 1, 1, 1}});
            const xform local = XformInvMul(*previous[side], moved);
            const float linear = Length3(local.t) / dt;
            const float angular = QuatAngle(QuatMul(QuatConj(previous[side]->q), moved.q)) / dt;
            // The four lanes are left linear, left angular, right linear and right angular speed;
            // side 1 starts at z.
            float* speeds = &c.scratch.footSpeeds.x + side * 2;
            speeds[0] = std::max(speeds[0], linear);
            speeds[1] = std::max(speeds[1], angular);
        }
    }
}

// Evaluates one layer into the layer buffers, without applying the layer's weight or skeleton
// mask. n receives the number of filled slots, and the return value tells whether the values went
// directly into the output.
bool EvaluateLayer(LayerContext& c, std::uint32_t l, std::uint32_t& n, ControllerMemory& memory)
{
    const LayerConstant& layer = *c.bindings.controller->m_LayerArray[l];
    const std::uint32_t s = layer.m_StateMachineIndex, m = layer.m_StateMachineMotionSetIndex;
    const StateMachineResult& O = *c.cs.machineResults[s];
    const StateMachineMemory& M = *memory.m_StateMachineMemory[s];
    BlendingState& B = memory.m_InteruptedTransitionsBlendingStateArray[l];
    const bool additive = layer.m_LayerBlendingMode == kLayerAdditive;
    LeafSlots& slots = *c.cs.slots;
    // The leaves add their masks to this one, so it has to start empty for each layer.
    SetValuePresenceMask(*c.cs.layerMask, false);
    n = 0;
    const bool currentHas = O.current.motionSets[m].leafCount > 0;
    const bool nextHas = O.next.motionSets[m].leafCount > 0;
    if (M.m_InInterruptedTransition && slots.count > 0)
    {
        slots.weights[0] = 1.0f - O.w;
        CopyValueArray(*B.m_DynamicValuesBlending, *slots.values[0]);
        CopyValuePresenceMask(*c.cs.sampledMask, *B.m_DynamicValuesBlendingMask);
        OrValuePresenceMask(*c.cs.layerMask, *c.cs.sampledMask);
        if (c.motion && slots.motions && B.m_MotionBlending.Get())
            CopyMotionRecord(*slots.motions[0], *B.m_MotionBlending, c.rootBone, c.human, layer.m_BodyMask);
        if (c.human && slots.poses && B.m_HumanPoseBlending.Get())
            CopyHumanPose(*slots.poses[0], *B.m_HumanPoseBlending, false);
        n = 1;
    }
    else
        EvaluateStateLeaves(c, l, O.current, nextHas ? 1.0f - O.w : 1.0f, n);
    // With w = 0.3 the current state weighs 0.7 and the next one 0.3. If only one of the two has
    // leaves it gets the full weight, so moving to or from a state without motion does not fade
    // the layer.
    const float nextWeight = currentHas || M.m_InInterruptedTransition ? O.w : 1.0f;
    EvaluateStateLeaves(c, l, O.next, nextWeight, n);

    // While a transition runs, the blended result is stored in every frame, so that an
    // interruption finds the latest one.
    const bool save = M.m_InTransition;
    const bool directOffered = l == 0 && c.output.values;
    const bool direct = BlendLeafValues(c, n, save ? B.m_DynamicValuesBlending.Get() : nullptr,
                                        save ? B.m_DynamicValuesBlendingMask.Get() : nullptr, directOffered, additive);
    // Without leaves layerMotion keeps the content of an earlier layer. The caller has to look at
    // n before using it; the same holds for layerPose below.
    if (c.motion && slots.motions && c.cs.layerMotion && n > 0)
    {
        // A single leaf with full weight is copied, which avoids a blend of one source.
        if (n == 1 && std::fabs(slots.weights[0] - 1.0f) < 1e-6f)
            CopyMotionRecord(*c.cs.layerMotion, *slots.motions[0], c.rootBone, c.human, layer.m_BodyMask);
        else
            BlendMotionRecords(*c.cs.layerMotion, slots.motions, slots.weights, static_cast<int>(n), c.rootBone,
                               c.human, layer.m_BodyMask);
        if (save && B.m_MotionBlending.Get())
            CopyMotionRecord(*B.m_MotionBlending, *c.cs.layerMotion, c.rootBone, c.human, layer.m_BodyMask);
    }
    if (c.human && slots.poses && c.cs.layerPose && n > 0)
    {
        if (n == 1 && std::fabs(slots.weights[0] - 1.0f) < 1e-6f)
            CopyHumanPose(*c.cs.layerPose, *slots.poses[0], false);
        else
            BlendHumanPoses(*c.cs.layerPose, slots.poses, slots.weights, static_cast<int>(n));
        if (save && B.m_HumanPoseBlending.Get())
            CopyHumanPose(*B.m_HumanPoseBlending, *c.cs.layerPose, false);
    }
    // Needs the motion records and poses of the slots, so it runs before the next layer overwrites
    // them.
    MeasureFootSpeeds(c, n);
    return direct;
}

void BlendLayerMotion(LayerContext& c, std::uint32_t l, float weight, bool additive, const HumanPoseMask& mask)
{
    const MotionRecord& layerMotion = *c.cs.layerMotion;
    MotionRecord& out = *c.output.motion;
    // The selector is 1 only for an avatar with a root motion bone and a layer flagged in
    // layerRootMotion.
    const int selector =
        c.rootBone && c.bindings.layerRootMotion && c.bindings.layerRootMotion[l] ? 1 : 0;
    // Layer 0 replaces the output outright, so nothing from before remains. Later layers change it
    // by their weight, and a weight of zero leaves it alone.
    if (l == 0)
        out = layerMotion;
    else if (weight > 0.0f)
    {
        if (additive)
            AddMotionRecord(out, layerMotion, weight, selector, c.human, mask);
        else
            LerpMotionRecord(out, layerMotion, weight, selector, c.human, mask);
    }
}

// Maintains two poses. Layer 0 fills both; a later layer changes the full pose, and the root pose
// only if its body mask includes the root.
void BlendLayerHumanPose(LayerContext& c, std::uint32_t l, float weight, bool additive, const HumanPoseMask& body)
{
    const HumanPose& pose = *c.cs.layerPose;
    if (l == 0)
    {
        CopyHumanPoseMasked(*c.output.rootPose, pose, body);
        CopyHumanPoseMasked(*c.output.fullPose, pose, body);
        return;
    }
    if (weight <= 0.0f)
        return;
    // A copy, since the mask belongs to the constant and the finger bits are cleared only for
    // avatars that lack the hand.
    HumanPoseMask mask = body;
    const Human& human = *c.bindings.avatar->m_Human;
    if (!human.m_HasLeftHand)
        mask.Set(kMaskLeftFingersBit, false);
    if (!human.m_HasRightHand)
        mask.Set(kMaskRightFingersBit, false);
    auto apply = [&](HumanPose& target)
    {
        if (additive)
            AddHumanPoseWeighted(target, pose, weight, mask);
        else
            OverrideHumanPose(target, pose, weight, mask);
    };
    apply(*c.output.fullPose);
    if (mask.Test(kMaskRootBit))
        apply(*c.output.rootPose);
}

// Shifts the root motion so that the pivot between the feet stays where the last frame left it,
// then stores the new pivot. The correction must come first, because it uses the weight and pivot
// that the second half overwrites.
void FootPivot(LayerContext& c, AnimatorRuntimeState& state)
{
    MotionRecord* motion = c.output.motion;
    HumanPose* full = c.output.fullPose;
    if (!motion || !full)
        return;
    // The first evaluation has no stored pivot to hold on to.
    if (!state.m_FirstEval)
    {
        // A weight of 0 gives the left foot, 1 the right one, and 0.5 the middle between them.
        const float4 p = motion->m_PrevLeftFootX.t +
                         (motion->m_PrevRightFootX.t - motion->m_PrevLeftFootX.t) * state.m_PivotWeight;
        float4 d = state.m_Pivot - p;
        // Only the horizontal drift is corrected; height is left to the motion itself.
        d.y = 0.0f;
        d = d * c.input.pivotWeight;
        // The offset is scaled and rotated by the motion's own transform before it is added,
        // because m_DX.t is expressed outside that rotation.
        motion->m_DX.t += QuatRotate(motion->m_DX.q, motion->m_DX.s * d);
    }
    const float L = c.scratch.footSpeeds.x, R = c.scratch.footSpeeds.z;
    // Favours the slower foot: with L = 0 and R = 2 the weight is 0.25 / 2.5 = 0.1, close to the
    // left foot. With both feet at rest it is 0.25 / 0.5 = 0.5, and the added constants keep the
    // divisor from being zero.
    state.m_PivotWeight = std::clamp((L + 0.25f) / (L + R + 0.5f), 0.0f, 1.0f);
    const float4 left = full->m_GoalArray[kLeftFootGoal].m_X.t, right = full->m_GoalArray[kRightFootGoal].m_X.t;
    state.m_Pivot = left + (right - left) * state.m_PivotWeight;
    // Computes where AccumulateAvatarX will put the avatar, with the same scaling, but leaves the
    // state untouched.
    xform dx = motion->m_DX;
    dx.t = dx.t * c.bindings.avatar->m_Human->m_Scale;
    c.scratch.predictedAvatarX = XformMul(state.m_AvatarX, dx);
}
} // namespace

// Gives each slot of the handled kinds either the clip's sample or its default value, so these
// arrays are complete after the call. The mask is rewritten at the same time and tells the two
// cases apart.
void GatherClipValues(const ValueArray& defaults, const float* b, const AnimationSetClip& clip, ValueArray& target,
                      ValuePresenceMask& sampled)
{
    auto each = [&](BoundValueKind kind, std::uint32_t count, OffsetPtr<bool>& mask, auto set, auto reset)
    {
        const std::int16_t* curves = clip.curves[kind];
        for (std::uint32_t i = 0; i < count; ++i)
        {
            // A kind without a curve table is treated as if none of its slots were bound.
            const std::int16_t k = curves ? curves[i] : -1;
            mask[i] = k >= 0;
            if (k >= 0)
                set(i, k);
            else
                reset(i);
        }
    };
    // A curve index points at the first of several consecutive samples: 3 for positions and
    // scales, 4 for rotations, 1 for floats and integers.
    each(
        kBoundPosition, target.m_PositionCount, sampled.m_PositionValues,
        [&](std::uint32_t i, int k) { target.m_PositionValues[i] = {b[k], b[k + 1], b[k + 2], 0.0f}; },
        [&](std::uint32_t i) { target.m_PositionValues[i] = defaults.m_PositionValues[i]; });
    each(
        kBoundRotation, target.m_QuaternionCount, sampled.m_QuaternionValues,
        [&](std::uint32_t i, int k) { target.m_QuaternionValues[i] = {b[k], b[k + 1], b[k + 2], b[k + 3]}; },
        [&](std::uint32_t i) { target.m_QuaternionValues[i] = defaults.m_QuaternionValues[i]; });
    each(
        kBoundScale, target.m_ScaleCount, sampled.m_ScaleValues,
        [&](std::uint32_t i, int k) { target.m_ScaleValues[i] = {b[k], b[k + 1], b[k + 2], 1.0f}; },
        [&](std::uint32_t i) { target.m_ScaleValues[i] = defaults.m_ScaleValues[i]; });
    each(
        kBoundFloat, target.m_FloatCount, sampled.m_FloatValues,
        [&](std::uint32_t i, int k) { target.m_FloatValues[i] = b[k]; },
        [&](std::uint32_t i) { target.m_FloatValues[i] = defaults.m_FloatValues[i]; });
    each(
        kBoundInteger, target.m_IntCount, sampled.m_IntValues,
        [&](std::uint32_t i, int k)
        {
            // With a table the sample is an index: a sample of 2 picks the third entry, or gives 0
            // if the table has only two. Without a table the number itself is the value.
            const std::uint32_t entry = static_cast<std::uint32_t>(b[k]);
            // An index past the clip's references picks none.
            target.m_IntValues[i] = !clip.integerTable          ? static_cast<std::int32_t>(entry)
                                    : entry < clip.integerCount ? clip.integerTable[entry]
                                                                : 0;
        },
        [&](std::uint32_t i) { target.m_IntValues[i] = defaults.m_IntValues[i]; });
}

// Steps the state machines once and leaves their results for EvaluateLayers. It returns early
// without a controller, memory, scratch or parameter values, and the results then stay as they
// were.
void EvaluateStateMachines(const AvatarConstant&, AnimatorFrameInput& input, AnimatorFrameOutput&,
                           AnimatorRuntimeState& state, AnimatorScratch& scratch, const ControllerConstant* controller,
                           const AnimationSetCore& set)
{
    ControllerMemory* memory = state.m_ControllerMemory.Get();
    ControllerScratch* cs = scratch.controller;
    if (!controller || !memory || !cs || !memory->m_Values.Get())
        return;
    scratch.feetIK = 0;
    ValueArray& parameters = *memory->m_Values;
    // The flags take one byte per bool parameter and are cleared once per frame, ahead of the
    // first machine.
    if (cs->triggerConsumed)
        std::memset(cs->triggerConsumed, 0, parameters.m_BoolCount);
    const float* layerWeights = memory->m_LayerWeights.Get();
    for (std::uint32_t s = 0; s < controller->m_StateMachineCount && s < cs->machineCount; ++s)
    {
        // Starts as null for each machine, so a request meant for one is not seen by the next.
        GotoStateRequest* request = nullptr;
        for (std::uint32_t l = 0; l < controller->m_LayerCount; ++l)
        {
            const LayerConstant& layer = *controller->m_LayerArray[l];
            if (layer.m_StateMachineIndex != s)
                continue;
            const std::uint32_t m = layer.m_StateMachineMotionSetIndex;
            // Only the layer with motion set 0 can pass on a state request, found under that
            // layer's index.
            if (m == 0)
            {
                cs->motionSetWeights[0] = 1.0f;
                request = l < input.requestCount ? &input.requests[l] : nullptr;
            }
            else
                cs->motionSetWeights[m] = layer.m_SyncedLayerAffectsTiming ? layerWeights[l] : 0.0f;
        }
        if (!cs->machineScratch[s] || !cs->machineResults[s] || !memory->m_StateMachineMemory[s].Get())
            continue; // records that could not be created
        StateMachineScratch& machineScratch = *cs->machineScratch[s];
        machineScratch.parameters = controller->m_Values.Get();
        machineScratch.triggerConsumed = cs->triggerConsumed;
        const StateMachineInput machineInput{input.deltaTime, &parameters, cs->motionSetWeights, request};
        StateMachineResult& result = *cs->machineResults[s];
        EvaluateStateMachine(*controller->m_StateMachineArray[s], machineInput, result,
                             *memory->m_StateMachineMemory[s], machineScratch, &set);
        // One state with foot IK in any machine is enough to request it for the frame.
        scratch.feetIK |= result.current.ikOnFeet || result.next.ikOnFeet;
    }
    // Triggers are cleared after the last machine and not inside the loop, so that one machine's
    // use of a trigger does not reset the parameter before the others have run.
    for (std::uint32_t i = 0; cs->triggerConsumed && i < parameters.m_BoolCount; ++i)
        if (cs->triggerConsumed[i])
            parameters.m_BoolValues[i] = false;
}

// Applies the layers in ascending order, each on top of the result so far. It relies on the
// machine results of EvaluateStateMachines for the same frame.
void EvaluateLayers(const ControllerEvaluationBindings& bindings, AnimatorFrameInput& input,
                    AnimatorFrameOutput& output, AnimatorRuntimeState& state, AnimatorScratch& scratch,
                    ClipCacheSet& caches)
{
    ControllerScratch* cs = scratch.controller;
    if (!cs || !bindings.avatar)
        return;
    const bool human = IsHumanAvatar(*bindings.avatar);
    const bool rootBone = bindings.avatar->m_RootMotionBoneIndex != -1;
    LayerContext c{bindings, input, output, scratch, *cs, caches, human, rootBone, human || rootBone};
    c.motion = c.motion && output.motion;
    // Tracks the output slots no layer has written yet. At the start that is all of them.
    SetValuePresenceMask(*cs->remainingMask, true);
    cs->playedCount = 0;
    // Done before the controller is looked at, so without one the output still holds an empty
    // motion.
    if (c.motion)
        ResetMotionRecord(*output.motion);
    if (human)
        scratch.footSpeeds = {0, 0, 0, 0};
    ControllerMemory* memory = state.m_ControllerMemory.Get();
    const ControllerConstant* controller = bindings.controller;
    if (controller && memory && memory->m_StateMachineCount && bindings.set && output.values)
    {
        for (std::uint32_t l = 0; l < controller->m_LayerCount; ++l)
        {
            const LayerConstant& layer = *controller->m_LayerArray[l];
            if (layer.m_StateMachineIndex == kNoIndex)
                continue;
            const StateMachineMemory& M = *memory->m_StateMachineMemory[layer.m_StateMachineIndex];
            // The base layer always counts fully. For the others the set layer weight is
            // multiplied by the state machine's weight for that motion set: 0.5 and 0.8 give 0.4.
            const float weight =
                l == 0 ? 1.0f
                       : memory->m_LayerWeights[l] * M.m_MotionSetAutoWeightArray[layer.m_StateMachineMotionSetIndex];
            std::uint32_t n = 0;
            const bool direct = EvaluateLayer(c, l, n, *memory);
            // The layer's mask is applied after EvaluateLayer, so the transition snapshot was
            // saved without it.
            if (l < bindings.set->layerCount && bindings.set->layerMasks[l])
                AndValuePresenceMask(*cs->layerMask, *bindings.set->layerMasks[l]);
            const bool additive = layer.m_LayerBlendingMode == kLayerAdditive;
            if (!direct)
                BlendLayerValues(*bindings.defaults, *cs->layerValues, *cs->layerMask, weight, additive,
                                 *output.values, *cs->remainingMask);
            else
            {
                // The direct path is offered to layer 0 only, when no slot has been written yet.
                // The inverse of its mask is therefore exactly what remains.
                CopyValuePresenceMask(*cs->remainingMask, *cs->layerMask);
                InvertValuePresenceMask(*cs->remainingMask);
            }
            if (c.motion && cs->layerMotion)
            {
                // A base layer without leaves clears the motion, because layerMotion was not
                // filled. A later layer without leaves changes nothing.
                if (n == 0 && l == 0)
                    ResetMotionRecord(*output.motion);
                else if (n > 0)
                    BlendLayerMotion(c, l, weight, additive, layer.m_BodyMask);
            }
            if (human && cs->layerPose && output.fullPose)
            {
                if (n == 0 && l == 0)
                {
                    ResetHumanPose(*output.rootPose);
                    ResetHumanPose(*output.fullPose);
                }
                else if (n > 0)
                    BlendLayerHumanPose(c, l, weight, additive, layer.m_BodyMask);
            }
        }
        // Runs after the last layer, since a later layer may still fill a slot that the earlier
        // ones left open.
        CopyValuesMasked(*bindings.defaults, *output.values, *cs->remainingMask);
        if (controller->m_Values.Get() && memory->m_Values.Get() && bindings.set->parameterMap && bindings.values)
            CopyValuesMapped(*bindings.values, *output.values, *controller->m_Values, *memory->m_Values,
                             bindings.set->parameterMap);
    }
    // Needs the finished motion and full pose as well as the foot speeds of all layers, so it
    // comes last.
    if (human)
        FootPivot(c, state);
}

// Appends this frame's root motion to the avatar's transform. Call it once per frame after
// EvaluateLayers, since a second call would apply the same motion again. Avatars that are neither
// human nor have a root motion bone stay in place.
void AccumulateAvatarX(const AvatarConstant& avatar, const AnimatorFrameInput&, const AnimatorFrameOutput& output,
                       AnimatorRuntimeState& state, AnimatorScratch&)
{
    const bool human = IsHumanAvatar(avatar);
    if ((!human && avatar.m_RootMotionBoneIndex == -1) || !output.motion)
        return;
    // Works on a copy, so the motion record in the output stays unscaled. For a human with m_Scale
    // 0.9 a translation of 0.5 moves the avatar by 0.45.
    xform dx = output.motion->m_DX;
    if (human)
        dx.t = dx.t * avatar.m_Human->m_Scale;
    state.m_AvatarX = XformMul(state.m_AvatarX, dx);
}

} // namespace Orvex
