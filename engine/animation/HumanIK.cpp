/*
 * Adjusts a local pose so that the body looks at a target and the limbs reach their goals.
 * SolveHumanIK runs LookAt first, because turning the spine moves the limbs, then solves the goal
 * positions and only then the goal rotations. Turns are worked out on the global pose and
 * converted back to local, so a chain must be refreshed with LocalToGlobalChain before its
 * positions are read again. The scratch pose serves only the roll transfer from an end bone to its
 * mid bone.
 */
#include "engine/animation/HumanIK.h"

#include "engine/animation/MuscleSpace.h"
#include "engine/animation/SkeletonPose.h"

#include <cmath>
#include <initializer_list>

namespace Orvex
{
namespace
{
const float4 kAxisX{1.0f, 0.0f, 0.0f, 0.0f};
const float4 kAxisY{0.0f, 1.0f, 0.0f, 0.0f};

struct Limb
{
    int top, mid, end;
};
// Indexed by goal number, feet before hands; SolveHumanIK relies on that order when it picks the
// leg or arm stretch.
const Limb kGoalLimbs[kGoalCount] = {{kLeftUpperLeg, kLeftLowerLeg, kLeftFoot},
                                     {kRightUpperLeg, kRightLowerLeg, kRightFoot},
                                     {kLeftUpperArm, kLeftLowerArm, kLeftHand},
                                     {kRightUpperArm, kRightLowerArm, kRightHand}};

float4 PostQ(const Skeleton& skeleton, std::int32_t node)
{
    const Axes* axes = NodeAxes(skeleton, node);
    return axes ? axes->m_PostQ : kQuatIdentity;
}

// Rounding, or a goal out of reach, can push a cosine past 1 in magnitude, where acos would return
// NaN; clamping gives 0 or pi instead.
float SafeAcos(float c)
{
    return std::acos(Clamp(c, -1.0f, 1.0f));
}
} // namespace

void StretchLimb(std::int32_t top, std::int32_t mid, std::int32_t end, const float4& target, float stretch,
                 SkeletonPose& local, const SkeletonPose& global)
{
    // Written as a negated comparison so that a NaN stretch also leaves; past this point Rcp(2 *
    // stretch) has a positive argument.
    if (!(stretch > 0.0f))
        return;
    const float4 a = global.m_X[top].t, b = global.m_X[mid].t, c = global.m_X[end].t;
    const float length = Length3(b - a) + Length3(c - b);
    if (!(length > 0.0f))
        return;
    const float r = Length3(target - a) * Rcp(length);
    if (r <= 1.0f - stretch)
        return;
    // k rises from 0 at r = 1 - stretch to 1 at r = 1 + stretch, and squaring it makes the
    // lengthening start smoothly. With stretch 0.05 and r = 1, k is 0.5 and f is 1 + 0.05 * 0.25 =
    // 1.0125.
    const float k = Clamp((r - (1.0f - stretch)) * Rcp(2.0f * stretch), 0.0f, 1.0f);
    const float f = 1.0f + stretch * k * k;
    // Only the local translations change, so the caller has to refresh the global chain before
    // solving the limb.
    local.m_X[mid].t = local.m_X[mid].t * f;
    local.m_X[end].t = local.m_X[end].t * f;
}

void SolveLimb(const Skeleton& skeleton, std::int32_t top, std::int32_t mid, std::int32_t end, const float4& goal,
               float weight, SkeletonPose& local, SkeletonPose& global)
{
    // The incoming rotations are kept because the steps below overwrite both bones, and the weight
    // blends against these originals.
    const float4 qt0 = local.m_X[top].q;
    const float4 qm0 = local.m_X[mid].q;

    float4 dof = GetBoneDoF(skeleton, local, mid);
    dof.y = 0.0f;
    dof.z *= 0.9f;
    SetBoneDoF(skeleton, local, dof, mid);
    // The mid bone was just altered, so the lengths and angles below must be measured on the
    // refreshed chain, not on the incoming one.
    LocalToGlobalChain(skeleton, local, global, end, top);

    const float4 a = global.m_X[top].t, b = global.m_X[mid].t, c = global.m_X[end].t;
    const float la = Length3(b - a), lb = Length3(c - b), lc = Length3(c - a), lg = Length3(goal - a);
    if (la > 0.0f && lb > 0.0f)
    {
        const float inverse = Rcp(2.0f * la * lb);
        // Law of cosines for the inner angle at mid. With la = lb = 1, a straight limb has lc = 2
        // and an angle of 180 degrees; a goal at distance 1.414 wants 90. A goal beyond la + lb
        // clamps to 180, a fully straight limb.
        const float current = SafeAcos((la * la + lb * lb - lc * lc) * inverse);
        const float wanted = SafeAcos((la * la + lb * lb - lg * lg) * inverse);
        float4 axis = Normalize3(Cross(b - a, c - b));
        if (Dot3(axis, axis) == 0.0f)
        {
            // A straight limb has no bend plane: bend about the mid bone's axes-frame z axis.
            axis = Normalize3(QuatRotate(QuatMul(global.m_X[mid].q, PostQ(skeleton, mid)), {0.0f, 0.0f, 1.0f, 0.0f}));
        }
        if (Dot3(axis, axis) > 0.0f)
        {
            // A positive turn about (b - a) x (c - b) closes the joint, hence current minus
            // wanted.
            global.m_X[mid].q = QuatNormalize(QuatMul(QuatAxisAngle(axis, current - wanted), global.m_X[mid].q));
            GlobalToLocalChain(skeleton, global, local, mid, mid);
        }
    }
    local.m_X[mid].q = QuatNlerp(qm0, local.m_X[mid].q, weight);
    // The aim below must start from where the end lands after the weighted bend, so the chain is
    // refreshed after the blend.
    LocalToGlobalChain(skeleton, local, global, end, mid);

    const float4 aim = QuatFromTo(global.m_X[end].t - a, goal - a);
    global.m_X[top].q = QuatNormalize(QuatMul(aim, global.m_X[top].q));
    GlobalToLocalChain(skeleton, global, local, top, top);
    // The share of the original rotation falls with the fourth power: at weight 0.5 only 0.0625 of
    // it remains, and at 1 none. The global pose still holds the unblended aim afterwards, so the
    // chain needs a refresh before it is read again.
    local.m_X[top].q = QuatNlerp(local.m_X[top].q, qt0, std::pow(1.0f - weight, 4.0f));
}

float4 LookAtRotation(const float4& pivot, const float4& eyePoint, const float4& q, const float4& axis,
                      const float4& target, float weight)
{
    const float d = Length3(target - eyePoint);
    // This is the point now looked at, placed at the target's distance so that both directions
    // from the pivot are comparable.
    const float4 looked = eyePoint - QuatRotate(q, axis * d);
    const float4 r = QuatFromTo(looked - pivot, target - pivot);
    // Scaling only xyz multiplies the tangent of the half angle by the weight, so the angle is not
    // linear in it: a 90 degree turn at weight 0.5 becomes about 53 degrees.
    return QuatNormalize({weight * r.x, weight * r.y, weight * r.z, r.w});
}

void TransferEndTwistToMid(const Human& human, SkeletonPose& local, SkeletonPose& scratch, std::int32_t mid,
                           std::int32_t end)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    const Axes* endAxes = NodeAxes(skeleton, end);
    const Axes* midAxes = NodeAxes(skeleton, mid);
    if (!endAxes || !midAxes)
        return;
    // The walk starts from the rotation of mid's parent, which must already be in scratch;
    // SetEndRotation puts it there.
    LocalToGlobalRotationChain(skeleton, local, scratch, end, mid);
    const float4 gm = scratch.m_X[mid].q;
    const float4 ge = scratch.m_X[end].q;
    const float4 zeroPose = QuatNormalize(QuatMul(endAxes->m_PreQ, QuatConj(endAxes->m_PostQ)));
    // q is the global rotation mid would need for the end to keep its global rotation ge while its
    // local rotation is zeroPose.
    const float4 q = QuatNormalize(QuatMul(ge, QuatConj(zeroPose)));
    const float4 from = QuatRotate(QuatMul(q, midAxes->m_PostQ), kAxisX);
    const float4 to = QuatRotate(QuatMul(gm, midAxes->m_PostQ), kAxisX);
    // Swings q so that mid's axes-frame x axis points where it did before; only roll about that
    // axis is taken over from the end.
    const float4 gmNew = QuatNormalize(QuatMul(QuatFromTo(from, to), q));
    const std::int32_t parent = ParentOf(skeleton, mid);
    const float4 gp = parent >= 0 ? scratch.m_X[parent].q : kQuatIdentity;
    local.m_X[mid].q = QuatNormalize(QuatMul(QuatConj(gp), gmNew));
    // Derived from the unchanged ge, so the end's global rotation survives the new mid rotation.
    // This takes mid to be the end's direct parent.
    local.m_X[end].q = QuatNormalize(QuatMul(QuatConj(gmNew), ge));
}

