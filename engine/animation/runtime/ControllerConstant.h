/*
 * Each record pairs its fields with a Transfer template that names them to a visitor, so one
 * description serves reading, writing, completing, measuring and the type tree. Records refer to
 * each other by index: a layer picks a state machine and a motion set, a state maps that motion
 * set to a blend tree, and the tree's nodes lead to clips. IsControllerConstantConsistent checks
 * those links and should pass before anything follows them. The order of the calls in a Transfer
 * is part of the stored format, so moving one changes what is read and written.
 */
#pragma once

// The animator controller's constant: layers, state machines, states,
// transitions, conditions, blend trees and the parameters with their
// defaults. One blob record tree in the controller's chained allocator;
// fields in memory order, which is also the serialized order. Identifiers
// are CRC-32 values of their texts (AnimationId.h).

#include "engine/animation/HumanPose.h"
#include "engine/animation/OffsetPtr.h"
#include "engine/animation/RuntimeMemory.h"

#include <cstdint>

namespace Orvex
{
// Marks an absent index or identifier. It is above any usable array index, so it has to be tested
// before a range check.
constexpr std::uint32_t kNoIndex = 0xFFFFFFFFu;

// Describes one parameter without holding its value: m_Type chooses an array of a ValueArray and
// m_Index the slot in it.
struct ValueConstant
{
    std::uint32_t m_ID = 0;
    std::uint32_t m_TypeID = 0;
    // A fresh record has no type, so it passes the consistency check whatever its slot index is.
    std::uint32_t m_Type = 10; // kValueNone
    std::uint32_t m_Index = 0; // slot in the ValueArray array of its type

    static const char* GetTypeString() { return "ValueConstant"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Field(m_ID, "m_ID");
        v.Field(m_TypeID, "m_TypeID");
        v.Field(m_Type, "m_Type");
        v.Field(m_Index, "m_Index");
    }
};

// The count and the array go to the visitor in one call and have to be kept in step by whoever
// fills the record.
struct ValueArrayConstant
{
    std::uint32_t m_Count = 0;
    OffsetPtr<ValueConstant> m_ValueArray;

    static const char* GetTypeString() { return "ValueArrayConstant"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Array(m_Count, m_ValueArray, "m_ValueArray");
    }
};

struct SkeletonMaskElement
{
    std::uint32_t m_PathHash = 0;
    float m_Weight = 0.0f;

    static const char* GetTypeString() { return "SkeletonMaskElement"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Field(m_PathHash, "m_PathHash");
        v.Field(m_Weight, "m_Weight");
    }
};

struct SkeletonMask
{
    std::uint32_t m_Count = 0;
    OffsetPtr<SkeletonMaskElement> m_Data;

    static const char* GetTypeString() { return "SkeletonMask"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Array(m_Count, m_Data, "m_Data");
    }
};

// The numbers are stored in the layer records, so existing modes must keep their values.
enum LayerBlendingMode : std::int32_t
{
    kLayerOverride = 0,
    kLayerAdditive = 1,
};

// Several layers may name the same state machine. They then share its states and timing and differ
// in the motion set they play.
struct LayerConstant
{
    std::uint32_t m_StateMachineIndex = kNoIndex; // kNoIndex: the layer has no state machine
    // The layer with motion set 0 drives the state machine: it supplies the state requests and
    // counts with full weight. Layers with a higher index follow along.
    std::uint32_t m_StateMachineMotionSetIndex = 0;
    HumanPoseMask m_BodyMask;
    OffsetPtr<SkeletonMask> m_SkeletonMask;
    std::uint32_t m_Binding = 0;
    std::int32_t m_LayerBlendingMode = kLayerOverride;
    float m_DefaultWeight = 0.0f;
    bool m_IKPass = true;
    // Read for layers with a motion set above 0: when set, the layer's weight is passed to the
    // state machine as that motion set's weight, otherwise 0 is passed.
    bool m_SyncedLayerAffectsTiming = false;

