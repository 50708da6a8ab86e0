/*
 * Loads and saves controller assets and keeps the animation set bindings compiled from their
 * clips. Transfer brings in the controller constant and then the clip list; AwakeAfterLoad turns
 * both into bindings through BuildSetBindingsForClips, which makes a ClipConstant for each usable
 * clip in the allocator it is given. The controller also registers as a user of its clips, so a
 * change to one of them leads to OnDidModifyMotion, which rebuilds the bindings and then passes
 * the news on to the controller's own users.
 */
#include "engine/animation/controller/AnimatorController.h"

#include "engine/animation/legacy/AnimationClip.h"
#include "engine/animation/legacy/ClipMuscleConstant.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ObjectDefines.h"
#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/BinaryWriteTransfer.h"
#include "engine/transfer/RemapPPtrTransfer.h"
#include "engine/transfer/TypeTreeTransfer.h"

#include <algorithm>
#include <type_traits>

namespace Orvex
{
ORVEX_TRANSFER_BASE_FIELDS_ONLY(RuntimeAnimatorController)
ORVEX_IMPLEMENT_ABSTRACT_CLASS(RuntimeAnimatorController)

RuntimeAnimatorController::~RuntimeAnimatorController()
{
    m_Users.Notify(kDidModifyAnimatorController);
    // An empty list runs just the removal half, so the clips listened to so far no longer hold
    // this object as a user.
    RegisterClipUsers({});
}

void RuntimeAnimatorController::RegisterClipUsers(const std::vector<PPtr<AnimationClip>>& clips)
{
    // Looks the clips up without loading them: one that is no longer in memory is passed over
    // instead of being brought back just to drop a user.
    for (const PPtr<AnimationClip>& clip : m_ListenedClips)
        if (Object* listened =
                CheckReferenceClass(InstanceIDToObjectNoLoad(clip.GetInstanceID()), AnimationClip::kClassID))
            static_cast<AnimationClip*>(listened)->RemoveUser(*this);
    m_ListenedClips.clear();
    // Remembers a clip only if it resolved and AddUser was called on it, so the next call undoes
    // exactly these registrations.
    for (const PPtr<AnimationClip>& clip : clips)
        if (AnimationClip* resolved = clip.Get())
        {
            resolved->AddUser(*this);
            m_ListenedClips.push_back(clip);
        }
}

template <class TransferFunction>
void AnimatorController::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kVersion);
    // RemapPPtrTransfer matches none of these branches, so it visits the base fields and the clip
    // references but not the constant.
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
        m_Data.TransferRead(transfer, kNoIndex); // clip indices are checked once the clip list is read
    else if constexpr (std::is_same_v<TransferFunction, BinaryWriteTransfer>)
        m_Data.TransferWrite(transfer);
    else if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
        m_Data.TransferTypeTree(transfer);
    transfer.Transfer(m_AnimationClips, "m_AnimationClips");
    transfer.Align();
    // Has to follow the clip list, whose size is the limit for the clip indices: with 3 clips
    // read, 3 is passed.
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
        m_Data.Validate(static_cast<std::uint32_t>(m_AnimationClips.size()));
}

ORVEX_IMPLEMENT_CLASS(AnimatorController)

AnimatorController::~AnimatorController()
{
    // The bindings live in the allocator of m_Data, so they are destroyed here, while that member
    // still exists; members go after the destructor body.
    DestroyAnimationSetBindings(m_SetBindings, m_Data.GetAllocator());
}

void AnimatorController::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // Without a constant there is nothing to bind, and bindings that already exist are kept
    // instead of being built a second time.
    if (m_Data.GetConstant() && !m_SetBindings)
        BuildSetBindings();
}

void AnimatorController::InitializeClass()
{
    RegisterMessageHandler<AnimatorController, &AnimatorController::OnDidModifyMotion>(kDidModifyMotion);
}

// Overwrites m_SetBindings without destroying the old set, so a caller must make sure the pointer
// is null first, as both callers do.
void AnimatorController::BuildSetBindings()
{
    RegisterClipUsers(m_AnimationClips);
    m_SetBindings = BuildSetBindingsForClips(m_Data.GetConstant(), m_AnimationClips, m_Data.GetAllocator());
}

