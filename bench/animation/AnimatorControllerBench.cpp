// One frame of a humanoid animator: a 60-node humanoid, a controller of two
// layers (a base layer walking through a 1D blend tree of three clips, an
// override layer holding an arm pose at half weight), 20 generic float
// values. Reports microseconds per animator and frame: state machines,
// leaf sampling, layer blending, the avatar pass with feet IK, the IK pass
// and the skeleton output.

#include "engine/animation/runtime/ValueArrays.h"
#include "engine/animation/runtime/tests/support/TestAnimator.h"
#include "engine/animation/runtime/tests/support/TestController.h"
#include "engine/animation/tests/support/TestAvatar.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace Orvex;
using namespace Orvex::animation_test;

namespace
{
constexpr int kFloatValues = 20;

// A humanoid clip: body moving forward at speed, muscles swinging, and
// kFloatValues generic curves, 31 frames over one second.
TestClip MakeHumanClip(kinemora::memory::Allocator& allocator, float speed, float phase)
{
    const std::uint32_t muscles = kMuscleCount;
    const std::uint32_t curves = 3 + muscles + kFloatValues;
    std::vector<float> frames;
    for (int f = 0; f <= 30; ++f)
    {
        const float t = f / 30.0f;
        frames.push_back(speed * t);
        frames.push_back(1.0f);
        frames.push_back(1.0f);
        for (std::uint32_t m = 0; m < muscles; ++m)
            frames.push_back(0.3f * std::sin(6.2831853f * t + phase + 0.1f * m));
        for (int v = 0; v < kFloatValues; ++v)
            frames.push_back(v + t);
    }
    ClipConstant* clip = MakeDenseClip(allocator, curves, frames, 30.0f);
    clip->m_IndexArray[kChannelRootFirst] = 0;
    clip->m_IndexArray[kChannelRootFirst + 1] = 1;
    clip->m_IndexArray[kChannelRootFirst + 6] = 2;
    for (std::uint32_t m = 0; m < muscles; ++m)
        clip->m_IndexArray[kChannelMuscleFirst + m] = static_cast<std::int32_t>(3 + m);
    clip->m_LoopTime = true;
    TestClip entry{clip, {}};
    for (int v = 0; v < kFloatValues; ++v)
        entry.curves[kBoundFloat].push_back(static_cast<std::int16_t>(3 + muscles + v));
    return entry;
}

void BM_HumanoidAnimatorFrame(benchmark::State& state)
{
    AvatarData avatar;
    BuildTestAvatar(avatar);
    TestAnimator animator;
    ControllerBuilder b(animator.constants);
    StateConstant* walk = b.State("Locomotion", b.Tree1D("Speed", {0.0f, 1.0f, 2.0f}, {1, 2, 3}), {});
    StateConstant* arm = b.State("Wave", b.Leaf(4), {});
    LayerConstant* upper = b.Layer(1, 0.5f);
    upper->m_BodyMask = {0x0FFFF000u, 0};
    ControllerConstant* controller = b.Controller({b.Layer(0), upper}, {b.Machine({walk}), b.Machine({arm})},
                                                  {{"Speed", kValueFloat, 1.3f}});
    std::vector<TestClip> clips{MakeHumanClip(animator.constants, 0.0f, 0.0f),
                                MakeHumanClip(animator.constants, 1.5f, 0.5f),
                                MakeHumanClip(animator.constants, 4.0f, 1.0f),
                                MakeHumanClip(animator.constants, 0.0f, 2.0f)};
    animator.Build(controller, avatar.GetAsset(), std::vector<std::uint32_t>(kFloatValues, kValueFloat), clips);
    for (auto _ : state)
    {
        animator.Frame(1.0f / 60.0f);
        benchmark::DoNotOptimize(animator.output->skeletonPose->m_X.Get());
    }
    state.counters["us_per_animator"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HumanoidAnimatorFrame);
} // namespace