    static const char* GetTypeString() { return "LayerConstant"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Field(m_StateMachineIndex, "m_StateMachineIndex");
        v.Field(m_StateMachineMotionSetIndex, "m_StateMachineMotionSetIndex");
        v.Field(m_BodyMask, "m_BodyMask");
        v.Pointer(m_SkeletonMask, "m_SkeletonMask");
        v.Field(m_Binding, "m_Binding");
        // The name goes to the visitors as it stands, cast included. Tidying it would change the
        // field name handed to the type tree.
        v.Field(m_LayerBlendingMode, "(int&)m_LayerBlendingMode");
        v.Field(m_DefaultWeight, "m_DefaultWeight");
        v.Field(m_IKPass, "m_IKPass");
        v.Field(m_SyncedLayerAffectsTiming, "m_SyncedLayerAffectsTiming");
        // Closes the run of bools, so that whatever follows the record starts aligned.
        v.Align();
    }
};

// Conditions store these numbers. They start at 1, so a zeroed field matches none of the modes.
enum ConditionMode : std::uint32_t
{
    kConditionIf = 1,
    kConditionIfNot = 2,
    kConditionGreater = 3,
    kConditionLess = 4,
    kConditionExitTime = 5,
    kConditionEquals = 6,
    kConditionNotEqual = 7,
};

struct ConditionConstant
{
    std::uint32_t m_ConditionMode = kConditionIf;
    std::uint32_t m_EventID = 0; // parameter identifier
    float m_EventThreshold = 0.0f;
    float m_ExitTime = 0.0f;

    static const char* GetTypeString() { return "ConditionConstant"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Field(m_ConditionMode, "m_ConditionMode");
        v.Field(m_EventID, "m_EventID");
        v.Field(m_EventThreshold, "m_EventThreshold");
        v.Field(m_ExitTime, "m_ExitTime");
    }
};

// Used by states and by the any-state list of a state machine. The conditions are reached through
// an array of pointers, so both the array and its entries can be null until checked.
struct TransitionConstant
{
    std::uint32_t m_ConditionCount = 0;
    OffsetPtr<OffsetPtr<ConditionConstant>> m_ConditionConstantArray;
    // Index into the states of the state machine that holds the transition, directly or through
    // one of its states.
    std::uint32_t m_DestinationState = 0;
    std::uint32_t m_ID = 0;
    std::uint32_t m_UserID = 0;
    float m_TransitionDuration = 0.0f;
    float m_TransitionOffset = 0.0f;
    bool m_Atomic = true;
    bool m_CanTransitionToSelf = false;

    static const char* GetTypeString() { return "TransitionConstant"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Array(m_ConditionCount, m_ConditionConstantArray, "m_ConditionConstantArray");
        v.Field(m_DestinationState, "m_DestinationState");
        v.Field(m_ID, "m_ID");
        v.Field(m_UserID, "m_UserID");
        v.Field(m_TransitionDuration, "m_TransitionDuration");
        v.Field(m_TransitionOffset, "m_TransitionOffset");
        v.Field(m_Atomic, "m_Atomic");
        v.Field(m_CanTransitionToSelf, "m_CanTransitionToSelf");
        v.Align();
    }
};

// Holds one threshold per child of the owning node, in child order. Its count must equal the
// node's own child count.
struct Blend1dDataConstant
{
    std::uint32_t m_ChildCount = 0;
    OffsetPtr<float> m_ChildThresholdArray;

    // The stored type name is the 2D one.
    static const char* GetTypeString() { return "Blend2dDataConstant"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Array(m_ChildCount, m_ChildThresholdArray, "m_ChildThresholdArray");
    }
};

// The entries number the children of one blend node from 0; they are not node indices of the tree.
// With 3 children the valid values are 0, 1 and 2.
struct MotionNeighborList
{
    std::uint32_t m_Count = 0;
    OffsetPtr<std::uint32_t> m_NeighborArray;

    static const char* GetTypeString() { return "MotionNeighborList"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Array(m_Count, m_NeighborArray, "m_NeighborArray");
    }
};

// A simple directional node needs only the positions. A freeform node with 3 children needs 3
// positions, 3 magnitudes, 3 neighbour lists and 9 entries in both pair arrays. Each array brings
// its own count, so the counts have to be made to agree when the record is built.
struct Blend2dDataConstant
{
    std::uint32_t m_ChildCount = 0;
    OffsetPtr<float2> m_ChildPositionArray;
    std::uint32_t m_ChildMagnitudeCount = 0;
    OffsetPtr<float> m_ChildMagnitudeArray;
    std::uint32_t m_ChildPairVectorCount = 0;
    OffsetPtr<float2> m_ChildPairVectorArray;
    std::uint32_t m_ChildPairAvgMagInvCount = 0;
    OffsetPtr<float> m_ChildPairAvgMagInvArray;
    std::uint32_t m_ChildNeighborListCount = 0;
    OffsetPtr<MotionNeighborList> m_ChildNeighborListArray;

