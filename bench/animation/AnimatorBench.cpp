// 50 Animator components, each on a 60-bone hierarchy whose clip turns and
// moves every bone (dense curves, 31 frames), played by a one-state
// controller. Reports milliseconds per frame for all of them: state
// machines, clip sampling, blending and writing the bone transforms.
// The humanoid case puts the same number on the 60-bone test humanoid
// running a muscle clip: retargeting, feet IK and root motion as well.

#include "engine/animation/AnimationId.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/AnimatorModule.h"
#include "engine/animation/animator/tests/support/TestRider.h"
#include "engine/animation/controller/AnimatorController.h"
#include "engine/animation/controller/AnimatorControllerModule.h"
#include "engine/animation/controller/Avatar.h"
#include "engine/animation/legacy/AnimationClip.h"
#include "engine/animation/legacy/LegacyAnimationModule.h"
#include "engine/animation/runtime/tests/support/TestController.h"
#include "engine/animation/tests/support/TestAvatar.h"
#include "engine/base/JobScheduler.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "tests/support/engine/TestGameObjects.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Orvex;

namespace
{
// Both benchmarks follow one path: start the object model once, build the shared assets and one
// hierarchy per animator, hand the animators to the common timed loop, then destroy everything
// they made. Only that loop is measured. The generic case writes its clip and controller by hand
// here, while the humanoid case takes its avatar, clip and controller from the test support.
constexpr int kAnimators = 50;
constexpr int kBones = 60;
constexpr int kFrames = 31;

// Bindings and samples must list the bones in the same order: each bone's two bindings stand for
// seven consecutive floats, three for its position and four for its rotation. That gives 60 * 7 =
// 420 curves a frame and 13020 floats over 31 frames.
AnimationClip& NewBoneClip()
{
    auto* clip = ProduceObject<AnimationClip>();
    clip->Reset();
    clip->SetName("Run");
    clip->SetAnimationType(AnimationClip::kGeneric);
    std::vector<GenericBinding>& bindings = clip->GetBindingConstant().genericBindings;
    for (int b = 0; b < kBones; ++b)
        for (std::uint32_t attribute : {1u, 2u})
        {
            GenericBinding binding;
            // The hashed path is the bare bone name because BM_AnimatorsFrame hangs all bones
            // directly under the root; names or nesting changed there must change here too.
            binding.path = ComputeAnimationId(("b" + std::to_string(b)).c_str());
            binding.attribute = attribute;
            binding.classID = 4;
            bindings.push_back(binding);
        }
    auto muscle = std::make_unique<ClipMuscleConstant>();
    MuscleClipData& data = muscle->m_Clip;
    data.m_CurveCount = kBones * 7;
    data.m_FrameCount = kFrames;
    // 31 samples enclose 30 intervals, so at 30 samples a second the last one falls at 1.0 s, the
    // stop time set below.
    data.m_SampleRate = kFrames - 1;
    for (int f = 0; f < kFrames; ++f)
        for (int b = 0; b < kBones; ++b)
        {
            // The sine makes one full turn over the clip, so frame 30 repeats frame 0 and the loop
            // has no jump. The 0.1 * b phase keeps the bones apart: at frame 0 bone 0 has angle 0,
            // bone 10 about 0.42.
            const float angle = 0.5f * std::sin(6.2831853f * f / (kFrames - 1) + 0.1f * b);
            data.m_SampleArray.insert(data.m_SampleArray.end(),
                                      {0.1f * b, angle, 0.0f, 0.0f, std::sin(angle / 2), 0.0f, std::cos(angle / 2)});
        }
    muscle->m_StopTime = 1.0f;
    muscle->m_LoopTime = true;
    clip->SetMuscleClip(std::move(muscle), 1);
    return *clip;
}

// The builder allocates from the controller data's own allocator, and the controller is awakened
// only after its constant and clip list are filled in.
AnimatorController& NewController(AnimationClip& clip)
{
    auto* controller = ProduceObject<AnimatorController>();
    controller->Reset();
    ControllerData& data = controller->GetData();
    animation_test::ControllerBuilder b(data.GetAllocator());
    data.SetConstant(b.Controller({b.Layer(0)}, {b.Machine({b.State("Run", b.Leaf(1), {})})}, {}));
    controller->GetClipList() = {PPtr<AnimationClip>(&clip)};
    controller->AwakeAfterLoad(kAwakeDefault);
    return *controller;
}

void StartOnce()
{
    // The library may call a benchmark function several times while it settles the iteration
    // count, and both benchmarks come through here; the static's initializer still runs just once.
    static const bool started = []
    {
        StartObjectModel({&RegisterCoreClassCallbacks, &RegisterLegacyAnimationClasses,
                          &RegisterAnimatorControllerClasses, &RegisterAnimatorClasses});
        // As in the player: the steps spread the animators over the workers.
        CreateJobScheduler();
        return true;
    }();
    (void)started;
}

// One iteration is a whole frame: two passes over the same animators with the two flags swapped.
// The time covers all 50, so a reading of 1 ms means 20 us per animator.
void RunFrames(benchmark::State& state, std::vector<Animator*>& animators)
{
    for (auto _ : state)
    {
        Animator::UpdateAnimators(animators.data(), animators.size(), 1.0f / 60.0f, true, false, 1.0f / 60.0f);
        Animator::UpdateAnimators(animators.data(), animators.size(), 1.0f / 60.0f, false, true, 1.0f / 60.0f);
    }
    state.counters["animators"] = kAnimators;
    state.counters["bones"] = kBones;
}

void BM_AnimatorsFrame(benchmark::State& state)
{
    StartOnce();
    AnimationClip& clip = NewBoneClip();
    AnimatorController& controller = NewController(clip);
    std::vector<GameObject*> roots;
    std::vector<Animator*> animators;
    for (int i = 0; i < kAnimators; ++i)
    {
        GameObject& root = engine_test::NewGameObject("rider");
        for (int b = 0; b < kBones; ++b)
            engine_test::NewGameObject(("b" + std::to_string(b)).c_str(), root.QueryTransform());
        Animator& animator = engine_test::AddNew<Animator>(root);
        animator.SetController(&controller);
        roots.push_back(&root);
        animators.push_back(&animator);
    }
    RunFrames(state, animators);
    // The animators refer to the one controller and clip they share, so their hierarchies go
    // first.
    for (GameObject* root : roots)
        engine_test::DestroyHierarchy(*root);
    DestroySingleObject(&controller);
    DestroySingleObject(&clip);
}
BENCHMARK(BM_AnimatorsFrame)->Unit(benchmark::kMillisecond);

void BM_HumanoidAnimatorsFrame(benchmark::State& state)
{
    StartOnce();
    Avatar& avatar = animation_test::NewTestAvatarAsset();
    const animation_test::RiderController rider = animation_test::NewHumanoidRiderController();
    const std::vector<animation_test::TestAvatarNode> nodes = animation_test::TestAvatarNodes();
    std::vector<GameObject*> roots;
    std::vector<Animator*> animators;
    for (int i = 0; i < kAnimators; ++i)
    {
        GameObject& root = engine_test::NewGameObject("rider");
        std::vector<Transform*> bones{root.QueryTransform()};
        // Node 0 is the root object itself, so the loop starts at 1. bones[n] holds node n, which
        // needs every parent listed before its children.
        for (std::size_t n = 1; n < nodes.size(); ++n)
        {
            Transform& bone =
                *engine_test::NewGameObject(nodes[n].name.c_str(), bones[nodes[n].parent]).QueryTransform();
            bone.SetLocalPosition(Vector3f(nodes[n].rest.t.x, nodes[n].rest.t.y, nodes[n].rest.t.z));
            bones.push_back(&bone);
        }
        Animator& animator = engine_test::AddNew<Animator>(root);
        animator.SetAvatar(&avatar);
        animator.SetController(rider.controller);
        // Set after the controller, whose parameter this hash names.
        animator.SetBool(Animator::StringToHash("Run"), true);
        roots.push_back(&root);
        animators.push_back(&animator);
    }
    RunFrames(state, animators);
    for (GameObject* root : roots)
        engine_test::DestroyHierarchy(*root);
    animation_test::DestroyRiderController(rider);
    DestroySingleObject(&avatar);
}
BENCHMARK(BM_HumanoidAnimatorsFrame)->Unit(benchmark::kMillisecond);
} // namespace
