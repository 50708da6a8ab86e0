/*
 * Turns normalized state time into clip seconds, samples transforms there and derives the motion
 * between two such times. Motion samples are made relative to the clip's start and then
 * differenced, going through stop and start when a loop wraps. For human clips,
 * SamplePreviousHumanFrame has to fill the m_Prev fields of the MotionRecord before
 * EvaluateHumanClip, which rewrites the feet among them in place. Sampling shares one
 * ClipSampleCache, so the order of sample times decides how much of the key stream is reread.
 */
#include "engine/animation/runtime/ClipMotion.h"

#include "engine/animation/Float4.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
constexpr float kDegreesToRadians = 0.0174532924f;

xform Inverse(const xform& x)
{
    return XformInvMul(x, XformIdentity());
}

// Keeps the rotation about Y by dropping x and z. A half turn about a horizontal axis has y = w =
// 0, which can't be normalized, so it gives identity.
float4 YTwist(const float4& q)
{
    const float4 twist{0.0f, q.y, 0.0f, q.w};
    return Dot4(twist, twist) > 0.0f ? QuatNormalize(twist) : kQuatIdentity;
}

// (0, tan h, 0, 1) normalizes to (0, sin h, 0, cos h), h being half the angle: 90 degrees gives
// tan h = 1 and (0, 0.707, 0, 0.707). The clamp just short of a quarter turn keeps tan finite, so
// angles beyond a half turn stop there instead of wrapping.
float4 RotationY(float angle)
{
    const float half = std::clamp(Sign(angle) * std::fabs(angle) * 0.5f, -1.5707954f, 1.5707954f);
    return QuatNormalize(float4{0.0f, std::tan(half), 0.0f, 1.0f});
}

float Channel(const ClipConstant& clip, ClipSampleCache& cache, float time, int channel, float missing)
{
    const std::int32_t curve = clip.m_IndexArray[channel];
    return curve < 0 || !clip.m_Clip ? missing
                                     : SampleClipCurve(*clip.m_Clip, cache, time, static_cast<std::uint32_t>(curve));
}

// Reads seven channels in a row: translation x, y, z, then rotation x, y, z, w. w defaults to 1,
// so an unmapped rotation becomes identity and not a zero quaternion.
xform SampleChannels(const ClipConstant& clip, ClipSampleCache& cache, float time, int first)
{
    xform x;
    x.t = {Channel(clip, cache, time, first, 0), Channel(clip, cache, time, first + 1, 0),
           Channel(clip, cache, time, first + 2, 0), 0.0f};
    x.q = QuatNormalize({Channel(clip, cache, time, first + 3, 0), Channel(clip, cache, time, first + 4, 0),
                         Channel(clip, cache, time, first + 5, 0), Channel(clip, cache, time, first + 6, 1)});
    return x;
}

xform ValuesX(const ClipConstant& clip, const float* values, int first)
{
    auto v = [&](int channel, float missing)
    {
        const std::int32_t curve = clip.m_IndexArray[channel];
        return curve < 0 ? missing : values[curve];
    };
    xform x;
    x.t = {v(first, 0), v(first + 1, 0), v(first + 2, 0), 0.0f};
    x.q = QuatNormalize({v(first + 3, 0), v(first + 4, 0), v(first + 5, 0), v(first + 6, 1)});
    return x;
}

// The adjustments of a motion sample relative to the unadjusted start S.
xform Adjust(const ClipConstant& clip, const xform& S, xform x, const xform* adjustedStart)
{
    x.q = YTwist(x.q);
    const xform s{S.t, YTwist(S.q), S.s};
    float4 offset{0.0f, clip.m_Level, 0.0f, 0.0f};
    // Subtracting the start leaves the start height in a human pose, which is later expressed
    // relative to this motion. With level 0, start height 1 and sample height 1.2, the motion is
    // 0.2 and the pose keeps 1.0.
    if (clip.m_KeepOriginalPositionY)
        offset.y -= s.t.y;
    if (clip.m_KeepOriginalPositionXZ)
    {
        offset.x = -s.t.x;
        offset.z = -s.t.z;
    }
    x.t += offset;
    float4 r = RotationY(clip.m_OrientationOffsetY * kDegreesToRadians);
    // The conjugate cancels the start heading, so at the clip's start the motion faces exactly the
    // offset rotation.
    if (clip.m_KeepOriginalOrientation)
        r = QuatMul(r, QuatConj(s.q));
    x.q = QuatNormalize(QuatMul(r, x.q));
    // A component taken from the adjusted start is constant over the clip, so it adds nothing to
    // the root motion and remains in the pose.
    if (adjustedStart)
    {
        if (clip.m_LoopBlendOrientation)
            x.q = adjustedStart->q;
        if (clip.m_LoopBlendPositionY)
            x.t.y = adjustedStart->t.y;
        if (clip.m_LoopBlendPositionXZ)
        {
            x.t.x = adjustedStart->t.x;
            x.t.z = adjustedStart->t.z;
        }
    }
    return x;
}