void SetEndRotation(const Human& human, const float4& rotation, int goal, SkeletonPose& local,
                    const SkeletonPose& global, SkeletonPose& scratch)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    const std::int32_t mid = human.m_HumanBoneIndex[kGoalLimbs[goal].mid];
    const std::int32_t end = human.m_HumanBoneIndex[kGoalLimbs[goal].end];
    // A damaged avatar can map the end bone to the skeleton's root.
    const std::int32_t endParent = ParentOf(skeleton, end);
    const float4 gp = endParent >= 0 ? global.m_X[endParent].q : kQuatIdentity;
    // The rotation comes in as a global one; removing the parent's rotation makes it local.
    local.m_X[end].q = QuatNormalize(QuatMul(QuatConj(gp), rotation));
    // The rotation walk of the scratch pose starts from the mid's parent.
    const std::int32_t midParent = ParentOf(skeleton, mid);
    if (midParent >= 0)
        scratch.m_X[midParent].q = global.m_X[midParent].q;
    TransferEndTwistToMid(human, local, scratch, mid, end);
}

namespace
{
float4 EyePoint(const Human& human, const SkeletonPose& global)
{
    const std::int32_t head = human.m_HumanBoneIndex[kHead];
    const std::int32_t leftEye = human.m_HumanBoneIndex[kLeftEye];
    const std::int32_t rightEye = human.m_HumanBoneIndex[kRightEye];
    if (leftEye < 0 || rightEye < 0)
        return global.m_X[head].t;
    // The eyes' stored positions are averaged and carried along by the head's global transform,
    // which takes both eyes to be direct children of the head. Without both eyes, the head's own
    // position stands in.
    const xform* rest = human.m_SkeletonPose->m_X.Get();
    xform mean;
    mean.t = (rest[leftEye].t + rest[rightEye].t) * 0.5f;
    return XformMul(global.m_X[head], mean).t;
}

// Keeps the target inside a cone around the head's look axis.
float4 ClampTarget(const Human& human, const SkeletonPose& global, const float4& target, float clampWeight)
{
    const std::int32_t head = human.m_HumanBoneIndex[kHead];
    const float4 e = EyePoint(human, global);
    const float4 a = -QuatRotate(FromAxesFrameRotation(human, head, global.m_X[head].q), kAxisY);
    const float4 v = target - e;
    const float d = Length3(v);
    const float4 r = QuatFromTo(a, v);
    // r.w is the cosine of half the angle between look axis and target, so the limit is a
    // half-angle cosine too. A clamp weight of 0.5 gives cos(45 degrees) = 0.707, which admits
    // targets up to 90 degrees off the axis; a weight of 1 narrows the cone to the axis itself.
    const float limit = std::cos((1.0f - clampWeight) * 180.0f * 0.017453292f * 0.5f);
    if (!(r.w < limit) || !(limit > 0.0f))
        return target;
    // s runs from 0 at the cone's edge to 1 for a target directly behind. There u becomes 0 and w
    // becomes 1, so the moved target lies straight ahead; this avoids a jump at the edge and a
    // sudden change of side behind the head.
    const float s = (limit - r.w) * Rcp(limit);
    const float4 u = float4(r.x, r.y, r.z, 0.0f) * (1.0f - s);
    const float w = limit + (1.0f - limit) * s;
    const float4 p = a * d;
    // Expanded quaternion rotation of p by (u, w), which keeps the target roughly at its original
    // distance.
    float4 moved = e + p * (2.0f * w * w - 1.0f) + u * (2.0f * Dot3(u, p)) + Cross(u, p) * (2.0f * w);
    moved.w = 0.0f;
    return moved;
}

// Applies a turn given in global space. Bones below the node keep their old global transforms
// until the caller refreshes the chain.
void TurnBone(const Skeleton& skeleton, SkeletonPose& local, SkeletonPose& global, std::int32_t node,
              const float4& turn)
{
    global.m_X[node].q = QuatNormalize(QuatMul(turn, global.m_X[node].q));
    GlobalToLocalRotationChain(skeleton, global, local, node, node);
}

void LookAt(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    const std::int32_t head = human.m_HumanBoneIndex[kHead];
    if (head < 0)
        return;
    const float clampWeight = Clamp(pose.m_LookAtWeight.x, 0.0f, 1.0f);
    const float bodyWeight = Clamp(pose.m_LookAtWeight.y, 0.0f, 1.0f);
    const float headWeight = Clamp(pose.m_LookAtWeight.z, 0.0f, 1.0f);
    const float eyesWeight = Clamp(pose.m_LookAtWeight.w, 0.0f, 1.0f);
    float4 target = pose.m_LookAtPosition;
    target.w = 0.0f;
    // Clamped once, against the head as it stands before any turn, so that all bones below aim at
    // the same point.
    if (clampWeight > 0.0f)
        target = ClampTarget(human, global, target, clampWeight);

    // Evaluated afresh at each use, so every step sees the head rotation left by the step before.
    auto headFrame = [&] { return FromAxesFrameRotation(human, head, global.m_X[head].q); };
    if (bodyWeight > 0.0f)
    {
        const int bones[2] = {kSpine, kChest};
        const float weights[2] = {0.5f * bodyWeight, bodyWeight};
        for (int i = 0; i < 2; ++i)
        {
            const std::int32_t node = human.m_HumanBoneIndex[bones[i]];
            if (node < 0)
                continue;
            const float4 turn =
                LookAtRotation(global.m_X[node].t, global.m_X[head].t, headFrame(), kAxisY, target, weights[i]);
            TurnBone(skeleton, local, global, node, turn);
            // The turn moved the head and the bones on the way to it; the chest must measure its
            // own turn from there, not from the old position.
            LocalToGlobalChain(skeleton, local, global, head, node);
        }
    }
    if (headWeight > 0.0f)
    {
        const std::int32_t neck = human.m_HumanBoneIndex[kNeck];
        if (neck >= 0)
        {
            const float4 turn = LookAtRotation(global.m_X[neck].t, EyePoint(human, global), headFrame(), kAxisY, target,
                                               0.5f * headWeight);
            TurnBone(skeleton, local, global, neck, turn);
        }
        // Turning the head also moves the eye point, so one turn does not settle the line of
        // sight; each pass corrects what is left. At headWeight 0.5 a pass uses weight 0.25.
        for (int pass = 0; pass < 3; ++pass)
        {
            const float4 turn = LookAtRotation(global.m_X[head].t, EyePoint(human, global), headFrame(), kAxisY, target,
                                               headWeight * headWeight);
            TurnBone(skeleton, local, global, head, turn);
            LocalToGlobalChain(skeleton, local, global, head, head);
        }
    }
    if (eyesWeight > 0.0f)
    {
        for (int bone : {kLeftEye, kRightEye})
        {
            const std::int32_t eye = human.m_HumanBoneIndex[bone];
            if (eye < 0)
                continue;
            LocalToGlobalChain(skeleton, local, global, eye, head);
            const float4 at = global.m_X[eye].t;
            // Pivot and eye point coincide, so the eye turns in place. The negated axis makes an
            // eye look along +x of its axes frame, while the head looks along -y.
            const float4 turn = LookAtRotation(at, at, FromAxesFrameRotation(human, eye, global.m_X[eye].q), -kAxisX,
                                               target, eyesWeight);
            TurnBone(skeleton, local, global, eye, turn);
        }
    }
}

// The solver indexes poses with all three nodes unchecked, so a limb lacking one of them is
// skipped as a whole.
bool HasLimb(const Human& human, int goal)
{
    const Limb& limb = kGoalLimbs[goal];
    return human.m_HumanBoneIndex[limb.top] >= 0 && human.m_HumanBoneIndex[limb.mid] >= 0 &&
           human.m_HumanBoneIndex[limb.end] >= 0;
}
} // namespace

