/*
 * Carries a blended human pose to the avatar skeleton in three passes that hand the human
 * skeleton's local pose on through scratch.humanPoses[0], so they need to run in order: evaluate,
 * solve, finish. The first retargets the pose and may set foot goals, the second applies the goals
 * and look-at weights, and the third writes the result over the avatar's default pose. The foot
 * transforms saved in the state by the second pass are what the first pass limits the next frame's
 * feet against. The two value conversions at the end are independent of these passes and share one
 * binding layout, three slots per node.
 */
#include "engine/animation/runtime/AvatarPass.h"

#include "engine/animation/Float4.h"
#include "engine/animation/HumanIK.h"
#include "engine/animation/HumanPoseToSkeleton.h"
#include "engine/animation/SkeletonPose.h"

#include <cmath>

namespace Orvex
{
namespace
{
// Takes an angle about each axis and returns the length of the three together, which is exact for
// a turn about a single axis. Because each component is divided by w, q and -q, which are the same
// rotation, give the same result.
float QuatAngle(const float4& q)
{
    const float x = 2.0f * std::atan(q.x / q.w), y = 2.0f * std::atan(q.y / q.w), z = 2.0f * std::atan(q.z / q.w);
    return std::sqrt(x * x + y * y + z * z);
}

// Three bands: at or below rest nothing moves, up to follow the step matches the speed, and above
// it the step doubles so a lagging foot can catch up. With rest 0.1, follow 1 and dt 0.02, a speed
// of 0.05 gives 0, 0.5 gives 0.01 and 2 gives 0.08.
float AllowedStep(float speed, float dt, float rest, float follow)
{
    if (speed <= rest)
        return 0.0f;
    return speed <= follow ? speed * dt : 2.0f * speed * dt;
}

// The rotation q shortened to at most limit radians about its own axis.
float4 LimitRotation(const float4& q, float limit)
{
    const float angle = QuatAngle(q);
    if (angle <= limit)
        return q;
    const float4 axis = Normalize3(float4{q.x, q.y, q.z, 0.0f});
    // With a negative w the vector part points against the axis of the shorter turn, so the axis
    // is flipped to keep the limited rotation going the short way.
    return QuatAxisAngle(q.w < 0.0f ? -axis : axis, limit);
}
} // namespace

void EvaluateAvatarPass(const AvatarConstant& avatar, const AnimatorFrameInput& input, AnimatorFrameOutput& output,
                        AnimatorRuntimeState& state, AnimatorScratch& scratch, const ControllerConstant* controller)
{
    if (!controller || !IsHumanAvatar(avatar) || !output.fullPose || !output.rootPose || !scratch.humanPoses[0] ||
        !scratch.referencePose)
        return;
    const xform x = state.m_AvatarX;
    // The reference pose serves as the retargeting's cleared base.
    HumanPose& base = *scratch.referencePose;
    // Stays null when the root pose drives the full pose or the controller has fewer than two
    // layers; the retargeting then gets the root pose alone.
    const HumanPose* second = nullptr;
    if (input.fullPoseRoot)
        CopyHumanPose(*output.rootPose, *output.fullPose, false);
    else if (controller->m_LayerCount >= 2)
    {
        CopyHumanPose(base, *output.fullPose, false);
        second = &base;
    }
    HumanPoseToSkeletonPose(*avatar.m_Human, *output.rootPose, second, x, *output.fullPose, *scratch.humanPoses[0],
                            *scratch.humanPoses[1]);
    // Comes after the retargeting because FeetIK works on the goals held in output.fullPose.
    if (scratch.feetIK)
    {
        FeetIK(1, avatar, input, state, scratch, output);
        FeetIK(0, avatar, input, state, scratch, output);
    }
}

void FeetIK(int side, const AvatarConstant& avatar, const AnimatorFrameInput& input, const AnimatorRuntimeState& state,
            const AnimatorScratch& scratch, AnimatorFrameOutput& output)
{
    if (!output.fullPose || !IsHumanAvatar(avatar))
        return;
    const int g = 1 - side;
    HumanGoal& goal = output.fullPose->m_GoalArray[g];
    // Full weights make SolveIKPass see work to do and run the solver for this foot.
    goal.m_WeightT = 1.0f;
    goal.m_WeightR = 1.0f;
    const float dt = input.deltaTime;
    // On the first evaluation there is no foot from an earlier frame to measure from, so the goal
    // is taken as it is.
    if (input.stabilizeFeet && !state.m_FirstEval)
    {
        float rootSpeed = 0.0f, rootAngular = 0.0f;
        // A zero time step leaves the root speeds at zero instead of dividing by it. AllowedStep
        // then returns 0 too, so the step away from the stored foot is cut to nothing.
        if (dt > 0.0f)
        {
            // The root's own motion this frame is added to the foot's speed below, so a foot on a
            // moving character gets a larger allowance.
            const xform r = XformInvMul(state.m_AvatarX, scratch.predictedAvatarX);
            rootSpeed = Length3(r.t) / dt;
            rootAngular = QuatAngle(r.q) / dt;
        }
        const xform& stored = side == 1 ? state.m_LeftFootX : state.m_RightFootX;
        // footSpeeds packs linear then angular speed per foot: x and y for the left, z and w for
        // the right.
        const float* speeds = &scratch.footSpeeds.x + (side == 1 ? 0 : 2);
        const float v = speeds[0] + rootSpeed, w = speeds[1] + rootAngular;
        const float limitT = AllowedStep(v, dt, 0.1f, 1.0f);
        // The angular bands are 10 and 100 degrees per unit of time, written in radians.
        const float limitQ = AllowedStep(w, dt, 0.17453292f, 1.7453293f);
        // The step is measured in the stored foot's frame, limited there and applied back onto the
        // stored foot. If the goal is 0.05 away and limitT is 0.01, the offset is scaled by 0.2
        // and the foot moves 0.01 towards it.
        xform d = XformInvMul(stored, goal.m_X);
        const float length = Length3(d.t);
        if (length > limitT)
            d.t = length > 0.0f ? d.t * (limitT / length) : d.t;
        d.q = LimitRotation(d.q, limitQ);
        const xform placed = XformMul(stored, d);
        goal.m_X = {placed.t, placed.q, stored.s};
    }
    const Human& human = *avatar.m_Human;
    const float spacing = (side == 1 ? -1.0f : 1.0f) * human.m_Scale * human.m_FeetSpacing;
    // Shifts the goal along its own z axis, negative for the left foot and positive for the right,
    // scaled by both the human and the avatar.
    goal.m_X.t += state.m_AvatarX.s * QuatRotate(goal.m_X.q, float4{0.0f, 0.0f, spacing, 0.0f});
}

void SolveIKPass(const AvatarConstant& avatar, const AnimatorFrameInput&, AnimatorFrameOutput& output,
                 AnimatorRuntimeState& state, AnimatorScratch& scratch, const ControllerConstant* controller)
{
    if (!controller || !IsHumanAvatar(avatar) || !output.fullPose || !scratch.humanPoses[0])
        return;
    HumanPose& pose = *output.fullPose;
    bool needed = pose.m_LookAtWeight.x > 0.0f || pose.m_LookAtWeight.y > 0.0f || pose.m_LookAtWeight.z > 0.0f ||
                  pose.m_LookAtWeight.w > 0.0f;
    for (const HumanGoal& goal : pose.m_GoalArray)
        needed = needed || goal.m_WeightT > 0.0f || goal.m_WeightR > 0.0f;
    SkeletonPose& a = *scratch.humanPoses[0];
    SkeletonPose& b = *scratch.humanPoses[1];
    // The root has to be in place before the global pose is built from it, and it is written even
    // when no IK is needed because the next pass reads this pose.
    a.m_X[0] = pose.m_RootX;
    if (needed)
    {
        LocalToGlobalPose(*avatar.m_Human->m_Skeleton, a, b);
        SolveHumanIK(*avatar.m_Human, pose, a, b, *scratch.humanPoses[2]);
    }
    // Saved even when the solver was skipped, so that next frame's stabilization has a foot to
    // start from.
    state.m_LeftFootX = pose.m_GoalArray[kLeftFootGoal].m_X;
    state.m_RightFootX = pose.m_GoalArray[kRightFootGoal].m_X;
    // Weights last for one frame: cleared once the solver has read them, they have to be set again
    // for IK to run next time.
    pose.m_LookAtWeight = {0, 0, 0, 0};
    for (HumanGoal& goal : pose.m_GoalArray)
        goal.m_WeightT = goal.m_WeightR = 0.0f;
}

void FinishIKPass(const AvatarConstant& avatar, const AnimatorFrameInput&, AnimatorFrameOutput& output,
                  AnimatorRuntimeState& state, AnimatorScratch& scratch)
{
    if (!IsHumanAvatar(avatar) || !scratch.humanPoses[0] || !output.skeletonPose || !avatar.m_AvatarSkeletonPose.Get() ||
        avatar.m_HumanSkeletonIndexCount == 0)
        return;
    const Skeleton& humanSkeleton = *avatar.m_Human->m_Skeleton;
    const Skeleton& avatarSkeleton = *avatar.m_AvatarSkeleton;
    SkeletonPose& a = *scratch.humanPoses[0];
    SkeletonPose& b = *scratch.humanPoses[1];
    SkeletonPose& out = *output.skeletonPose;
    const std::int32_t h = avatar.m_HumanSkeletonIndexArray[0];
    // The twists and the new root go into the copy, which leaves humanPoses[0] as the IK pass left
    // it.
    CopySkeletonPose(a, b);
    DistributeLimbTwists(*avatar.m_Human, b, *scratch.humanPoses[2]);
    // Starting from the default pose gives the nodes that no human bone maps to their values; the
    // remapped copy at the end overwrites the others.
    CopySkeletonPose(*avatar.m_AvatarSkeletonPose, out);
    out.m_X[0] = state.m_AvatarX;
    // Moves the human root onto avatar node h while node 1 keeps its global place. Node 1 is made
    // global under the old root and local again under the new one, so the root must hold h's
    // global transform during that step. Only then does it take h's local transform, since the
    // final copy writes local values.
    if (h >= 0 && humanSkeleton.m_Count > 1)
    {
        LocalToGlobalChain(avatarSkeleton, out, out, h, 0);
        LocalToGlobalChain(humanSkeleton, b, b, 1, 1);
        b.m_X[0] = out.m_X[h];
        GlobalToLocalChain(avatarSkeleton, out, out, h, 0);
        GlobalToLocalChain(humanSkeleton, b, b, 1, 1);
        b.m_X[0] = out.m_X[h];
    }
    CopySkeletonPoseRemapped(b, out, avatar.m_HumanSkeletonIndexCount, avatar.m_HumanSkeletonIndexArray.Get());
}

void SkeletonPoseFromValues(const Skeleton& skeleton, const SkeletonPose& defaultPose, const ValueArray& values,
                            const std::int32_t* bindings, SkeletonPose& pose, const std::int32_t* humanReverseIndex,
                            std::uint32_t firstNode)
{
    // Nodes before firstNode keep whatever the pose already holds.
    for (std::uint32_t n = firstNode; n < skeleton.m_Count; ++n)
    {
        // A node with a human index is driven by the human pose, so its values are left alone
        // here.
        if (humanReverseIndex && humanReverseIndex[n] != -1)
            continue;
        // Node 4, for example, uses slots 12, 13 and 14. Each channel falls back to the default
        // pose on its own, so a node can have a bound rotation and a default position.
        const std::int32_t* slot = bindings + 3 * n;
        const xform& rest = defaultPose.m_X[n];
        pose.m_X[n].t = slot[0] >= 0 ? values.m_PositionValues[slot[0]] : rest.t;
        pose.m_X[n].q = slot[1] >= 0 ? values.m_QuaternionValues[slot[1]] : rest.q;
        pose.m_X[n].s = slot[2] >= 0 ? values.m_ScaleValues[slot[2]] : rest.s;
    }
}

// The reverse of SkeletonPoseFromValues, but over all nodes, human ones included. Unbound channels
// are dropped, and values that no node binds stay unchanged.
void ValuesFromSkeletonPose(const Skeleton& skeleton, const SkeletonPose& pose, const std::int32_t* bindings,
                            ValueArray& values)
{
    for (std::uint32_t n = 0; n < skeleton.m_Count; ++n)
    {
        const std::int32_t* slot = bindings + 3 * n;
        if (slot[0] >= 0)
            values.m_PositionValues[slot[0]] = pose.m_X[n].t;
        if (slot[1] >= 0)
            values.m_QuaternionValues[slot[1]] = pose.m_X[n].q;
        if (slot[2] >= 0)
            values.m_ScaleValues[slot[2]] = pose.m_X[n].s;
    }
}

} // namespace Orvex