struct Samples
{
    xform previous, current, start, stop;
};

void AdjustAll(const ClipConstant& clip, Samples& s)
{
    // Adjust measures the samples from the raw start, so it is copied before s.start is replaced
    // by its adjusted form.
    const xform S = s.start;
    const xform start = Adjust(clip, S, S, nullptr);
    const xform adjustedStart = Adjust(clip, S, S, &start);
    s.previous = Adjust(clip, S, s.previous, &adjustedStart);
    s.current = Adjust(clip, S, s.current, &adjustedStart);
    s.stop = Adjust(clip, S, s.stop, &adjustedStart);
    s.start = adjustedStart;
}

xform DeltaAcrossFrame(const ClipConstant& clip, const Samples& s, float uPrevious, float uCurrent, bool flags)
{
    xform dx;
    // In a looping clip a jump of more than half a cycle is read as a wrap. From 0.9 to 0.1 the
    // step is previous to stop, then start to current; from 0.1 to 0.9, played backwards, it is
    // previous to start, then stop to current. A plain difference would run back across the clip.
    if (clip.m_LoopTime && std::fabs(uCurrent - uPrevious) > 0.5f)
    {
        if (uCurrent < uPrevious)
            dx = XformMul(XformInvMul(s.previous, s.stop), XformInvMul(s.start, s.current));
        else
            dx = XformMul(XformInvMul(s.previous, s.start), XformInvMul(s.stop, s.current));
    }
    else
        dx = XformInvMul(s.previous, s.current);
    // EvaluateHumanClip passes false when motion curves drive the clip, as those samples skipped
    // AdjustAll and keep their full rotation.
    if (flags)
    {
        if (clip.m_LoopBlendPositionY)
            dx.t.y = 0.0f;
        if (clip.m_LoopBlendPositionXZ)
            dx.t.x = dx.t.z = 0.0f;
        if (clip.m_LoopBlendOrientation)
            dx.q = kQuatIdentity;
        dx.q = YTwist(dx.q);
    }
    return dx;
}

// The lowest of the body's height and its feet's, each foot given relative to the body.
float LowestOfBodyAndFeet(const xform& body, const xform& left, const xform& right)
{
    return std::min({body.t.y, XformMul(body, left).t.y, XformMul(body, right).t.y});
}

xform Weighted(const xform& x, float weight)
{
    xform out;
    WeightXform(out, x, float4(weight));
    return out;
}

// Reflects across the YZ plane: x changes sign in the translation, y and z in the rotation. A yaw
// of 90 degrees, (0, 0.707, 0, 0.707), becomes one of -90.
xform Mirror(const xform& x)
{
    return {float4{-x.t.x, x.t.y, x.t.z, x.t.w}, float4{x.q.x, -x.q.y, -x.q.z, x.q.w}, x.s};
}

xform MirrorTurned(const xform& x, const float4& turn)
{
    xform m = Mirror(x);
    m.q = QuatMul(m.q, turn);
    return m;
}
} // namespace

float ComputeClipTime(float n, float start, float stop, float cycleOffset, bool loop, bool reverse, float& position)
{
    // With looping, n = 1.25, offset 0.5 and a clip from 2 s to 4 s, shifted is 1.75, u is 0.75
    // and the time 3.5 s, or 2.5 s reversed. A looping clip at n = 1 with no offset is back at its
    // start. Without looping the offset has no effect and n holds at the ends.
    const float shifted = n + cycleOffset;
    const float f = shifted - std::trunc(shifted);
    float u = std::clamp(n, 0.0f, 1.0f);
    if (loop)
        u = f;
    if (reverse)
        u = 1.0f - u;
    position = u;
    return start + (stop - start) * u;
}

float ComputeClipTime(const ClipConstant& clip, const ClipMotionParams& params, float n, float& position)
{
    return ComputeClipTime(n, clip.m_StartTime, clip.m_StopTime, clip.m_CycleOffset + params.cycleOffset,
                           clip.m_LoopTime, params.reverse, position);
}

