/*
 * Maps the muscle clip structures to their serialized form. The clip data sits in one flat
 * MuscleClipData, while the serialized form is nested, so small node structs hold references into
 * it and supply the extra levels as they are transferred. ClipMuscleConstant::Transfer is the
 * entry point and reaches the pose, hand, goal and clip data from there. Fixed-size arrays check
 * their count while reading and record a failure in a flag, which Overflowed gathers for the
 * caller to test after a read.
 */
#include "engine/animation/legacy/ClipMuscleConstant.h"

#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/BinaryWriteTransfer.h"
#include "engine/transfer/RemapPPtrTransfer.h"
#include "engine/transfer/TypeTreeTransfer.h"

namespace Orvex
{
namespace
{
// One level of the "OffsetPtr" node: the pointee inline as "data".
template <class T>
struct OffsetPtrNode
{
    // Refers to the caller's object, so reading through the node writes straight into it. The
    // wrapper adds a level of nesting but no value of its own.
    T& data;
    static const char* GetTypeString() { return "OffsetPtr"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(data, "data");
    }
};

// This node and the three after it each show one part of the same MuscleClipData under its own
// type name. They own nothing and live only during MuscleClipData::Transfer.
struct StreamedClipNode
{
    MuscleClipData& clip;
    static const char* GetTypeString() { return "StreamedClip"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(clip.streamedData, "data");
        transfer.Transfer(clip.streamedCurveCount, "curveCount");
    }
};

struct DenseClipNode
{
    MuscleClipData& clip;
    static const char* GetTypeString() { return "DenseClip"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The counts and timing go before the samples; this order is part of the layout and has to
        // be the same for reading and writing.
        transfer.Transfer(clip.m_FrameCount, "m_FrameCount");
        transfer.Transfer(clip.m_CurveCount, "m_CurveCount");
        transfer.Transfer(clip.m_SampleRate, "m_SampleRate");
        transfer.Transfer(clip.m_BeginTime, "m_BeginTime");
        transfer.Transfer(clip.m_SampleArray, "m_SampleArray");
    }
};

struct ConstantClipNode
{
    MuscleClipData& clip;
    static const char* GetTypeString() { return "ConstantClip"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(clip.constantData, "data");
    }
};

struct ValueArrayNode
{
    MuscleClipData& clip;
    static const char* GetTypeString() { return "ValueArrayConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(clip.m_ValueArray, "m_ValueArray");
    }
};
} // namespace

template <class T, int N>
template <class TransferFunction>
void MuscleStaticVector<T, N>::Transfer(TransferFunction& transfer)
{
    if constexpr (TransferFunction::kIsTypeTree)
    {
        // The shape of a vector: "Array" with "size" and "data".
        std::vector<T> shape(1);
        // A type tree describes structure rather than values, so a single default element is
        // enough to show the element type.
        transfer.TransferSTLStyleArray(shape);
    }
    else if constexpr (TransferFunction::kIsReading)
    {
        std::int32_t count = 0;
        transfer.TransferBasicData(count);
        // Checked before any element is stored, since data has room for just N. On failure the
        // elements stay unread and the stream stands right behind the count, so the fields read
        // after it are meaningless and the whole result has to be rejected through Overflowed.
        if (count < 0 || count > N)
        {
            overflowed = true;
            return;
        }
        // A smaller count is accepted: with N = 5 and a count of 3, elements 3 and 4 keep the
        // values they had.
        for (std::int32_t i = 0; i < count; ++i)
            transfer.Transfer(data[static_cast<std::size_t>(i)], "data");
    }
    else if constexpr (TransferFunction::kIsWriting)
    {
        // Writing puts out all N elements, however many were read, so an array read with fewer
        // comes back at full length.
        std::int32_t count = N;
        transfer.TransferBasicData(count);
        for (T& element : data)
            transfer.Transfer(element, "data");
    }
}

template <class TransferFunction>
void MuscleHumanGoal::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_X, "m_X");
    transfer.Transfer(m_WeightT, "m_WeightT");
    transfer.Transfer(m_WeightR, "m_WeightR");
}

template <class TransferFunction>
void MuscleHandPose::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_GrabX, "m_GrabX");
    transfer.Transfer(m_DoFArray, "m_DoFArray");
    transfer.Transfer(m_Override, "m_Override");
    transfer.Transfer(m_CloseOpen, "m_CloseOpen");
    transfer.Transfer(m_InOut, "m_InOut");
    transfer.Transfer(m_Grab, "m_Grab");
}

