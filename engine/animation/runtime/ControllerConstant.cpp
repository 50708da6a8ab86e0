/*
 * Walks a controller constant from its layers down to the blend tree nodes and stops at the first
 * count, pointer or index that does not fit. IsControllerConstantConsistent is the entry, and the
 * helper functions follow the nesting of the records: state machine, state, transition, blend
 * tree, node. One Check object carries the reason back up while the bool results end the walk.
 * Pointers are tested before the records behind them are read, so the order of the tests matters.
 */
#include "engine/animation/runtime/ControllerConstant.h"

#include "engine/animation/runtime/ValueArrays.h"

namespace Orvex
{
namespace
{
// Holds the reason of a failure. The text pointer is stored and not copied, so a reason has to
// outlive the check, as a string literal does.
struct Check
{
    const char* why = nullptr;
    // Returns false so that a caller can record the reason and fail in one statement.
    bool Fail(const char* reason)
    {
        why = reason;
        return false;
    }
};

// A count of zero passes even with a null array; otherwise the outer array and the record behind
// each entry must exist. Callers dereference the entries afterwards without testing them again.
template <class T>
bool AllPresent(std::uint32_t count, const OffsetPtr<OffsetPtr<T>>& array)
{
    if (count == 0)
        return true;
    if (array.IsNull())
        return false;
    for (std::uint32_t i = 0; i < count; ++i)
        if (array[i].IsNull())
            return false;
    return true;
}

// The parameters are optional, so a null record passes. Without default values the capacities come
// from a default-constructed ValueArray.
bool CheckValues(const ValueArrayConstant* values, const ValueArray* defaults, Check& check)
{
    if (!values)
        return true;
    if (values->m_Count && values->m_ValueArray.IsNull())
        return check.Fail("parameter array missing");
    ValueArray empty;
    const ValueArray& slots = defaults ? *defaults : empty;
    for (std::uint32_t i = 0; i < values->m_Count; ++i)
    {
        const ValueConstant& value = values->m_ValueArray[i];
        const std::uint32_t capacity = ValueSlotCount(slots, value.m_Type);
        // A kValueNone parameter owns no slot, so its index is ignored. For other types the index
        // must be below the slot count: with 3 slots, 2 passes and 3 fails.
        if (value.m_Type != kValueNone && value.m_Index >= capacity)
            return check.Fail("parameter slot outside the default values");
    }
    return true;
}

// Serves both the transitions of a state and the any-state ones, since both index the states of
// the machine they belong to.
bool CheckTransition(const TransitionConstant& transition, std::uint32_t stateCount, Check& check)
{
    if (!AllPresent(transition.m_ConditionCount, transition.m_ConditionConstantArray))
        return check.Fail("condition missing");
    if (transition.m_DestinationState >= stateCount)
        return check.Fail("transition destination outside the states");
    return true;
}

bool CheckBlendNode(const BlendTreeNodeConstant& node, std::uint32_t index, std::uint32_t nodeCount,
                    std::uint32_t clipCount, Check& check)
{
    const std::uint32_t n = node.m_ChildCount;
    if (n && node.m_ChildIndices.IsNull())
        return check.Fail("blend tree children missing");
    // Children follow their parent, so the tree has no cycles.
    for (std::uint32_t c = 0; c < n; ++c)
        if (node.m_ChildIndices[c] <= index || node.m_ChildIndices[c] >= nodeCount)
            return check.Fail("blend tree child index outside the nodes");
    // kNoIndex means no clip. As the largest 32-bit value it would fail a plain range test, hence
    // the separate comparison.
    if (node.m_ClipIndex != kNoIndex && node.m_ClipIndex >= clipCount)
        return check.Fail("blend tree clip index outside the clips");
    // A node without children blends nothing, so its type and blend data are not looked at.
    if (n == 0)
        return true;
    if (node.m_BlendType == kBlendSimple1D)
    {
        const Blend1dDataConstant* data = node.m_Blend1dData.Get();
        if (!data || data->m_ChildCount != n)
            return check.Fail("blend tree thresholds do not match the children");
        return true;
    }
    // The 1D type has returned above, so the type must now be one of the three 2D ones.
    if (node.m_BlendType > kBlendFreeformCartesian2D)
        return check.Fail("unknown blend type");
    const Blend2dDataConstant* data = node.m_Blend2dData.Get();
    if (!data || data->m_ChildCount != n)
        return check.Fail("blend tree positions do not match the children");
    // This type is asked for positions only; the tables below belong to the freeform types.
    if (node.m_BlendType == kBlendSimpleDirectional2D)
        return true;
    // The pair tables hold n * n entries, 9 for 3 children. The product is taken in 64 bits
    // because 65536 children would give 0 in 32 bits and match an empty table.
    const std::uint64_t pairs = std::uint64_t(n) * n;
    if (data->m_ChildMagnitudeCount != n || data->m_ChildPairVectorCount != pairs ||
        data->m_ChildPairAvgMagInvCount != pairs || data->m_ChildNeighborListCount != n)
        return check.Fail("freeform blend data does not match the children");
    for (std::uint32_t c = 0; c < n; ++c)
    {
        const MotionNeighborList& list = data->m_ChildNeighborListArray[c];
        for (std::uint32_t k = 0; k < list.m_Count; ++k)
            if (list.m_NeighborArray[k] >= n)
                return check.Fail("blend tree neighbour outside the children");
    }
    return true;
}

bool CheckBlendTree(const BlendTreeConstant& tree, std::uint32_t clipCount, Check& check)
{
    if (!AllPresent(tree.m_NodeCount, tree.m_NodeArray))
        return check.Fail("blend tree node missing");
    for (std::uint32_t i = 0; i < tree.m_NodeCount; ++i)
        if (!CheckBlendNode(*tree.m_NodeArray[i], i, tree.m_NodeCount, clipCount, check))
            return false;
    return true;
}

bool CheckState(const StateConstant& state, std::uint32_t stateCount, std::uint32_t motionSetCount,
                std::uint32_t clipCount, Check& check)
{
    if (!AllPresent(state.m_TransitionCount, state.m_TransitionConstantArray) ||
        !AllPresent(state.m_BlendTreeCount, state.m_BlendTreeConstantArray))
        return check.Fail("state record missing");
    for (std::uint32_t t = 0; t < state.m_TransitionCount; ++t)
        if (!CheckTransition(*state.m_TransitionConstantArray[t], stateCount, check))
            return false;
    // A layer's motion set index is tested against its state machine only. Requiring at least as
    // many sets in the state makes that index valid here too.
    if (state.m_MotionSetCount < motionSetCount)
        return check.Fail("state has fewer motion sets than its state machine");
    if (state.m_MotionSetCount && (state.m_BlendTreeConstantIndexArray.IsNull() || state.m_LeafInfoArray.IsNull()))
        return check.Fail("state motion sets missing");
    for (std::uint32_t m = 0; m < state.m_MotionSetCount; ++m)
    {
        // -1 is the one negative value allowed. The sign is tested before the cast, which would
        // turn a negative index into a huge unsigned one.
        const std::int32_t tree = state.m_BlendTreeConstantIndexArray[m];
        if (tree < -1 || (tree >= 0 && static_cast<std::uint32_t>(tree) >= state.m_BlendTreeCount))
            return check.Fail("state blend tree index outside its blend trees");
    }
    for (std::uint32_t b = 0; b < state.m_BlendTreeCount; ++b)
        if (!CheckBlendTree(*state.m_BlendTreeConstantArray[b], clipCount, check))
            return false;
    return true;
}

bool CheckStateMachine(const StateMachineConstant& machine, std::uint32_t clipCount, Check& check)
{
    if (!AllPresent(machine.m_StateCount, machine.m_StateConstantArray) ||
        !AllPresent(machine.m_AnyStateTransitionCount, machine.m_AnyStateTransitionConstantArray))
        return check.Fail("state machine record missing");
    // A machine without states has nothing to index, so its default state is not tested.
    if (machine.m_StateCount && machine.m_DefaultState >= machine.m_StateCount)
        return check.Fail("default state outside the states");
    for (std::uint32_t t = 0; t < machine.m_AnyStateTransitionCount; ++t)
        if (!CheckTransition(*machine.m_AnyStateTransitionConstantArray[t], machine.m_StateCount, check))
            return false;
    for (std::uint32_t s = 0; s < machine.m_StateCount; ++s)
        if (!CheckState(*machine.m_StateConstantArray[s], machine.m_StateCount, machine.m_MotionSetCount, clipCount,
                        check))
            return false;
    return true;
}
} // namespace

bool IsControllerConstantConsistent(const ControllerConstant& constant, std::uint32_t clipCount, const char** why)
{
    Check check;
    bool ok = AllPresent(constant.m_LayerCount, constant.m_LayerArray) &&
              AllPresent(constant.m_StateMachineCount, constant.m_StateMachineArray);
    // The loops below are guarded by ok, so after this failure they do not run and no missing
    // entry is dereferenced.
    if (!ok)
        check.Fail("layer or state machine missing");
    for (std::uint32_t l = 0; ok && l < constant.m_LayerCount; ++l)
    {
        const LayerConstant& layer = *constant.m_LayerArray[l];
        if (layer.m_StateMachineIndex == kNoIndex)
            continue;
        if (layer.m_StateMachineIndex >= constant.m_StateMachineCount)
            ok = check.Fail("layer state machine outside the state machines");
        else if (layer.m_StateMachineMotionSetIndex >=
                 constant.m_StateMachineArray[layer.m_StateMachineIndex]->m_MotionSetCount)
            ok = check.Fail("layer motion set outside its state machine");
    }
    // Every motion set is played by a layer.
    const std::uint32_t motionSetLimit = constant.m_LayerCount > 1 ? constant.m_LayerCount : 1;
    // With 3 layers a state machine may have up to 3 motion sets. Without layers the limit is
    // still 1, the count a default state machine record has.
    for (std::uint32_t s = 0; ok && s < constant.m_StateMachineCount; ++s)
    {
        if (constant.m_StateMachineArray[s]->m_MotionSetCount > motionSetLimit)
            ok = check.Fail("more motion sets than layers");
        else
            ok = CheckStateMachine(*constant.m_StateMachineArray[s], clipCount, check);
    }
    ok = ok && CheckValues(constant.m_Values.Get(), constant.m_DefaultValues.Get(), check);
    // The reason is written on failure only, so a caller can preset the pointer with a text of its
    // own.
    if (!ok && why)
        *why = check.why;
    return ok;
}

} // namespace Orvex