    static const char* GetTypeString() { return "Blend2dDataConstant"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Array(m_ChildCount, m_ChildPositionArray, "m_ChildPositionArray");
        v.Array(m_ChildMagnitudeCount, m_ChildMagnitudeArray, "m_ChildMagnitudeArray");
        v.Array(m_ChildPairVectorCount, m_ChildPairVectorArray, "m_ChildPairVectorArray");
        v.Array(m_ChildPairAvgMagInvCount, m_ChildPairAvgMagInvArray, "m_ChildPairAvgMagInvArray");
        v.Array(m_ChildNeighborListCount, m_ChildNeighborListArray, "m_ChildNeighborListArray");
    }
};

// The consistency check treats any number above the last entry as unknown and 0 as the 1D case. A
// new type has to be added at the end, and that check extended with it.
enum BlendTreeType : std::uint32_t
{
    kBlendSimple1D = 0,
    kBlendSimpleDirectional2D = 1,
    kBlendFreeformDirectional2D = 2,
    kBlendFreeformCartesian2D = 3,
};

// Nodes of one tree lie in a flat array and refer to their children by index. m_BlendType decides
// which of the two data records is consulted, and a node with children needs that one with
// matching counts.
struct BlendTreeNodeConstant
{
    static constexpr int kVersion = 2;

    std::uint32_t m_BlendType = kBlendSimple1D;
    std::uint32_t m_BlendEventID = kNoIndex;
    std::uint32_t m_BlendEventYID = kNoIndex;
    std::uint32_t m_ChildCount = 0;
    // Indices into the node array of the same tree. A child must have a higher index than its
    // parent: node 1 may list 2 and 3, but not 0 or 1.
    OffsetPtr<std::uint32_t> m_ChildIndices;
    OffsetPtr<Blend1dDataConstant> m_Blend1dData;
    OffsetPtr<Blend2dDataConstant> m_Blend2dData;
    std::uint32_t m_ClipID = kNoIndex; // not kNoIndex for a leaf
    // Position in the clip list of the asset, tested against its length. It is separate from the
    // identifier, and kNoIndex is accepted for a node without a clip.
    std::uint32_t m_ClipIndex = kNoIndex;
    float m_Duration = 0.0f;
    float m_CycleOffset = 0.0f;
    bool m_Mirror = false;

    // Goes by the clip identifier alone; neither the child count nor the clip index is consulted.
    bool IsLeaf() const { return m_ClipID != kNoIndex; }

    static const char* GetTypeString() { return "BlendTreeNodeConstant"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Field(m_BlendType, "m_BlendType");
        v.Field(m_BlendEventID, "m_BlendEventID");
        v.Field(m_BlendEventYID, "m_BlendEventYID");
        v.Array(m_ChildCount, m_ChildIndices, "m_ChildIndices");
        v.Pointer(m_Blend1dData, "m_Blend1dData");
        v.Pointer(m_Blend2dData, "m_Blend2dData");
        v.Field(m_ClipID, "m_ClipID");
        v.Field(m_ClipIndex, "m_ClipIndex");
        v.Field(m_Duration, "m_Duration");
        v.Field(m_CycleOffset, "m_CycleOffset");
        v.Field(m_Mirror, "m_Mirror");
        v.Align();
    }
};

struct BlendTreeConstant
{
    std::uint32_t m_NodeCount = 0;
    OffsetPtr<OffsetPtr<BlendTreeNodeConstant>> m_NodeArray; // node 0 is the root

    static const char* GetTypeString() { return "BlendTreeConstant"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Array(m_NodeCount, m_NodeArray, "m_NodeArray");
    }
};

struct LeafInfoConstant
{
    std::uint32_t m_Count = 0;
    OffsetPtr<std::uint32_t> m_IDArray; // clip identifiers of the leaves
    std::uint32_t m_IndexOffset = 0;

