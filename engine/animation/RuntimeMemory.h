#pragma once

// The records an animator keeps from frame to frame, rooted in its
// AnimatorRuntimeState, and the flat copy of a whole tree into one block
// (the frame recorder's snapshot). The create and destroy operations and the
// evaluation that fills them live with the controller evaluation.

#include "engine/animation/BlobAllocator.h"
#include "engine/animation/HumanPose.h"
#include "engine/animation/OffsetPtr.h"
#include "engine/animation/Xform.h"

#include <cstdint>

namespace Orvex
{
// Six arrays, one per value type, each with its count; the layout of both
// records below.
template <class Bool, class Int, class Float, class Vector>
struct TypedValueArrays
{
    std::uint32_t m_BoolCount = 0;
    OffsetPtr<Bool> m_BoolValues;
    std::uint32_t m_IntCount = 0;
    OffsetPtr<Int> m_IntValues;
    std::uint32_t m_FloatCount = 0;
    OffsetPtr<Float> m_FloatValues;
    std::uint32_t m_PositionCount = 0;
    OffsetPtr<Vector> m_PositionValues;
    std::uint32_t m_QuaternionCount = 0;
    OffsetPtr<Vector> m_QuaternionValues;
    std::uint32_t m_ScaleCount = 0;
    OffsetPtr<Vector> m_ScaleValues;

    static const char* GetTypeString() { return "ValueArray"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Array(m_BoolCount, m_BoolValues, "m_BoolValues");
        v.Align(); // bytes
        v.Array(m_IntCount, m_IntValues, "m_IntValues");
        v.Array(m_FloatCount, m_FloatValues, "m_FloatValues");
        v.Array(m_PositionCount, m_PositionValues, "m_PositionValues");
        v.Array(m_QuaternionCount, m_QuaternionValues, "m_QuaternionValues");
        v.Array(m_ScaleCount, m_ScaleValues, "m_ScaleValues");
    }
};

// Typed values: parameters, animated properties and their defaults.
using ValueArray = TypedValueArrays<bool, std::int32_t, float, float4>;
// Which values of a ValueArray are present; every array is of bools.
using ValuePresenceMask = TypedValueArrays<bool, bool, bool, bool>;

// The root-motion result of an evaluation.
struct MotionRecord
{
    xform m_DX;
    xform m_MotionX;
    xform m_MotionStartX;
    xform m_MotionStopX;
    xform m_PrevRootX;
    xform m_PrevLeftFootX;
    xform m_PrevRightFootX;
    xform m_TargetX;
    float m_GravityWeight = 0.0f;

    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Field(m_DX, "m_DX");
        v.Field(m_MotionX, "m_MotionX");
        v.Field(m_MotionStartX, "m_MotionStartX");
        v.Field(m_MotionStopX, "m_MotionStopX");
        v.Field(m_PrevRootX, "m_PrevRootX");
        v.Field(m_PrevLeftFootX, "m_PrevLeftFootX");
        v.Field(m_PrevRightFootX, "m_PrevRightFootX");
        v.Field(m_TargetX, "m_TargetX");
        v.Field(m_GravityWeight, "m_GravityWeight");
    }
};

// The frozen blend of one layer's interrupted transition.
struct BlendingState
{
    OffsetPtr<ValueArray> m_DynamicValuesBlending;
    OffsetPtr<ValuePresenceMask> m_DynamicValuesBlendingMask;
    OffsetPtr<MotionRecord> m_MotionBlending;
    OffsetPtr<HumanPose> m_HumanPoseBlending;
    float m_BlendFactor = 0.0f;

    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Pointer(m_DynamicValuesBlending, "m_DynamicValuesBlending");
        v.Pointer(m_DynamicValuesBlendingMask, "m_DynamicValuesBlendingMask");
        v.Pointer(m_MotionBlending, "m_MotionBlending");
        v.Pointer(m_HumanPoseBlending, "m_HumanPoseBlending");
        v.Field(m_BlendFactor, "m_BlendFactor");
    }
};