xform SampleMotionX(const ClipConstant& clip, ClipSampleCache& cache, float time)
{
    return SampleChannels(clip, cache, time, kChannelMotionFirst);
}
xform SampleRootX(const ClipConstant& clip, ClipSampleCache& cache, float time)
{
    return SampleChannels(clip, cache, time, kChannelRootFirst);
}
xform SampleGoalX(const ClipConstant& clip, ClipSampleCache& cache, float time, int goal)
{
    return SampleChannels(clip, cache, time, kChannelGoalFirst + 7 * goal);
}

// One mapped channel is enough. The range relies on the root channels starting right after the
// motion channels.
bool HasMotionCurves(const ClipConstant& clip)
{
    for (int c = kChannelMotionFirst; c < kChannelRootFirst; ++c)
        if (clip.m_IndexArray[c] >= 0)
            return true;
    return false;
}

xform XformMulInv(const xform& a, const xform& b)
{
    return XformMul(a, Inverse(b));
}

void EvaluateGenericRootMotion(const ClipConstant& clip, const ClipMotionParams& params, MotionRecord& motion,
                               ClipSampleCache& cache)
{
    motion.m_DX = XformIdentity();
    motion.m_MotionX = XformIdentity();
    // The first motion channel alone decides here. Without it the delta and motion stay identity,
    // while m_MotionStartX and m_MotionStopX keep their earlier values.
    if (clip.m_IndexArray[kChannelMotionFirst] < 0)
        return;
    float uPrevious, uCurrent;
    const float tPrevious = ComputeClipTime(clip, params, params.previousTime, uPrevious);
    const float tCurrent = ComputeClipTime(clip, params, params.currentTime, uCurrent);
    // Braced initializers run left to right, so previous is sampled before current and the cache
    // moves forward in forward playback.
    Samples s{SampleMotionX(clip, cache, tPrevious), SampleMotionX(clip, cache, tCurrent), clip.m_MotionStartX,
              clip.m_MotionStopX};
    AdjustAll(clip, s);
    motion.m_MotionX = s.current;
    motion.m_MotionStartX = s.start;
    motion.m_MotionStopX = s.stop;
    motion.m_DX = DeltaAcrossFrame(clip, s, uPrevious, uCurrent, true);
}

// Stores the feet relative to the body. EvaluateHumanClip overwrites them with their place in the
// motion frame, so this has to run again before the next evaluation, or they would be transformed
// twice.
void SamplePreviousHumanFrame(const ClipConstant& clip, const ClipMotionParams& params, MotionRecord& motion,
                              ClipSampleCache& cache)
{
    float u;
    const float t = ComputeClipTime(clip, params, params.previousTime, u);
    motion.m_PrevRootX = SampleRootX(clip, cache, t);
    motion.m_PrevLeftFootX = SampleGoalX(clip, cache, t, kLeftFootGoal);
    motion.m_PrevRightFootX = SampleGoalX(clip, cache, t, kRightFootGoal);
}

// values is indexed by curve number, not by channel. Goals receive translation and rotation and
// keep the scale they held.
void HumanPoseFromClipValues(const ClipConstant& clip, const float* values, HumanPose& pose)
{
    pose.m_RootX = ValuesX(clip, values, kChannelRootFirst);
    for (int g = 0; g < kGoalCount; ++g)
    {
        const xform x = ValuesX(clip, values, kChannelGoalFirst + 7 * g);
        pose.m_GoalArray[g].m_X.t = x.t;
        pose.m_GoalArray[g].m_X.q = x.q;
    }
    auto value = [&](int channel)
    {
        const std::int32_t curve = clip.m_IndexArray[channel];
        return curve < 0 ? 0.0f : values[curve];
    };
    for (int m = 0; m < kMuscleCount; ++m)
        pose.m_DoFArray[m] = value(kChannelMuscleFirst + m);
    for (int f = 0; f < kFingerValueCount; ++f)
    {
        pose.m_LeftHandPose.m_DoFArray[f] = value(kChannelLeftFingerFirst + f);
        pose.m_RightHandPose.m_DoFArray[f] = value(kChannelRightFingerFirst + f);
    }
}