template <class TransferFunction>
void MuscleHumanPose::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_RootX, "m_RootX");
    transfer.Transfer(m_LookAtPosition, "m_LookAtPosition");
    transfer.Transfer(m_LookAtWeight, "m_LookAtWeight");
    transfer.Transfer(m_GoalArray, "m_GoalArray");
    transfer.Transfer(m_LeftHandPose, "m_LeftHandPose");
    transfer.Transfer(m_RightHandPose, "m_RightHandPose");
    transfer.Transfer(m_DoFArray, "m_DoFArray");
}

template <class TransferFunction>
void MuscleClipData::Transfer(TransferFunction& transfer)
{
    StreamedClipNode streamed{*this};
    DenseClipNode dense{*this};
    ConstantClipNode constant{*this};
    ValueArrayNode values{*this};
    // Two levels deep: m_Binding holds an OffsetPtr, whose "data" is the ValueArrayConstant with
    // the array inside. The inner node has to be declared first, as this one refers to it.
    OffsetPtrNode<ValueArrayNode> binding{values};
    transfer.Transfer(streamed, "m_StreamedClip");
    transfer.Transfer(dense, "m_DenseClip");
    transfer.Transfer(constant, "m_ConstantClip");
    transfer.Transfer(binding, "m_Binding");
}

template <class TransferFunction>
void ClipMuscleConstant::Transfer(TransferFunction& transfer)
{
    // Applies to the whole record, so it goes before the first field.
    transfer.SetVersion(2);
    transfer.Transfer(m_DeltaPose, "m_DeltaPose");
    transfer.Transfer(m_StartX, "m_StartX");
    transfer.Transfer(m_LeftFootStartX, "m_LeftFootStartX");
    transfer.Transfer(m_RightFootStartX, "m_RightFootStartX");
    transfer.Transfer(m_MotionStartX, "m_MotionStartX");
    transfer.Transfer(m_MotionStopX, "m_MotionStopX");
    transfer.Transfer(m_AverageSpeed, "m_AverageSpeed");
    // The clip data is a direct member here but sits behind an OffsetPtr level in the serialized
    // form.
    OffsetPtrNode<MuscleClipData> clip{m_Clip};
    transfer.Transfer(clip, "m_Clip");
    transfer.Transfer(m_StartTime, "m_StartTime");
    transfer.Transfer(m_StopTime, "m_StopTime");
    transfer.Transfer(m_OrientationOffsetY, "m_OrientationOffsetY");
    transfer.Transfer(m_Level, "m_Level");
    transfer.Transfer(m_CycleOffset, "m_CycleOffset");
    transfer.Transfer(m_AverageAngularSpeed, "m_AverageAngularSpeed");
    transfer.Transfer(m_IndexArray, "m_IndexArray");
    transfer.Transfer(m_ValueArrayDelta, "m_ValueArrayDelta");
    transfer.Transfer(m_Mirror, "m_Mirror");
    transfer.Transfer(m_LoopTime, "m_LoopTime");
    transfer.Transfer(m_LoopBlend, "m_LoopBlend");
    transfer.Transfer(m_LoopBlendOrientation, "m_LoopBlendOrientation");
    transfer.Transfer(m_LoopBlendPositionY, "m_LoopBlendPositionY");
    transfer.Transfer(m_LoopBlendPositionXZ, "m_LoopBlendPositionXZ");
    transfer.Transfer(m_KeepOriginalOrientation, "m_KeepOriginalOrientation");
    transfer.Transfer(m_KeepOriginalPositionY, "m_KeepOriginalPositionY");
    transfer.Transfer(m_KeepOriginalPositionXZ, "m_KeepOriginalPositionXZ");
    transfer.Transfer(m_HeightFromFeet, "m_HeightFromFeet");
    // Brings the stream back to an alignment boundary after the run of flags, so what follows the
    // record starts aligned. A new field has to go before this call.
    transfer.Align();
}

// Covers the index array, the goals and the three DoF arrays of the body and both hands. Another
// MuscleStaticVector added to these structures has to be listed here, or its failed read goes
// unnoticed.
bool ClipMuscleConstant::Overflowed() const
{
    return m_IndexArray.overflowed || m_DeltaPose.m_GoalArray.overflowed || m_DeltaPose.m_DoFArray.overflowed ||
           m_DeltaPose.m_LeftHandPose.m_DoFArray.overflowed || m_DeltaPose.m_RightHandPose.m_DoFArray.overflowed;
}

// The template bodies are visible only in this source file, so each transfer type used elsewhere
// needs its instantiation here, or linking fails. The nested Transfer methods are instantiated
// along with these.
template void ClipMuscleConstant::Transfer<BinaryReadTransfer>(BinaryReadTransfer&);
template void ClipMuscleConstant::Transfer<BinaryWriteTransfer>(BinaryWriteTransfer&);
template void ClipMuscleConstant::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void ClipMuscleConstant::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);

} // namespace Orvex