    static const char* GetTypeString() { return "LeafInfoConstant"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Array(m_Count, m_IDArray, "m_IDArray");
        v.Field(m_IndexOffset, "m_IndexOffset");
    }
};

// A motion set reaches its blend tree in two steps: the index array is read at the motion set and
// the result picks the tree. With the indices {0, -1}, set 0 plays tree 0 and set 1 plays nothing.
struct StateConstant
{
    std::uint32_t m_TransitionCount = 0;
    OffsetPtr<OffsetPtr<TransitionConstant>> m_TransitionConstantArray;
    // Must be at least the state machine's motion set count, because layers index these arrays
    // without looking at the single state.
    std::uint32_t m_MotionSetCount = 0; // shared by the next two arrays
    OffsetPtr<std::int32_t> m_BlendTreeConstantIndexArray; // -1: no blend tree in that motion set
    OffsetPtr<LeafInfoConstant> m_LeafInfoArray;
    std::uint32_t m_BlendTreeCount = 0;
    OffsetPtr<OffsetPtr<BlendTreeConstant>> m_BlendTreeConstantArray;
    std::uint32_t m_NameID = 0;
    std::uint32_t m_PathID = 0;
    std::uint32_t m_TagID = 0;
    float m_Speed = 1.0f;
    float m_CycleOffset = 0.0f;
    bool m_IKOnFeet = true;
    bool m_Loop = false;
    bool m_Mirror = false;

    static const char* GetTypeString() { return "StateConstant"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Array(m_TransitionCount, m_TransitionConstantArray, "m_TransitionConstantArray");
        v.Array(m_MotionSetCount, m_BlendTreeConstantIndexArray, "m_BlendTreeConstantIndexArray");
        // Both arrays hang on m_MotionSetCount and need the same length. SharedArray marks the
        // second user of a count that the Array call for the indices has already handled, so it
        // comes after it.
        v.SharedArray(m_MotionSetCount, m_LeafInfoArray, "m_LeafInfoArray");
        v.Array(m_BlendTreeCount, m_BlendTreeConstantArray, "m_BlendTreeConstantArray");
        v.Field(m_NameID, "m_NameID");
        v.Field(m_PathID, "m_PathID");
        v.Field(m_TagID, "m_TagID");
        v.Field(m_Speed, "m_Speed");
        v.Field(m_CycleOffset, "m_CycleOffset");
        v.Field(m_IKOnFeet, "m_IKOnFeet");
        v.Field(m_Loop, "m_Loop");
        v.Field(m_Mirror, "m_Mirror");
        v.Align();
    }
};

// Owns its states and the transitions that are not tied to one of them. Transition destinations
// and the default state are positions in m_StateConstantArray, so removing or reordering states
// means renumbering them.
struct StateMachineConstant
{
    std::uint32_t m_StateCount = 0;
    OffsetPtr<OffsetPtr<StateConstant>> m_StateConstantArray;
    std::uint32_t m_AnyStateTransitionCount = 0;
    OffsetPtr<OffsetPtr<TransitionConstant>> m_AnyStateTransitionConstantArray;
    std::uint32_t m_DefaultState = 0;
    // May not exceed the number of layers, with 1 always permitted, and no state may have fewer
    // sets than this.
    std::uint32_t m_MotionSetCount = 1;

    static const char* GetTypeString() { return "StateMachineConstant"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Array(m_StateCount, m_StateConstantArray, "m_StateConstantArray");
        v.Array(m_AnyStateTransitionCount, m_AnyStateTransitionConstantArray, "m_AnyStateTransitionConstantArray");
        v.Field(m_DefaultState, "m_DefaultState");
        v.Field(m_MotionSetCount, "m_MotionSetCount");
    }
};

// Root of the record tree. The parameters are split in two: m_Values gives the type and slot of
// each, m_DefaultValues the storage those slots point into, so the two have to be changed
// together.
struct ControllerConstant
{
    std::uint32_t m_LayerCount = 0;
    OffsetPtr<OffsetPtr<LayerConstant>> m_LayerArray;
    std::uint32_t m_StateMachineCount = 0;
    OffsetPtr<OffsetPtr<StateMachineConstant>> m_StateMachineArray;
    OffsetPtr<ValueArrayConstant> m_Values;   // the parameters
    OffsetPtr<ValueArray> m_DefaultValues;    // their default values

    static const char* GetTypeString() { return "ControllerConstant"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Array(m_LayerCount, m_LayerArray, "m_LayerArray");
        v.Array(m_StateMachineCount, m_StateMachineArray, "m_StateMachineArray");
        v.Pointer(m_Values, "m_Values");
        v.Pointer(m_DefaultValues, "m_DefaultValues");
    }
};

// Every index the evaluation follows lies inside its array: layer state
// machines and motion sets, default states, transition destinations,
// blend-tree, child and clip indices (clipCount clips), 1D/2D child data sized for the
// children, parameter slots inside the default values. On failure, why
// receives a short description.
bool IsControllerConstantConsistent(const ControllerConstant& constant, std::uint32_t clipCount,
                                    const char** why = nullptr);

} // namespace Orvex