void SolveHumanIK(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global,
                  SkeletonPose& scratch)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    LookAt(human, pose, local, global);

    for (int g = 0; g < kGoalCount; ++g)
    {
        const HumanGoal& goal = pose.m_GoalArray[g];
        if (!(goal.m_WeightT > 0.0f) || !HasLimb(human, g))
            continue;
        const std::int32_t top = human.m_HumanBoneIndex[kGoalLimbs[g].top];
        const std::int32_t mid = human.m_HumanBoneIndex[kGoalLimbs[g].mid];
        const std::int32_t end = human.m_HumanBoneIndex[kGoalLimbs[g].end];
        LocalToGlobalChain(skeleton, local, global, end, 0);
        const float w = Clamp(goal.m_WeightT, 0.0f, 1.0f);
        const float4 endPosition = global.m_X[end].t;
        // Stretching uses a target already blended by the weight, whereas SolveLimb receives the
        // full goal and applies the weight itself.
        const float4 target = endPosition + (goal.m_X.t - endPosition) * w;
        const float stretch = (g < kLeftHandGoal ? human.m_LegStretch : human.m_ArmStretch) * w;
        StretchLimb(top, mid, end, target, stretch, local, global);
        LocalToGlobalChain(skeleton, local, global, end, top);
        SolveLimb(skeleton, top, mid, end, goal.m_X.t, w, local, global);
    }

    // Runs after all positions are solved, because SetEndRotation derives the end's local rotation
    // from its parent's global one, which the position solve changes.
    for (int g = 0; g < kGoalCount; ++g)
    {
        const HumanGoal& goal = pose.m_GoalArray[g];
        if (!(goal.m_WeightR > 0.0f) || !HasLimb(human, g))
            continue;
        const std::int32_t end = human.m_HumanBoneIndex[kGoalLimbs[g].end];
        LocalToGlobalChain(skeleton, local, global, end, 0);
        // Blending happens in the axes frame, the space the goal rotation is given in, and the
        // result is converted back to a bone rotation before it is set.
        const float4 a = FromAxesFrameRotation(human, end, global.m_X[end].q);
        float4 b = goal.m_X.q;
        if (Dot4(a, b) < 0.0f)
            b = -b;
        const float w = Clamp(goal.m_WeightR, 0.0f, 1.0f);
        const float4 q = ToAxesFrameRotation(human, end, QuatNormalize(a + (b - a) * w));
        SetEndRotation(human, q, g, local, global, scratch);
    }
}

} // namespace Orvex