struct StateMachineMemory
{
    std::uint32_t m_MotionSetCount = 0;
    OffsetPtr<float> m_MotionSetAutoWeightArray;
    std::uint32_t m_CurrentStateIndex = 0;
    std::uint32_t m_NextStateIndex = 0;
    std::uint32_t m_TransitionId = 0;
    float m_CurrentStatePreviousTime = 0.0f;
    float m_NextStatePreviousTime = 0.0f;
    float m_CurrentStateDuration = 0.0f;
    float m_NextStateDuration = 0.0f;
    float m_ExitStateDuration = 0.0f;
    float m_TransitionTime = 0.0f;
    float m_TransitionDuration = 0.0f;
    float m_TransitionOffset = 0.0f;
    bool m_InInterruptedTransition = false;
    bool m_InTransition = false;
    bool m_ActiveGotoState = false;

    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Array(m_MotionSetCount, m_MotionSetAutoWeightArray, "m_MotionSetAutoWeightArray");
        v.Field(m_CurrentStateIndex, "m_CurrentStateIndex");
        v.Field(m_NextStateIndex, "m_NextStateIndex");
        v.Field(m_TransitionId, "m_TransitionId");
        v.Field(m_CurrentStatePreviousTime, "m_CurrentStatePreviousTime");
        v.Field(m_NextStatePreviousTime, "m_NextStatePreviousTime");
        v.Field(m_CurrentStateDuration, "m_CurrentStateDuration");
        v.Field(m_NextStateDuration, "m_NextStateDuration");
        v.Field(m_ExitStateDuration, "m_ExitStateDuration");
        v.Field(m_TransitionTime, "m_TransitionTime");
        v.Field(m_TransitionDuration, "m_TransitionDuration");
        v.Field(m_TransitionOffset, "m_TransitionOffset");
        v.Field(m_InInterruptedTransition, "m_InInterruptedTransition");
        v.Field(m_InTransition, "m_InTransition");
        v.Field(m_ActiveGotoState, "m_ActiveGotoState");
    }
};

// The controller's persistent state; the two per-layer arrays share m_LayerCount.
struct ControllerMemory
{
    std::uint32_t m_StateMachineCount = 0;
    OffsetPtr<OffsetPtr<StateMachineMemory>> m_StateMachineMemory;
    std::uint32_t m_LayerCount = 0;
    OffsetPtr<BlendingState> m_InteruptedTransitionsBlendingStateArray;
    OffsetPtr<float> m_LayerWeights;
    OffsetPtr<ValueArray> m_Values;

    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Array(m_StateMachineCount, m_StateMachineMemory, "m_StateMachineMemory");
        v.Array(m_LayerCount, m_InteruptedTransitionsBlendingStateArray, "m_InteruptedTransitionsBlendingStateArray");
        v.SharedArray(m_LayerCount, m_LayerWeights, "m_LayerWeights");
        v.Pointer(m_Values, "m_Values");
    }
};

// One per animator: the root of its runtime records.
struct AnimatorRuntimeState
{
    OffsetPtr<ControllerMemory> m_ControllerMemory; // null while the animator has none
    xform m_AvatarX;
    xform m_LeftFootX;
    xform m_RightFootX;
    float4 m_Pivot;
    float m_PivotWeight = 0.0f;
    bool m_FirstEval = true;
    bool m_SkeletonPoseOutputReady = false;

    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Pointer(m_ControllerMemory, "m_ControllerMemory");
        v.Field(m_AvatarX, "m_AvatarX");
        v.Field(m_LeftFootX, "m_LeftFootX");
        v.Field(m_RightFootX, "m_RightFootX");
        v.Field(m_Pivot, "m_Pivot");
        v.Field(m_PivotWeight, "m_PivotWeight");
        v.Field(m_FirstEval, "m_FirstEval");
        v.Field(m_SkeletonPoseOutputReady, "m_SkeletonPoseOutputReady");
    }
};

// The whole tree as one 16-aligned block from allocator (null on failure);
// size receives its byte count. Releasing the block releases the copy.
AnimatorRuntimeState* FlattenAnimatorRuntimeState(AnimatorRuntimeState& state, kinemora::memory::Allocator& allocator,
                                                  std::size_t& size);

} // namespace Orvex
