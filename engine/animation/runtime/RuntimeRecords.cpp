/*
 * Builds and tears down the per-animator and per-controller records, with their nested arrays
 * sized from the avatar, the controller and the value layout. Optional parts such as motion
 * records and human poses are made when the avatar has a root-motion bone or a human skeleton, and
 * stay out otherwise. A create function returns null when its outer record cannot be allocated,
 * and the matching destroy function accepts that null. Destruction frees nested objects before the
 * arrays that point to them, and must be given the allocator used for creation.
 */
#include "engine/animation/runtime/RuntimeRecords.h"

#include "engine/animation/SkeletonPose.h"
#include "engine/animation/runtime/MotionRecordOps.h"
#include "engine/animation/runtime/ValueArrays.h"

#include <algorithm>

namespace Orvex
{
namespace
{
using kinemora::memory::Allocator;

void Free(Allocator& allocator, void* p)
{
    if (p)
        allocator.Deallocate(p);
}

// An index of -1 marks an avatar without a root-motion bone.
bool HasRootBone(const AvatarConstant& avatar)
{
    return avatar.m_RootMotionBoneIndex != -1;
}

MotionRecord* NewMotion(Allocator& allocator)
{
    MotionRecord* motion = allocator.Construct<MotionRecord>();
    if (motion)
        ResetMotionRecord(*motion);
    return motion;
}

HumanPose* NewPose(Allocator& allocator)
{
    HumanPose* pose = allocator.Construct<HumanPose>();
    if (pose)
        ConstructHumanPose(*pose);
    return pose;
}

// Gives each of count leaves its own value array and weight, plus a motion record when the avatar
// has a root bone or is human, and a pose when it is human. Code using the slots has to test
// motions and poses for null before indexing them.
LeafSlots* CreateLeafSlots(std::uint32_t count, bool rootBone, bool human, const ValueArrayConstant& values,
                           Allocator& allocator)
{
    LeafSlots* slots = allocator.Construct<LeafSlots>();
    if (!slots)
        return nullptr;
    slots->values = allocator.ConstructArray<ValueArray*>(count);
    slots->weights = allocator.ConstructArray<float>(count);
    if (rootBone || human)
        slots->motions = allocator.ConstructArray<MotionRecord*>(count);
    if (human)
        slots->poses = allocator.ConstructArray<HumanPose*>(count);
    // Without these two arrays the slots are unusable, but the record is still returned so that
    // its owner can free whatever was allocated. This path leaves count unset, which keeps
    // DestroyLeafSlots from walking a missing array.
    if (!slots->values || !slots->weights)
        return slots;
    for (std::uint32_t k = 0; k < count; ++k)
    {
        slots->values[k] = CreateValueArray(values, allocator);
        if (slots->motions)
            slots->motions[k] = NewMotion(allocator);
        if (slots->poses)
            slots->poses[k] = NewPose(allocator);
    }
    slots->count = count;
    return slots;
}

void DestroyLeafSlots(LeafSlots* slots, Allocator& allocator)
{
    if (!slots)
        return;
    for (std::uint32_t k = 0; k < slots->count; ++k)
    {
        DestroyValueArray(slots->values[k], allocator);
        if (slots->motions)
            Free(allocator, slots->motions[k]);
        if (slots->poses)
            Free(allocator, slots->poses[k]);
    }
    // The casts give the list a single element type; pointers of different types could not form
    // one initializer list.
    for (void* p : {static_cast<void*>(slots->values), static_cast<void*>(slots->motions),
                    static_cast<void*>(slots->poses), static_cast<void*>(slots->weights)})
        Free(allocator, p);
    allocator.Deallocate(slots);
}
} // namespace

// A human record alone is not enough: its skeleton must exist and hold at least one node. Memory,
// scratch and leaf slots use this test to decide on human poses, so they agree on which parts
// exist.
bool IsHumanAvatar(const AvatarConstant& avatar)
{
    const Human* human = avatar.m_Human.Get();
    return human && human->m_Skeleton.Get() && human->m_Skeleton->m_Count > 0;
}

AnimatorFrameInput* CreateAnimatorFrameInput(std::uint32_t layerCount, Allocator& allocator)
{
    AnimatorFrameInput* input = allocator.Construct<AnimatorFrameInput>();
    if (!input)
        return nullptr;
    input->requests = allocator.ConstructArray<GotoStateRequest>(layerCount);
    // The count follows the allocation, so a failed array reads as zero requests instead of a
    // length over a null pointer.
    input->requestCount = input->requests ? layerCount : 0;
    return input;
}

void DestroyAnimatorFrameInput(AnimatorFrameInput* input, Allocator& allocator)
{
    if (!input)
        return;
    Free(allocator, input->requests);
    allocator.Deallocate(input);
}

AnimatorRuntimeState* CreateAnimatorRuntimeState(Allocator& allocator)
{
    AnimatorRuntimeState* state = allocator.Construct<AnimatorRuntimeState>();
    if (state)
        state->m_PivotWeight = 0.5f;
    return state;
}

// Releases a single block and nothing it points to, so it suits records without nested
// allocations, such as the one from CreateAnimatorRuntimeState. Records with nested parts need
// their own destroy function.
void DestroyRecord(void* record, Allocator& allocator)
{
    Free(allocator, record);
}

AnimatorScratch* CreateAnimatorScratch(const AvatarConstant& avatar, Allocator& allocator)
{
    AnimatorScratch* scratch = allocator.Construct<AnimatorScratch>();
    if (!scratch)
        return nullptr;
    // Human takes precedence over the root bone: a human avatar gets no root-motion poses even if
    // it also has such a bone. The human poses are laid out on the human skeleton, although the
    // avatar skeleton is what gates them.
    if (IsHumanAvatar(avatar))
    {
        if (avatar.m_AvatarSkeleton.Get())
        {
            for (SkeletonPose*& pose : scratch->humanPoses)
                pose = CreateSkeletonPose(*avatar.m_Human->m_Skeleton, allocator);
            scratch->referencePose = NewPose(allocator);
        }
    }
    else if (HasRootBone(avatar) && avatar.m_RootMotionSkeleton.Get())
        for (SkeletonPose*& pose : scratch->rootMotionPoses)
            pose = CreateSkeletonPose(*avatar.m_RootMotionSkeleton, allocator);
    return scratch;
}

void DestroyAnimatorScratch(AnimatorScratch* scratch, Allocator& allocator)
{
    if (!scratch)
        return;
    // Creation walks the whole arrays, but the last indexes are written out here as 2 and 1, so
    // resizing either array means changing these loops too.
    for (int i = 2; i >= 0; --i)
        DestroySkeletonPose(scratch->humanPoses[i], allocator);
    for (int i = 1; i >= 0; --i)
        DestroySkeletonPose(scratch->rootMotionPoses[i], allocator);
    Free(allocator, scratch->referencePose);
    allocator.Deallocate(scratch);
}

AnimatorFrameOutput* CreateAnimatorFrameOutput(const AvatarConstant& avatar, bool hasTransformHierarchy,
                                               const ValueArrayConstant* values, Allocator& allocator)
{
    AnimatorFrameOutput* output = allocator.Construct<AnimatorFrameOutput>();
    if (!output)
        return nullptr;
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    // With a transform hierarchy present, a non-human avatar gets no skeleton pose; a human one
    // gets it either way, as long as the avatar skeleton has nodes.
    if ((!hasTransformHierarchy || avatar.m_Human.Get()) && skeleton && skeleton->m_Count > 0)
        output->skeletonPose = CreateSkeletonPose(*skeleton, allocator);
    if (HasRootBone(avatar) || avatar.m_Human.Get())
        output->motion = NewMotion(allocator);
    // The check is for the human record itself, which is looser than IsHumanAvatar: a human with
    // an empty skeleton still gets both poses here.
    if (avatar.m_Human.Get())
    {
        output->rootPose = NewPose(allocator);
        output->fullPose = NewPose(allocator);
    }
    // A null layout is allowed and leaves the output without a value array.
    if (values)
        output->values = CreateValueArray(*values, allocator);
    return output;
}

void DestroyAnimatorFrameOutput(AnimatorFrameOutput* output, Allocator& allocator)
{
    if (!output)
        return;
    DestroyValueArray(output->values, allocator);
    DestroySkeletonPose(output->skeletonPose, allocator);
    for (void* p : {static_cast<void*>(output->motion), static_cast<void*>(output->fullPose),
                    static_cast<void*>(output->rootPose)})
        Free(allocator, p);
    allocator.Deallocate(output);
}

// Two layouts are in play: the values argument shapes the per-layer blending buffers, while
// controller.m_Values shapes the controller's own parameters. The result holds state that starts
// from the controller's defaults: parameter values and layer weights.
ControllerMemory* CreateControllerMemory(const ControllerConstant& controller, const AvatarConstant& avatar,
                                         const ValueArrayConstant& values, Allocator& allocator)
{
    ControllerMemory* memory = allocator.Construct<ControllerMemory>();
    if (!memory)
        return nullptr;
    const std::uint32_t machines = controller.m_StateMachineCount, layers = controller.m_LayerCount;
    auto* machineMemory = allocator.ConstructArray<OffsetPtr<StateMachineMemory>>(machines);
    auto* blending = allocator.ConstructArray<BlendingState>(layers);
    float* weights = allocator.ConstructArray<float>(layers);
    // A null array counts as failure only when its count is nonzero, so a controller with no
    // machines or layers still succeeds. The three blocks are not yet attached to memory, so they
    // are freed by hand here, and the caller gets null rather than a partly built record.
    if ((machines && !machineMemory) || (layers && (!blending || !weights)))
    {
        for (void* p : {static_cast<void*>(machineMemory), static_cast<void*>(blending), static_cast<void*>(weights)})
            Free(allocator, p);
        allocator.Deallocate(memory);
        return nullptr;
    }
    memory->m_StateMachineMemory = machineMemory;
    memory->m_StateMachineCount = machines;
    memory->m_InteruptedTransitionsBlendingStateArray = blending;
    memory->m_LayerWeights = weights;
    memory->m_LayerCount = layers;
    ValueArray* parameters = nullptr;
    if (const ValueArrayConstant* constant = controller.m_Values.Get())
        parameters = CreateValueArray(*constant, allocator);
    // Parameters take the controller's defaults when it has them; otherwise they keep what
    // CreateValueArray put there.
    if (parameters && controller.m_DefaultValues.Get())
        CopyValueArray(*controller.m_DefaultValues, *parameters);
    memory->m_Values = parameters;
    const bool human = IsHumanAvatar(avatar);
    for (std::uint32_t l = 0; l < layers; ++l)
    {
        weights[l] = controller.m_LayerArray[l]->m_DefaultWeight;
        BlendingState& b = blending[l];
        b.m_DynamicValuesBlending = CreateValueArray(values, allocator);
        b.m_DynamicValuesBlendingMask = CreateValuePresenceMask(values, allocator);
        // The same condition decides the motion records of the leaf slots and of layerMotion, so a
        // blending state can hold the same parts as a leaf. Change them together.
        if (human || HasRootBone(avatar))
            b.m_MotionBlending = NewMotion(allocator);
        if (human)
            b.m_HumanPoseBlending = NewPose(allocator);
    }
    for (std::uint32_t s = 0; s < machines; ++s)
        machineMemory[s] = CreateStateMachineMemory(*controller.m_StateMachineArray[s], allocator);
    return memory;
}

void DestroyControllerMemory(ControllerMemory* memory, Allocator& allocator)
{
    if (!memory)
        return;
    // Nested objects are reached through the blending and machine arrays, so both loops must run
    // before those arrays are released below.
    for (std::uint32_t l = 0; l < memory->m_LayerCount; ++l)
    {
        BlendingState& b = memory->m_InteruptedTransitionsBlendingStateArray[l];
        DestroyValueArray(b.m_DynamicValuesBlending.Get(), allocator);
        DestroyValuePresenceMask(b.m_DynamicValuesBlendingMask.Get(), allocator);
        Free(allocator, b.m_MotionBlending.Get());
        Free(allocator, b.m_HumanPoseBlending.Get());
    }
    for (std::uint32_t s = 0; s < memory->m_StateMachineCount; ++s)
        DestroyStateMachineMemory(memory->m_StateMachineMemory[s].Get(), allocator);
    DestroyValueArray(memory->m_Values.Get(), allocator);
    Free(allocator, memory->m_LayerWeights.Get());
    Free(allocator, memory->m_InteruptedTransitionsBlendingStateArray.Get());
    Free(allocator, memory->m_StateMachineMemory.Get());
    allocator.Deallocate(memory);
}

// largest is the leaf capacity shared by the whole controller: it sizes the leaf slots and is
// handed to every machine's result and scratch. It must cover the machine with the most leaves,
// since the slots are one set rather than one per machine.
ControllerScratch* CreateControllerScratch(const ControllerConstant& controller, const AvatarConstant& avatar,
                                           std::uint32_t largest, const ValueArrayConstant& values,
                                           Allocator& allocator)
{
    ControllerScratch* scratch = allocator.Construct<ControllerScratch>();
    if (!scratch)
        return nullptr;
    const std::uint32_t machines = controller.m_StateMachineCount;
    scratch->machineScratch = allocator.ConstructArray<StateMachineScratch*>(machines);
    scratch->machineResults = allocator.ConstructArray<StateMachineResult*>(machines);
    std::uint32_t motionSets = 0;
    if (scratch->machineScratch && scratch->machineResults)
    {
        for (std::uint32_t s = 0; s < machines; ++s)
        {
            const StateMachineConstant& machine = *controller.m_StateMachineArray[s];
            scratch->machineResults[s] = CreateStateMachineResult(machine, largest, allocator);
            scratch->machineScratch[s] = CreateStateMachineScratch(machine, largest, allocator);
            // One weight buffer is sized for the largest machine, not for the sum: motion set
            // counts of 1, 3 and 2 give 3 entries. Its contents therefore cannot be kept for
            // several machines at once.
            motionSets = std::max(motionSets, machine.m_MotionSetCount);
        }
        // Written after both arrays are known to exist and are filled, so the destroy loop does
        // not index a missing one.
        scratch->machineCount = machines;
    }
    scratch->motionSetWeights = allocator.ConstructArray<float>(motionSets);
    const bool human = IsHumanAvatar(avatar), rootBone = HasRootBone(avatar);
    scratch->slots = CreateLeafSlots(largest, rootBone, human, values, allocator);
    scratch->layerValues = CreateValueArray(values, allocator);
    if (human || rootBone)
        scratch->layerMotion = NewMotion(allocator);
    if (human)
        scratch->layerPose = NewPose(allocator);
    scratch->clipStart = CreateValueArray(values, allocator);
    scratch->clipStop = CreateValueArray(values, allocator);
    // Room for a full set of leaves on every layer: a largest of 6 with 3 layers gives 18 entries.
    // The capacity drops to 0 if the array could not be allocated.
    const std::uint32_t played = largest * controller.m_LayerCount;
    scratch->played = allocator.ConstructArray<PlayedClip>(played);
    scratch->playedCapacity = scratch->played ? played : 0;
    scratch->sampledMask = CreateValuePresenceMask(values, allocator);
    scratch->layerMask = CreateValuePresenceMask(values, allocator);
    scratch->remainingMask = CreateValuePresenceMask(values, allocator);
    std::uint32_t bools = 0;
    if (const ValueArrayConstant* parameters = controller.m_Values.Get())
        for (std::uint32_t i = 0; i < parameters->m_Count; ++i)
        {
            const std::uint32_t type = parameters->m_ValueArray[i].m_Type;
            // Bools and triggers are counted together, so parameters of type float, bool, trigger
            // and bool give 3 bytes. An index into triggerConsumed has to count both types, not
            // triggers alone.
            bools += type == kValueBool || type == kValueTrigger ? 1 : 0;
        }
    scratch->triggerConsumed = allocator.ConstructArray<std::uint8_t>(bools);
    return scratch;
}

void DestroyControllerScratch(ControllerScratch* scratch, Allocator& allocator)
{
    if (!scratch)
        return;
    // Results and scratch belong to the machines and go first, because the arrays holding their
    // pointers are freed further down.
    for (std::uint32_t s = 0; s < scratch->machineCount; ++s)
    {
        DestroyStateMachineResult(scratch->machineResults[s], allocator);
        DestroyStateMachineScratch(scratch->machineScratch[s], allocator);
    }
    DestroyLeafSlots(scratch->slots, allocator);
    DestroyValueArray(scratch->layerValues, allocator);
    for (void* p : {static_cast<void*>(scratch->layerMotion), static_cast<void*>(scratch->layerPose),
                    static_cast<void*>(scratch->played), static_cast<void*>(scratch->motionSetWeights),
                    static_cast<void*>(scratch->machineScratch), static_cast<void*>(scratch->machineResults)})
        Free(allocator, p);
    DestroyValueArray(scratch->clipStart, allocator);
    DestroyValueArray(scratch->clipStop, allocator);
    DestroyValuePresenceMask(scratch->sampledMask, allocator);
    DestroyValuePresenceMask(scratch->layerMask, allocator);
    DestroyValuePresenceMask(scratch->remainingMask, allocator);
    Free(allocator, scratch->triggerConsumed);
    allocator.Deallocate(scratch);
}

} // namespace Orvex