void HumanPoseFromClipStartValues(const ClipConstant& clip, HumanPose& pose)
{
    // The start of each curve in place of its sampled value; curves past the deltas read 0.
    float starts[kMuscleClipChannelCount * 4];
    const std::uint32_t count = std::min<std::uint32_t>(clip.m_ValueArrayDeltaCount, kMuscleClipChannelCount * 4);
    for (std::uint32_t i = 0; i < count; ++i)
        starts[i] = clip.m_ValueArrayDelta[i].m_Start;
    // The view carries just the index array, the part HumanPoseFromClipValues reads. Curves at or
    // past count become -1, so unset entries of starts are not read.
    ClipConstant view;
    for (int c = 0; c < kMuscleClipChannelCount; ++c)
        view.m_IndexArray[c] =
            clip.m_IndexArray[c] >= 0 && static_cast<std::uint32_t>(clip.m_IndexArray[c]) < count ? clip.m_IndexArray[c]
                                                                                                 : -1;
    HumanPoseFromClipValues(view, starts, pose);
}

// Works in unmirrored clip space until the last step: build the pose, find the motion, blend the
// loop, move pose and feet into the motion frame, locate the target, then mirror the results.
void EvaluateHumanClip(const ClipConstant& clip, const ClipMotionParams& params, const float* values,
                       MotionRecord& motion, HumanPose& pose, ClipSampleCache& cache)
{
    float uCurrent, uPrevious;
    const float tCurrent = ComputeClipTime(clip, params, params.currentTime, uCurrent);
    ComputeClipTime(clip, params, params.previousTime, uPrevious);
    // A mirror asked for by the params and one stored in the clip cancel out.
    const bool mirror = params.mirror != clip.m_Mirror;
    // The delta carries the stop pose onto the start pose, stop ∘ delta = start, so stop is start
    // ∘ delta⁻¹.
    const xform stopBody = XformMulInv(clip.m_StartX, clip.m_DeltaPose.m_RootX);
    const HumanPose& delta = clip.m_DeltaPose;

    HumanPoseFromClipValues(clip, values, pose);
    const bool motionCurves = HasMotionCurves(clip);
    Samples s;
    // Without motion curves the body's own path serves as the motion: its full position, but of
    // its rotation the heading alone.
    auto bodyMotion = [](const xform& body) { return xform{body.t, YTwist(body.q), float4{1, 1, 1, 1}}; };
    if (motionCurves)
    {
        float u;
        s = {SampleMotionX(clip, cache, ComputeClipTime(clip, params, params.previousTime, u)),
             SampleMotionX(clip, cache, tCurrent), clip.m_MotionStartX, clip.m_MotionStopX};
    }
    else
    {
        s = {bodyMotion(motion.m_PrevRootX), bodyMotion(pose.m_RootX), bodyMotion(clip.m_StartX),
             bodyMotion(stopBody)};
        if (clip.m_HeightFromFeet)
        {
            // The lowest of the body and its two feet, the feet placed through the body.
            const xform stopLeft = XformMulInv(clip.m_LeftFootStartX, delta.m_GoalArray[kLeftFootGoal].m_X);
            const xform stopRight = XformMulInv(clip.m_RightFootStartX, delta.m_GoalArray[kRightFootGoal].m_X);
            s.current.t.y = LowestOfBodyAndFeet(pose.m_RootX, pose.m_GoalArray[kLeftFootGoal].m_X,
                                                pose.m_GoalArray[kRightFootGoal].m_X);
            s.previous.t.y = LowestOfBodyAndFeet(motion.m_PrevRootX, motion.m_PrevLeftFootX, motion.m_PrevRightFootX);
            s.start.t.y = LowestOfBodyAndFeet(clip.m_StartX, clip.m_LeftFootStartX, clip.m_RightFootStartX);
            s.stop.t.y = LowestOfBodyAndFeet(stopBody, stopLeft, stopRight);
        }
        AdjustAll(clip, s);
    }
    motion.m_DX = DeltaAcrossFrame(clip, s, uPrevious, uCurrent, !motionCurves);
    motion.m_MotionX = s.current;

    // Loop blend: the pose drifts towards the start pose over the cycle and
    // the frame it is expressed in with it, so the cycle's end meets its start.
    const bool loopBlend = clip.m_LoopTime && clip.m_LoopBlend;
    xform frame = s.current, previousFrame = s.previous, previousBody = motion.m_PrevRootX;
    const xform cycle = XformInvMul(s.start, s.stop);
    // At u = 1 the pose has the full delta added and equals the start pose, while frame is stop ∘
    // cycle⁻¹ = start. The pose relative to its frame is then what it was at u = 0, so the wrap
    // shows no jump. The previous frame is blended likewise, at uPrevious.
    if (loopBlend)
    {
        HumanPose scaled = delta;
        ScaleHumanPose(scaled, delta, uCurrent);
        AddHumanPose(pose, pose, scaled);
        frame = XformMulInv(s.current, Weighted(cycle, uCurrent));
        previousFrame = XformMulInv(s.previous, Weighted(cycle, uPrevious));
        previousBody = XformMul(motion.m_PrevRootX, Weighted(delta.m_RootX, uPrevious));
        motion.m_PrevLeftFootX =
            XformMul(motion.m_PrevLeftFootX, Weighted(delta.m_GoalArray[kLeftFootGoal].m_X, uPrevious));
        motion.m_PrevRightFootX =
            XformMul(motion.m_PrevRightFootX, Weighted(delta.m_GoalArray[kRightFootGoal].m_X, uPrevious));
    }

    // The pose and the previous feet relative to the motion frame.
    pose.m_RootX = XformInvMul(frame, pose.m_RootX);
    // Goals are relative to the body, so the body must be in the motion frame first for them to
    // land there too.
    for (HumanGoal& goal : pose.m_GoalArray)
        goal.m_X = XformMul(pose.m_RootX, goal.m_X);
    const xform previousFeetFrame = XformInvMul(previousFrame, previousBody);
    motion.m_PrevLeftFootX = XformMul(previousFeetFrame, motion.m_PrevLeftFootX);
    motion.m_PrevRightFootX = XformMul(previousFeetFrame, motion.m_PrevRightFootX);

    // Target.
    float uTarget;
    // Sampling here moves the shared cache to the target time; a later sample at an earlier time
    // restarts the key stream.
    const float tTarget = ComputeClipTime(clip, params, params.targetTime, uTarget);
    const int target = std::clamp(params.targetIndex, 0, 5);
    int sampledTarget = target;
    // The result is mirrored at the end, so the opposite side is sampled: a request for 2 reads 3.
    // target keeps the requested index for choosing the turn below.
    if (mirror && target >= 2)
        sampledTarget = target ^ 1; // left <-> right (2<->3, 4<->5)
    xform x;
    if (sampledTarget == 0)
    {
        if (motionCurves)
            x = SampleMotionX(clip, cache, tTarget);
        else
        {
            const xform body = SampleRootX(clip, cache, tTarget);
            // previous merely carries the body at the target time through the adjustments that
            // s.current received.
            Samples t{bodyMotion(body), {}, bodyMotion(clip.m_StartX), {}};
            if (clip.m_HeightFromFeet)
            {
                t.previous.t.y = LowestOfBodyAndFeet(body, SampleGoalX(clip, cache, tTarget, kLeftFootGoal),
                                                     SampleGoalX(clip, cache, tTarget, kRightFootGoal));
                t.start.t.y = LowestOfBodyAndFeet(clip.m_StartX, clip.m_LeftFootStartX, clip.m_RightFootStartX);
            }
            const xform S = t.start;
            const xform start = Adjust(clip, S, S, nullptr);
            x = Adjust(clip, S, t.previous, &start);
        }
    }
    xform reference = s.current;
    if (sampledTarget != 0)
    {
        x = SampleRootX(clip, cache, tTarget);
        // Reference and sample are both blended at uTarget, the position the sample was taken at,
        // not at uCurrent.
        if (loopBlend)
        {
            reference = XformMulInv(s.current, Weighted(cycle, uTarget));
            x = XformMul(x, Weighted(delta.m_RootX, uTarget));
        }
        if (sampledTarget >= 2)
        {
            xform goal = SampleGoalX(clip, cache, tTarget, sampledTarget - 2);
            if (loopBlend)
                goal = XformMul(goal, Weighted(delta.m_GoalArray[sampledTarget - 2].m_X, uTarget));
            x = XformMul(x, goal);
        }
    }
    motion.m_TargetX = XformInvMul(reference, x);

    if (!mirror)
        return;
    // Pose, delta, previous feet and target are mirrored; m_MotionX and m_PrevRootX keep their
    // unmirrored values.
    MirrorHumanPose(pose);
    motion.m_DX = Mirror(motion.m_DX);
    const float4 footTurn{0, 1, 0, 0};
    const xform left = motion.m_PrevLeftFootX;
    motion.m_PrevLeftFootX = MirrorTurned(motion.m_PrevRightFootX, footTurn);
    motion.m_PrevRightFootX = MirrorTurned(left, footTurn);
    // Targets 2 and 3 get the feet's half turn about Y, 4 and 5 a half turn about Z, applied in
    // the goal's own axes.
    if (target >= 2)
        motion.m_TargetX = MirrorTurned(motion.m_TargetX, target <= 3 ? footTurn : float4{0, 0, 1, 0});
    else
        motion.m_TargetX = Mirror(motion.m_TargetX);
}

} // namespace Orvex
