// Human pose -> skeleton pose on a 60-node humanoid, the once-per-frame
// retargeting step; with and without the IK pass.

#include "engine/animation/HumanIK.h"
#include "engine/animation/HumanPoseToSkeleton.h"
#include "engine/animation/SkeletonPose.h"
#include "engine/animation/tests/support/TestAvatar.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace Orvex;

namespace
{
// Everything both benchmarks need, built once before the timed loop. The three skeleton poses come
// from the avatar's own allocator, so they must not be used after the Rig is gone.
struct Rig
{
    AvatarData avatar;
    Human* human;
    SkeletonPose* local;
    SkeletonPose* global;
    SkeletonPose* scratch;
    HumanPose pose, work;

    Rig()
    {
        human = animation_test::BuildTestAvatar(avatar)->m_Human.Get();
        local = CreateSkeletonPose(*human->m_Skeleton, avatar.GetAllocator());
        global = CreateSkeletonPose(*human->m_Skeleton, avatar.GetAllocator());
        scratch = CreateSkeletonPose(*human->m_Skeleton, avatar.GetAllocator());
        ConstructHumanPose(pose);
        ConstructHumanPose(work);
        // Gives the muscles a fixed spread of values between -0.4 and 0.4: muscle 0 gets 0, muscle
        // 1 gets 0.4 * sin(1.7), about 0.397. The pose is the same in every run, so timings can be
        // compared.
        for (int m = 0; m < kMuscleCount; ++m)
            pose.m_DoFArray[m] = 0.4f * std::sin(float(m) * 1.7f);
        for (int f = 0; f < kFingerValueCount; ++f)
            pose.m_LeftHandPose.m_DoFArray[f] = pose.m_RightHandPose.m_DoFArray[f] = 0.2f;
        pose.m_RootX.t = {0.0f, 1.0f, 0.0f, 0.0f};
    }
};

void HumanPoseToSkeleton60Bones(benchmark::State& state)
{
    Rig rig;
    for (auto _ : state)
    {
        HumanPoseToSkeletonPose(*rig.human, rig.pose, nullptr, xform(), rig.work, *rig.local, *rig.global);
        benchmark::DoNotOptimize(rig.local->m_X[1].t.x);
    }
    state.counters["bones"] = rig.human->m_Skeleton->m_Count;
}
BENCHMARK(HumanPoseToSkeleton60Bones)->Unit(benchmark::kMicrosecond);

void HumanPoseToSkeletonWithFootIK60Bones(benchmark::State& state)
{
    Rig rig;
    // Goal 0 goes to x = -0.1 and goal 1 to x = 0.1. The targets are set on the input pose, the
    // weights on the work pose, because the work pose is the one handed to the solver.
    for (int g = 0; g < 2; ++g)
    {
        rig.pose.m_GoalArray[g].m_X.t = {g == 0 ? -0.1f : 0.1f, 0.15f, 0.05f, 0.0f};
        // The retargeting leaves the work pose's weights alone.
        rig.work.m_GoalArray[g].m_WeightT = 1.0f;
    }
    for (auto _ : state)
    {
        HumanPoseToSkeletonPose(*rig.human, rig.pose, nullptr, xform(), rig.work, *rig.local, *rig.global);
        // The solver takes both local and global poses, so the globals are rebuilt from this
        // iteration's locals first. The extra time over the plain benchmark therefore covers this
        // conversion as well as the solve.
        LocalToGlobalPose(*rig.human->m_Skeleton, *rig.local, *rig.global);
        SolveHumanIK(*rig.human, rig.work, *rig.local, *rig.global, *rig.scratch);
        benchmark::DoNotOptimize(rig.local->m_X[1].t.x);
    }
}
BENCHMARK(HumanPoseToSkeletonWithFootIK60Bones)->Unit(benchmark::kMicrosecond);
} // namespace
