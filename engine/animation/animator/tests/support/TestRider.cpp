/*
 * Makes clips, controllers and an avatar in code, so that animator tests need no asset files. The
 * clip makers fill a dense sample table and say what each curve drives, through a generic binding
 * or through the muscle index array. NewRiderController then wires two such clips into an Idle and
 * Run state machine for each layer. The objects belong to the caller, and DestroyRiderController
 * frees a bundle of two clips and their controller.
 */
#include "engine/animation/animator/tests/support/TestRider.h"

#include "engine/animation/AnimationId.h"
#include "engine/animation/MuscleClipChannels.h"
#include "engine/animation/controller/AnimatorController.h"
#include "engine/animation/controller/Avatar.h"
#include "engine/animation/legacy/AnimationClip.h"
#include "engine/animation/runtime/ValueArrays.h"
#include "engine/animation/runtime/tests/support/TestController.h"
#include "engine/animation/tests/support/TestAvatar.h"
#include "engine/core/object/Object.h"

#include <cmath>
#include <memory>

namespace Orvex::animation_test
{
AnimationClip& NewMoveClip(const char* name, float from, float to)
{
    auto* clip = ProduceObject<AnimationClip>();
    clip->Reset();
    clip->SetName(name);
    clip->SetAnimationType(AnimationClip::kGeneric);
    GenericBinding binding;
    binding.path = ComputeAnimationId("Hips");
    // Attribute 1 on class 4 is a transform's position, which takes three curves; m_CurveCount
    // below has to agree with that.
    binding.attribute = 1;
    binding.classID = 4;
    clip->GetBindingConstant().genericBindings = {binding};
    auto muscle = std::make_unique<ClipMuscleConstant>();
    MuscleClipData& data = muscle->m_Clip;
    data.m_CurveCount = 3;
    data.m_FrameCount = 2;
    data.m_SampleRate = 1.0f;
    // Samples are stored frame by frame, x, y and z together: the first three floats are the pose
    // at 0 s, the last three the pose at 1 s. For the Run clip x goes from 0 to 2 while y stays 1
    // and z stays 0.
    data.m_SampleArray = {from, 1.0f, 0.0f, to, 1.0f, 0.0f};
    muscle->m_StopTime = 1.0f;
    muscle->m_LoopTime = true;
    clip->SetMuscleClip(std::move(muscle), 1);
    return *clip;
}

AnimatorController& NewRiderController(AnimationClip& idle, AnimationClip& run, std::uint32_t layerCount)
{
    auto* controller = ProduceObject<AnimatorController>();
    controller->Reset();
    ControllerData& data = controller->GetData();
    ControllerBuilder b(data.GetAllocator());
    // Each layer runs its own copy of the Idle -> Run machine.
    std::vector<LayerConstant*> layers;
    std::vector<StateMachineConstant*> machines;
    std::vector<StateConstant*> states;
    for (std::uint32_t l = 0; l < layerCount; ++l)
    {
        // The leading 1 in the transition is the position of Run in the list passed to b.Machine.
        // Run has no transitions, so a machine that has entered it stays there.
        StateConstant* idleState = b.State("Idle", b.Leaf(1), {{1, 0.0f, {{kConditionIf, "Run"}}}});
        StateConstant* runState = b.State("Run", b.Leaf(2), {});
        states.insert(states.end(), {idleState, runState});
        machines.push_back(b.Machine({idleState, runState}));
        layers.push_back(b.Layer(l));
    }
    ControllerConstant* constant = b.Controller(
        layers, machines,
        {ParameterDesc{"Speed", kValueFloat}, ParameterDesc{"Run", kValueBool}, ParameterDesc{"Jump", kValueTrigger}});
    // The states lie in pairs, Idle then Run, for each layer, so the remainder picks the clip:
    // with two layers, states 0 to 3 get clips 0, 1, 0, 1. This relies on the clip list below
    // holding idle first and run second.
    for (std::size_t i = 0; i < states.size(); ++i)
        states[i]->m_LeafInfoArray[0].m_IndexOffset = static_cast<std::uint32_t>(i % 2);
    data.SetConstant(constant);
    controller->GetClipList() = {PPtr<AnimationClip>(&idle), PPtr<AnimationClip>(&run)};
    controller->AwakeAfterLoad(kAwakeDefault);
    return *controller;
}

RiderController NewRiderController()
{
    AnimationClip& idle = NewMoveClip("Idle", 0.0f, 0.0f);
    AnimationClip& run = NewMoveClip("Run", 0.0f, 2.0f);
    return {&idle, &run, &NewRiderController(idle, run)};
}

AnimationClip& NewRunCycleClip(const char* name, float speed, float swing)
{
    // Frame 30 falls on exactly 30 / 30 = 1 s, the stop time. The leg sine has then made one full
    // turn and is back at 0, so the loop closes without a jump in the legs.
    constexpr int kFrames = 31;
    constexpr float kRate = 30.0f;
    constexpr int kLeftUpperLegFrontBack = 18;
    constexpr int kRightUpperLegFrontBack = 26;
    auto* clip = ProduceObject<AnimationClip>();
    clip->Reset();
    clip->SetName(name);
    clip->SetAnimationType(AnimationClip::kHumanoid);
    auto muscle = std::make_unique<ClipMuscleConstant>();
    MuscleClipData& data = muscle->m_Clip;
    // Curves: RootT.x, RootT.y, RootQ.w, the two upper-leg muscles.
    data.m_CurveCount = 5;
    data.m_FrameCount = kFrames;
    data.m_SampleRate = kRate;
    for (int f = 0; f < kFrames; ++f)
    {
        const float t = static_cast<float>(f) / kRate;
        const float leg = swing * std::sin(2.0f * 3.14159265f * t);
        data.m_SampleArray.insert(data.m_SampleArray.end(), {speed * t, 1.0f, 1.0f, leg, -leg});
    }
    // Each entry names the curve that feeds a channel, so these numbers must follow the order of
    // the values inserted above. Root channels run through three of translation and then the
    // quaternion, which puts its w at 3 + 3 = 6.
    muscle->m_IndexArray.data[kChannelRootFirst] = 0;
    muscle->m_IndexArray.data[kChannelRootFirst + 1] = 1;
    muscle->m_IndexArray.data[kChannelRootFirst + 6] = 2;
    muscle->m_IndexArray.data[kChannelMuscleFirst + kLeftUpperLegFrontBack] = 3;
    muscle->m_IndexArray.data[kChannelMuscleFirst + kRightUpperLegFrontBack] = 4;
    muscle->m_StartX.t = {0, 1, 0, 0};
    muscle->m_MotionStartX.t = {0, 1, 0, 0};
    // One second at the given speed covers that many metres, which matches the last sample of the
    // x curve; a speed of 2 ends at x = 2.
    muscle->m_MotionStopX.t = {speed, 1, 0, 0};
    muscle->m_StopTime = 1.0f;
    muscle->m_LoopTime = true;
    muscle->m_KeepOriginalPositionY = false;
    clip->SetMuscleClip(std::move(muscle), 1);
    return *clip;
}

Avatar& NewTestAvatarAsset(const char* name)
{
    auto* avatar = ProduceObject<Avatar>();
    avatar->Reset();
    avatar->SetName(name);
    BuildTestAvatar(avatar->GetData());
    return *avatar;
}

RiderController NewHumanoidRiderController()
{
    AnimationClip& idle = NewRunCycleClip("Idle", 0.0f, 0.0f);
    AnimationClip& run = NewRunCycleClip("Run", 2.0f, 0.6f);
    return {&idle, &run, &NewRiderController(idle, run)};
}

void DestroyRiderController(const RiderController& rider)
{
    // The controller goes before the clips that its list refers to. The struct is const, so the
    // caller's pointers are left as they were and must not be used again.
    DestroySingleObject(rider.controller);
    DestroySingleObject(rider.idle);
    DestroySingleObject(rider.run);
}

} // namespace Orvex::animation_test