void AnimatorController::OnDidModifyMotion()
{
    DestroyAnimationSetBindings(m_SetBindings, m_Data.GetAllocator());
    // The rebuild below is skipped when there is no constant; without this reset the destroyed set
    // would still be handed out, and destroyed again later.
    m_SetBindings = nullptr;
    if (m_Data.GetConstant())
        BuildSetBindings();
    // Sent after the rebuild, so a user that asks for the bindings in response gets the new set.
    GetUsers().Notify(kDidModifyAnimatorController);
}

// Gathers one source per clip, in clip order, and passes them on together with the constant. A
// clip that does not resolve, has no muscle record or yields no ClipConstant leaves its source at
// the default, so the later clips keep their indices.
AnimationSetBindings* BuildSetBindingsForClips(const ControllerConstant* constant,
                                               const std::vector<PPtr<AnimationClip>>& clips,
                                               kinemora::memory::Allocator& allocator)
{
    if (!constant)
        return nullptr;
    std::vector<ClipBindingSource> sources(clips.size());
    // Sized once before the loop, since the sources keep pointers to the inner vectors; growing
    // this one later would leave those pointers dangling.
    std::vector<std::vector<std::int32_t>> references(clips.size());
    for (std::size_t c = 0; c < clips.size(); ++c)
    {
        AnimationClip* clip = clips[c].Get();
        const ClipMuscleConstant* muscle = clip ? clip->GetMuscleClip() : nullptr;
        if (!muscle)
            continue;
        ClipConstant* clipConstant = CreateClipConstant(*clip, allocator);
        if (!clipConstant)
            continue;
        // The second field counts streamed and dense curves without the constant ones: 4 streamed
        // and 2 dense curves give 6. The constant values follow with their own count.
        sources[c] = {&clip->GetBindingConstant().genericBindings,
                      muscle->m_Clip.streamedCurveCount + muscle->m_Clip.m_CurveCount,
                      muscle->m_Clip.constantData.data(),
                      static_cast<std::uint32_t>(muscle->m_Clip.constantData.size()), clipConstant};
        for (const PPtr<Object>& object : clip->GetBindingConstant().pptrCurveMapping)
            references[c].push_back(object.GetInstanceID());
        sources[c].objectReferences = &references[c];
    }
    return BuildAnimationSetBindings(constant, sources, allocator);
}

namespace
{
// Copies a container into allocator memory, converting each element to T. When the allocation
// fails, count becomes 0, so the null array is never indexed here and the caller stores a matching
// size.
template <class T, class Source>
T* CopyArray(kinemora::memory::Allocator& allocator, const Source& source, std::uint32_t& count)
{
    count = static_cast<std::uint32_t>(source.size());
    T* elements = allocator.ConstructArray<T>(count);
    if (!elements)
        count = 0;
    for (std::uint32_t i = 0; i < count; ++i)
        elements[i] = static_cast<T>(source[i]);
    return elements;
}

float4 ToFloat4(const MuscleFloat4& v)
{
    return {v.x, v.y, v.z, v.w};
}

xform ToXform(const MuscleXform& x)
{
    return {ToFloat4(x.t), ToFloat4(x.q), ToFloat4(x.s)};
}
} // namespace

// Copies the curve arrays first and checks them, then fills in the poses, times and flags. Returns
// null without a muscle record, when the clip or constant cannot be allocated, or when the curves
// are inconsistent, so callers must test the result.
ClipConstant* CreateClipConstant(const AnimationClip& clip, kinemora::memory::Allocator& allocator)
{
    const ClipMuscleConstant* muscle = clip.GetMuscleClip();
    if (!muscle)
        return nullptr;
    Clip* curves = allocator.Construct<Clip>();
    ClipConstant* constant = allocator.Construct<ClipConstant>();
    if (!curves || !constant)
        return nullptr;
    const MuscleClipData& data = muscle->m_Clip;
    curves->m_StreamedClip.data = CopyArray<std::uint32_t>(allocator, data.streamedData, curves->m_StreamedClip.m_Size);
    curves->m_StreamedClip.curveCount = data.streamedCurveCount;
    DenseClip& dense = curves->m_DenseClip;
    dense.m_FrameCount = data.m_FrameCount;
    dense.m_CurveCount = data.m_CurveCount;
    dense.m_SampleRate = data.m_SampleRate;
    dense.m_BeginTime = data.m_BeginTime;
    // CopyArray also sets m_SampleCount, so the count always describes the array that was really
    // allocated.
    dense.m_SampleArray = CopyArray<float>(allocator, data.m_SampleArray, dense.m_SampleCount);
    curves->m_ConstantClip.data = CopyArray<float>(allocator, data.constantData, curves->m_ConstantClip.m_Count);
    // Damaged curve data plays nothing rather than reading outside its arrays.
    if (!IsClipConsistent(*curves))
        return nullptr;

    constant->m_Clip = curves;
    constant->m_DeltaPose.m_RootX = ToXform(muscle->m_DeltaPose.m_RootX);
    for (int m = 0; m < kMuscleCount; ++m)
        constant->m_DeltaPose.m_DoFArray[m] = muscle->m_DeltaPose.m_DoFArray.data[m];
    // The goals' and fingers' change over the cycle, for the loop blend.
    for (int g = 0; g < kGoalCount; ++g)
        constant->m_DeltaPose.m_GoalArray[g].m_X = ToXform(muscle->m_DeltaPose.m_GoalArray.data[g].m_X);
    for (int f = 0; f < kFingerValueCount; ++f)
    {
        constant->m_DeltaPose.m_LeftHandPose.m_DoFArray[f] = muscle->m_DeltaPose.m_LeftHandPose.m_DoFArray.data[f];
        constant->m_DeltaPose.m_RightHandPose.m_DoFArray[f] = muscle->m_DeltaPose.m_RightHandPose.m_DoFArray.data[f];
    }
    constant->m_StartX = ToXform(muscle->m_StartX);
    constant->m_LeftFootStartX = ToXform(muscle->m_LeftFootStartX);
    constant->m_RightFootStartX = ToXform(muscle->m_RightFootStartX);
    constant->m_MotionStartX = ToXform(muscle->m_MotionStartX);
    constant->m_MotionStopX = ToXform(muscle->m_MotionStopX);
    constant->m_StartTime = muscle->m_StartTime;
    constant->m_StopTime = muscle->m_StopTime;
    constant->m_OrientationOffsetY = muscle->m_OrientationOffsetY;
    constant->m_Level = muscle->m_Level;
    constant->m_CycleOffset = muscle->m_CycleOffset;
    const std::int32_t curveCount = static_cast<std::int32_t>(curves->GetCurveCount());
    for (int c = 0; c < kMuscleClipChannelCount; ++c)
    {
        // An index at or past the curve count becomes -1, so it cannot select a curve that is not
        // there: with 10 curves, 9 stays and 10 turns into -1.
        const std::int32_t index = muscle->m_IndexArray.data[c];
        constant->m_IndexArray[c] = index < curveCount ? index : -1;
    }
    ClipValueDelta* deltas = allocator.ConstructArray<ClipValueDelta>(
        static_cast<std::uint32_t>(muscle->m_ValueArrayDelta.size()));
    // The count follows the allocation: if that failed it is 0, and the copy loop does not run on
    // a null array.
    constant->m_ValueArrayDeltaCount = deltas ? static_cast<std::uint32_t>(muscle->m_ValueArrayDelta.size()) : 0;
    for (std::uint32_t i = 0; i < constant->m_ValueArrayDeltaCount; ++i)
        deltas[i] = {muscle->m_ValueArrayDelta[i].m_Start, muscle->m_ValueArrayDelta[i].m_Stop};
    constant->m_ValueArrayDelta = deltas;
    constant->m_Mirror = muscle->m_Mirror;
    constant->m_LoopTime = muscle->m_LoopTime;
    constant->m_LoopBlend = muscle->m_LoopBlend;
    constant->m_LoopBlendOrientation = muscle->m_LoopBlendOrientation;
    constant->m_LoopBlendPositionY = muscle->m_LoopBlendPositionY;
    constant->m_LoopBlendPositionXZ = muscle->m_LoopBlendPositionXZ;
    constant->m_KeepOriginalOrientation = muscle->m_KeepOriginalOrientation;
    constant->m_KeepOriginalPositionY = muscle->m_KeepOriginalPositionY;
    constant->m_KeepOriginalPositionXZ = muscle->m_KeepOriginalPositionXZ;
    constant->m_HeightFromFeet = muscle->m_HeightFromFeet;
    return constant;
}

} // namespace Orvex
