/*
 * Advances a state machine by one frame and reports which clips play, at what times and weights,
 * for the current state and, during a transition, the next one. EvaluateStateMachine evaluates the
 * current state, takes a goto request or searches for a transition, then evaluates the next state
 * and the blend weight w between the two. State indices, normalized times and transition progress
 * last between frames in StateMachineMemory, while the scratch holds blend tree work and the
 * result is rewritten on each call. All three are sized from the same machine constant, with a
 * leaf count that has to cover its largest blend tree.
 */
#include "engine/animation/runtime/StateMachine.h"

#include "engine/animation/runtime/AnimationSet.h"
#include "engine/animation/runtime/ValueArrays.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
// Walks m_BlendTreeConstantArray directly, not through the motion set indices, so a tree that no
// motion set refers to still counts toward the sizes.
template <class Visit>
void ForEachBlendTree(const StateMachineConstant& machine, Visit visit)
{
    for (std::uint32_t s = 0; s < machine.m_StateCount; ++s)
    {
        const StateConstant& state = *machine.m_StateConstantArray[s];
        for (std::uint32_t b = 0; b < state.m_BlendTreeCount; ++b)
            visit(*state.m_BlendTreeConstantArray[b]);
    }
}

// Only the counts are reset; the leaf arrays keep old entries, which are valid just below
// leafCount.
void ClearLeafCounts(StateResult& result, std::uint32_t motionSets)
{
    for (std::uint32_t m = 0; m < motionSets; ++m)
        result.motionSets[m].leafCount = 0;
}

// Weighted length of the state's motions; fills the leaves of each motion set.
float EvaluateStateMotions(const StateConstant& state, const StateMachineInput& input, StateResult& output,
                           StateMachineScratch& scratch, const AnimationSetCore* set)
{
    // The length is in seconds at speed 1; EvaluateState applies the speed afterwards.
    float length = 0.0f;
    const std::uint32_t motionSets = std::min(scratch.motionSetCount, state.m_MotionSetCount);
    float lengths[64];
    bool hasTree[64];
    // Motion sets past the 64th still yield leaves but add nothing to the length.
    const std::uint32_t counted = std::min<std::uint32_t>(motionSets, 64);
    for (std::uint32_t m = 0; m < motionSets; ++m)
    {
        const BlendTreeConstant* tree = GetStateBlendTree(state, m);
        if (m < counted)
            hasTree[m] = tree != nullptr;
        if (!tree)
            continue;
        const LeafInfoConstant& info = state.m_LeafInfoArray[m];
        BlendTreeArguments& arguments = scratch.inputs[m];
        arguments.values = scratch.parameters;
        arguments.parameters = input.values;
        BlendTreeLeafResult& leaves = *scratch.outputs[m];
        EvaluateBlendTree(*tree, arguments, leaves, *scratch.workspaces[m], set ? set->clips : nullptr,
                          set ? set->clipCount : 0, info.m_IndexOffset);
        if (m < counted)
            lengths[m] = leaves.length;
        MotionSetResult& out = output.motionSets[m];
        // Leaves are matched to the motion set's ID array in order. The search resumes at the last
        // match, not after it, so successive leaves with the same clip share one slot, while a
        // leaf whose ID stands only before the last match is dropped.
        std::uint32_t search = 0;
        for (std::uint32_t k = 0; k < leaves.capacity && leaves.leaves[k].clipID != -1; ++k)
        {
            const BlendTreeLeaf& leaf = leaves.leaves[k];
            std::uint32_t at = search;
            while (at < info.m_Count && info.m_IDArray[at] != static_cast<std::uint32_t>(leaf.clipID))
                ++at;
            if (at == info.m_Count)
                continue; // not in this motion set: dropped
            search = at;
            const std::uint32_t n = out.leafCount++;
            // With IDs {7, 9} and an index offset of 4, a leaf of clip 9 gets clip index 5.
            out.clipIndices[n] = static_cast<std::int32_t>(at + info.m_IndexOffset);
            out.weights[n] = leaf.weight;
            // Exclusive or lets two reversals cancel: a reversed leaf in a state of negative speed
            // plays forward. The mirror flag combines the same way.
            out.reverse[n] = leaf.reverse ^ (state.m_Speed < 0.0f ? 1 : 0);
            out.mirror[n] = leaf.mirror ^ (state.m_Mirror ? 1 : 0);
            out.cycleOffsets[n] = leaf.cycleOffset + state.m_CycleOffset;
        }
    }
    // A later motion set covers the earlier ones by its weight, so each length counts by its own
    // weight times (1 - weight) of every later set that has a tree. With weights 1 and 0.25 and
    // lengths 2 and 4, the result is 0.75 * 2 + 0.25 * 4 = 2.5.
    for (std::uint32_t m = 0; m < counted; ++m)
    {
        if (!hasTree[m])
            continue;
        float f = 1.0f;
        for (std::uint32_t g = m + 1; g < counted; ++g)
            if (hasTree[g])
                f *= 1.0f - input.motionSetWeights[g];
        length += f * input.motionSetWeights[m] * lengths[m];
    }
    return length;
}

// Fills the leaves and the time interval of one state and advances its clock in memory. Times are
// normalized: 1 is one pass of the state, and whole loops accumulate. The current flag selects
// which pair of memory fields is read and written, so the two states of a transition keep separate
// clocks.
void EvaluateState(const StateConstant& state, const StateMachineInput& input, StateMachineMemory& memory,
                   bool current, StateResult& output, StateMachineScratch& scratch, const AnimationSetCore* set)
{
    ClearLeafCounts(output, scratch.motionSetCount);
    output.ikOnFeet = state.m_IKOnFeet;
    // The absolute speed keeps time running forward even for a negative speed, as direction is
    // carried by the leaves' reverse flag. A length of 3 at speed -1.5 gives a duration of 2, so a
    // frame of 0.1 seconds advances the time by 0.05.
    float d = EvaluateStateMotions(state, input, output, scratch, set) / std::fabs(state.m_Speed);
    // A zero speed gives infinity or NaN, which is stored as duration 0. The divisor then becomes
    // 1, so the time arithmetic stays finite.
    if (!std::isfinite(d))
        d = 0.0f;
    const float divisor = d == 0.0f ? 1.0f : d;
    float time, previous;
    // A request with state ID 0 names a start time rather than a target. TryTransition leaves one
    // for the next state, which is evaluated later in the same frame. Clearing the flag makes the
    // start apply once.
    if (memory.m_ActiveGotoState && input.request && input.request->stateID == 0)
    {
        // startOffset is in seconds and is converted with this state's duration. A normalizedTime
        // of 0.25 and an offset of 0.2 seconds in a state of 4 seconds start at 0.30.
        time = input.request->normalizedTime + input.request->startOffset / divisor;
        // The interval ends at the start time and spans one ordinary step, so previous may be
        // negative when the state starts near 0.
        previous = time - input.deltaTime / divisor;
        memory.m_ActiveGotoState = false;
        input.request->startOffset = 0.0f;
    }
    else
    {
        previous = current ? memory.m_CurrentStatePreviousTime : memory.m_NextStatePreviousTime;
        time = previous + input.deltaTime / divisor;
    }
    output.time = time;
    output.previousTime = previous;
    if (current)
    {
        memory.m_CurrentStatePreviousTime = time;
        memory.m_CurrentStateDuration = d;
    }
    else
    {
        memory.m_NextStatePreviousTime = time;
        memory.m_NextStateDuration = d;
    }
}

bool HasLeaves(const StateResult& result, std::uint32_t motionSet)
{
    return result.motionSets[motionSet].leafCount > 0;
}

// Tests one transition against the current state's interval and, if it passes, makes it the
// running one. Memory changes only after both tests have passed, so a refused transition leaves
// the running one untouched.
bool TryTransition(const TransitionConstant& transition, std::uint32_t id, const StateMachineInput& input,
                   StateMachineMemory& memory, const StateResult& current, const StateMachineScratch& scratch,
                   float& exitOffset)
{
    float offset = 0.0f;
    if (!EvaluateTransitionConditions(transition, scratch.parameters, *input.values, current.previousTime,
                                      current.time, offset))
        return false;
    if (!transition.m_CanTransitionToSelf && transition.m_DestinationState == memory.m_CurrentStateIndex)
        return false;
    // Must be read before m_InTransition is set: it records whether this transition replaces one
    // still running.
    memory.m_InInterruptedTransition = memory.m_InTransition;
    memory.m_InTransition = true;
    memory.m_NextStateIndex = transition.m_DestinationState;
    memory.m_TransitionId = id;
    memory.m_TransitionDuration = transition.m_TransitionDuration;
    memory.m_TransitionOffset = transition.m_TransitionOffset;
    memory.m_TransitionTime = 0.0f;
    if (input.request)
    {
        memory.m_ActiveGotoState = true;
        *input.request = {};
        input.request->normalizedTime = transition.m_TransitionOffset;
        // The overshoot past the exit time, a share of the current state, is turned into seconds
        // so that EvaluateState can rescale it to the next state. An overshoot of 0.1 in a state
        // of 2 seconds gives 0.2.
        input.request->startOffset = offset * memory.m_CurrentStateDuration;
    }
    exitOffset = offset;
    return true;
}

// The transition search; returns whether one was taken.
bool SearchTransitions(const StateMachineConstant& machine, const StateConstant& state, const StateMachineInput& input,
                       StateMachineMemory& memory, const StateResult& current, const StateMachineScratch& scratch,
                       float& exitOffset)
{
    std::uint32_t anyEnd = machine.m_AnyStateTransitionCount;
    std::uint32_t stateEnd = state.m_TransitionCount;
    // While a transition runs, only those ahead of it in the search order may replace it:
    // any-state transitions first, then the state's own. If the state's transition 2 runs, all
    // any-state ones and the state's 0 and 1 are tried. If any-state transition 2 runs, only
    // any-state 0 and 1 are tried. An atomic transition blocks the search.
    if (memory.m_InTransition)
    {
        const TransitionConstant* running = GetTransition(machine, state, memory.m_TransitionId);
        if (!running || running->m_Atomic)
            return false;
        if (memory.m_TransitionId < kAnyStateTransitionBase)
            stateEnd = memory.m_TransitionId;
        else
        {
            anyEnd = memory.m_TransitionId - kAnyStateTransitionBase;
            stateEnd = 0;
        }
    }
    for (std::uint32_t t = 0; t < anyEnd; ++t)
        if (TryTransition(*machine.m_AnyStateTransitionConstantArray[t], t + kAnyStateTransitionBase, input, memory,
                          current, scratch, exitOffset))
            return true;
    for (std::uint32_t t = 0; t < stateEnd; ++t)
        if (TryTransition(*state.m_TransitionConstantArray[t], t, input, memory, current, scratch, exitOffset))
            return true;
    return false;
}

// Marks the triggers the finished transition tested with If; the parameter values themselves are
// not changed here. The array is indexed by the parameter's bool slot, so it needs an entry for
// each. A goto has no transition constant and marks nothing.
void ConsumeTriggers(const TransitionConstant* transition, const StateMachineScratch& scratch)
{
    if (!transition || !scratch.triggerConsumed || !scratch.parameters)
        return;
    for (std::uint32_t c = 0; c < transition->m_ConditionCount; ++c)
    {
        const ConditionConstant& condition = *transition->m_ConditionConstantArray[c];
        if (condition.m_ConditionMode != kConditionIf)
            continue;
        const std::int32_t index = FindValueIndex(scratch.parameters, condition.m_EventID);
        if (index < 0)
            continue;
        const ValueConstant& value = scratch.parameters->m_ValueArray[index];
        if (value.m_Type == kValueTrigger)
            scratch.triggerConsumed[value.m_Index] = 1;
    }
}

// Truncation keeps the sign: 2.75 gives 0.75 and -0.25 stays -0.25.
float Fraction(float v)
{
    return v - std::trunc(v);
}

// Tells whether the exit time e lies in the interval (previous, current], and by how much the
// state has passed it. The open lower end keeps a time reached exactly at the end of one frame
// from firing again in the next.
bool ExitTimeHolds(float e, float previous, float current, float& offset)
{
    // An exit time above 1 counts whole loops and compares unwrapped times, so e = 2.5 is crossed
    // once, in the third pass. At 1 or below, only the fractions are compared and the condition
    // can hold again in each loop.
    if (e > 1.0f)
    {
        offset = current - e;
        return previous < e && e <= current;
    }
    float p = Fraction(previous);
    const float c = Fraction(current);
    if (p > c)
    {
        // the state looped this frame
        if (p < e && e <= c + 1.0f)
        {
            offset = c + 1.0f - e;
            return true;
        }
        // Then the part after the wrap: with p = 0.95 and c = 0.05, p becomes -0.05, so e = 0.02
        // is found with an offset of 0.03.
        p -= 1.0f;
    }
    offset = c - e;
    return p < e && e <= c;
}
} // namespace

// Either ID may match, and the first state in array order wins when several share one. Returns -1
// when none does.
std::int32_t FindStateIndex(const StateMachineConstant& machine, std::uint32_t id)
{
    for (std::uint32_t s = 0; s < machine.m_StateCount; ++s)
    {
        const StateConstant& state = *machine.m_StateConstantArray[s];
        if (state.m_PathID == id || state.m_NameID == id)
            return static_cast<std::int32_t>(s);
    }
    return -1;
}

// The ID encodes where the transition lives: below kAnyStateTransitionBase it indexes the given
// state's own array, from there up to kGotoStateTransitionId the machine's any-state array. A
// goto, or an index out of range, gives null. The state passed must be the transition's source,
// since small IDs repeat from state to state.
const TransitionConstant* GetTransition(const StateMachineConstant& machine, const StateConstant& state,
                                        std::uint32_t id)
{
    if (id >= kGotoStateTransitionId)
        return nullptr;
    if (id >= kAnyStateTransitionBase)
    {
        const std::uint32_t index = id - kAnyStateTransitionBase;
        return index < machine.m_AnyStateTransitionCount ? machine.m_AnyStateTransitionConstantArray[index].Get()
                                                          : nullptr;
    }
    return id < state.m_TransitionCount ? state.m_TransitionConstantArray[id].Get() : nullptr;
}

// A negative index marks a motion set for which this state has no tree. It then yields no leaves
// and is left out of the state's length.
const BlendTreeConstant* GetStateBlendTree(const StateConstant& state, std::uint32_t motionSet)
{
    if (motionSet >= state.m_MotionSetCount)
        return nullptr;
    const std::int32_t index = state.m_BlendTreeConstantIndexArray[motionSet];
    return index < 0 ? nullptr : state.m_BlendTreeConstantArray[index].Get();
}

// The maximum over single trees is enough, not a sum, because each motion set evaluates one tree
// into its own leaf arrays.
std::uint32_t GetLargestLeafCount(const StateMachineConstant& machine)
{
    std::uint32_t largest = 0;
    ForEachBlendTree(machine, [&](const BlendTreeConstant& tree)
                     { largest = std::max(largest, GetBlendTreeLeafCount(tree)); });
    return largest;
}

std::uint32_t GetLargestNodeCount(const StateMachineConstant& machine)
{
    std::uint32_t largest = 0;
    ForEachBlendTree(machine, [&](const BlendTreeConstant& tree) { largest = std::max(largest, tree.m_NodeCount); });
    return largest;
}

StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& machine,
                                             kinemora::memory::Allocator& allocator)
{
    StateMachineMemory* memory = allocator.Construct<StateMachineMemory>();
    if (!memory)
        return nullptr;
    memory->m_CurrentStateIndex = machine.m_DefaultState;
    float* weights = allocator.ConstructArray<float>(machine.m_MotionSetCount);
    memory->m_MotionSetAutoWeightArray = weights;
    // If the weights could not be allocated, the count stays 0 and evaluation writes no automatic
    // weights.
    memory->m_MotionSetCount = weights ? machine.m_MotionSetCount : 0;
    return memory;
}

void DestroyStateMachineMemory(StateMachineMemory* memory, kinemora::memory::Allocator& allocator)
{
    if (!memory)
        return;
    if (float* weights = memory->m_MotionSetAutoWeightArray.Get())
        allocator.Deallocate(weights);
    allocator.Deallocate(memory);
}

// Each motion set gets its own leaf result and workspace. Workspaces fit the largest tree of the
// machine, so they serve whichever state is being evaluated. The current and next states use the
// same ones in turn, which works because EvaluateStateMotions copies the leaves into the result
// before the next state runs. The parameters pointer is not filled here, and evaluation reads it.
StateMachineScratch* CreateStateMachineScratch(const StateMachineConstant& machine, std::uint32_t leafCount,
                                               kinemora::memory::Allocator& allocator)
{
    StateMachineScratch* scratch = allocator.Construct<StateMachineScratch>();
    if (!scratch)
        return nullptr;
    const std::uint32_t sets = machine.m_MotionSetCount;
    const std::uint32_t nodes = GetLargestNodeCount(machine);
    scratch->inputs = allocator.ConstructArray<BlendTreeArguments>(sets);
    scratch->outputs = allocator.ConstructArray<BlendTreeLeafResult*>(sets);
    scratch->workspaces = allocator.ConstructArray<BlendTreeScratch*>(sets);
    if (!scratch->inputs || !scratch->outputs || !scratch->workspaces)
        return scratch;
    for (std::uint32_t m = 0; m < sets; ++m)
    {
        scratch->outputs[m] = CreateBlendTreeLeafResult(leafCount, allocator);
        scratch->workspaces[m] = CreateBlendTreeScratch(nodes, allocator);
        if (!scratch->outputs[m] || !scratch->workspaces[m])
            return scratch;
    }
    scratch->motionSetCount = sets;
    return scratch;
}

void DestroyStateMachineScratch(StateMachineScratch* scratch, kinemora::memory::Allocator& allocator)
{
    if (!scratch)
        return;
    for (std::uint32_t m = 0; scratch->outputs && m < scratch->motionSetCount; ++m)
    {
        DestroyBlendTreeLeafResult(scratch->outputs[m], allocator);
        DestroyBlendTreeScratch(scratch->workspaces[m], allocator);
    }
    for (void* p : {static_cast<void*>(scratch->inputs), static_cast<void*>(scratch->outputs),
                    static_cast<void*>(scratch->workspaces)})
        if (p)
            allocator.Deallocate(p);
    allocator.Deallocate(scratch);
}

// On failure, what was already allocated stays in result, so that the caller can release it
// through DestroyStateResult.
static bool CreateStateResult(StateResult& result, std::uint32_t sets, std::uint32_t leaves,
                              kinemora::memory::Allocator& allocator)
{
    result.motionSets = allocator.ConstructArray<MotionSetResult>(sets);
    if (!result.motionSets && sets)
        return false;
    for (std::uint32_t m = 0; m < sets; ++m)
    {
        MotionSetResult& set = result.motionSets[m];
        set.clipIndices = allocator.ConstructArray<std::int32_t>(leaves);
        set.weights = allocator.ConstructArray<float>(leaves);
        set.cycleOffsets = allocator.ConstructArray<float>(leaves);
        set.reverse = allocator.ConstructArray<std::uint8_t>(leaves);
        set.mirror = allocator.ConstructArray<std::uint8_t>(leaves);
        if (leaves && (!set.clipIndices || !set.weights || !set.cycleOffsets || !set.reverse || !set.mirror))
            return false;
    }
    return true;
}

static void DestroyStateResult(StateResult& result, std::uint32_t sets, kinemora::memory::Allocator& allocator)
{
    if (!result.motionSets)
        return;
    for (std::uint32_t m = 0; m < sets; ++m)
    {
        MotionSetResult& set = result.motionSets[m];
        for (void* p : {static_cast<void*>(set.clipIndices), static_cast<void*>(set.weights),
                        static_cast<void*>(set.cycleOffsets), static_cast<void*>(set.reverse),
                        static_cast<void*>(set.mirror)})
            if (p)
                allocator.Deallocate(p);
    }
    allocator.Deallocate(result.motionSets);
}

StateMachineResult* CreateStateMachineResult(const StateMachineConstant& machine, std::uint32_t leafCount,
                                             kinemora::memory::Allocator& allocator)
{
    StateMachineResult* result = allocator.Construct<StateMachineResult>();
    if (!result)
        return nullptr;
    // Set before the arrays are made, because DestroyStateMachineResult uses it to walk them if
    // creation fails halfway.
    result->motionSetCount = machine.m_MotionSetCount;
    if (!CreateStateResult(result->current, machine.m_MotionSetCount, leafCount, allocator) ||
        !CreateStateResult(result->next, machine.m_MotionSetCount, leafCount, allocator))
    {
        DestroyStateMachineResult(result, allocator);
        return nullptr;
    }
    return result;
}

void DestroyStateMachineResult(StateMachineResult* result, kinemora::memory::Allocator& allocator)
{
    if (!result)
        return;
    DestroyStateResult(result->current, result->motionSetCount, allocator);
    DestroyStateResult(result->next, result->motionSetCount, allocator);
    allocator.Deallocate(result);
}

// All conditions must hold, and a transition without conditions is never taken here. An exit time
// condition looks only at the time interval; the others look up a parameter and fail if it is not
// found. exitOffset comes from the last exit time condition tested and has meaning only when the
// result is true.
bool EvaluateTransitionConditions(const TransitionConstant& transition, const ValueArrayConstant* parameters,
                                  const ValueArray& values, float previous, float current, float& exitOffset)
{
    exitOffset = 0.0f;
    if (transition.m_ConditionCount == 0)
        return false;
    for (std::uint32_t c = 0; c < transition.m_ConditionCount; ++c)
    {
        const ConditionConstant& condition = *transition.m_ConditionConstantArray[c];
        if (condition.m_ConditionMode == kConditionExitTime)
        {
            if (!ExitTimeHolds(condition.m_ExitTime, previous, current, exitOffset))
                return false;
            continue;
        }
        const std::int32_t index = FindValueIndex(parameters, condition.m_EventID);
        if (index < 0)
            return false;
        const ValueConstant& parameter = parameters->m_ValueArray[index];
        const std::uint32_t slot = parameter.m_Index;
        // The slot is read in the array of the condition's kind; out of range fails.
        auto boolValue = [&] { return slot < values.m_BoolCount && values.m_BoolValues[slot]; };
        auto intValue = [&](bool& ok)
        {
            ok = slot < values.m_IntCount;
            return ok ? static_cast<float>(values.m_IntValues[slot]) : 0.0f;
        };
        bool ok = true;
        switch (condition.m_ConditionMode)
        {
        case kConditionIf: ok = slot < values.m_BoolCount && boolValue(); break;
        // The bound is tested again here because boolValue gives false for a slot out of range,
        // which would otherwise let IfNot pass.
        case kConditionIfNot: ok = slot < values.m_BoolCount && !boolValue(); break;
        case kConditionGreater:
        case kConditionLess:
        {
            // The parameter's type selects the array, and a type other than int or float fails the
            // transition. Both comparisons are strict, so a value equal to the threshold passes
            // neither.
            float value;
            if (parameter.m_Type == kValueInt && slot < values.m_IntCount)
                value = static_cast<float>(values.m_IntValues[slot]);
            else if (parameter.m_Type == kValueFloat && slot < values.m_FloatCount)
                value = values.m_FloatValues[slot];
            else
                return false;
            ok = condition.m_ConditionMode == kConditionGreater ? value > condition.m_EventThreshold
                                                                 : value < condition.m_EventThreshold;
            break;
        }
        case kConditionEquals:
        case kConditionNotEqual:
        {
            const float value = intValue(ok);
            // NotEqual is the same comparison inverted, and ok keeps a slot out of range from
            // passing as not equal.
            ok = ok && ((value == condition.m_EventThreshold) == (condition.m_ConditionMode == kConditionEquals));
            break;
        }
        default: ok = false; break;
        }
        if (!ok)
            return false;
    }
    return true;
}

// Runs one frame. Without a transition, w stays 0 and only result.current has leaves; with one, w
// is the share of result.next. The order matters: the transition search needs the current state's
// fresh time interval and duration, and the next state can be evaluated only once its index is
// settled.
void EvaluateStateMachine(const StateMachineConstant& machine, const StateMachineInput& input,
                          StateMachineResult& result, StateMachineMemory& memory, StateMachineScratch& scratch,
                          const AnimationSetCore* set)
{
    result.w = 0.0f;
    const std::uint32_t sets = std::min(scratch.motionSetCount, result.motionSetCount);
    ClearLeafCounts(result.current, sets);
    ClearLeafCounts(result.next, sets);
    float* autoWeights = memory.m_MotionSetAutoWeightArray.Get();
    const std::uint32_t autoCount = std::min(memory.m_MotionSetCount, sets);
    if (machine.m_StateCount == 0 || memory.m_CurrentStateIndex >= machine.m_StateCount)
    {
        // With no valid state nothing plays, so weights from an earlier frame must not remain.
        std::fill(autoWeights, autoWeights + memory.m_MotionSetCount, 0.0f);
        return;
    }
    const StateConstant& current = *machine.m_StateConstantArray[memory.m_CurrentStateIndex];
    EvaluateState(current, input, memory, true, result.current, scratch, set);
    for (std::uint32_t m = 0; m < autoCount; ++m)
        autoWeights[m] = HasLeaves(result.current, m) ? 1.0f : 0.0f;

    float exitOffset = 0.0f;
    bool jumped = false;
    // A goto with a target takes precedence over the transition search. If the ID matches no
    // state, the flag stays set and the ordinary search runs instead.
    if (memory.m_ActiveGotoState && input.request && input.request->stateID != 0)
    {
        const std::int32_t target = FindStateIndex(machine, input.request->stateID);
        if (target >= 0)
        {
            memory.m_ActiveGotoState = false;
            memory.m_InInterruptedTransition = memory.m_InTransition;
            memory.m_InTransition = true;
            memory.m_NextStateIndex = static_cast<std::uint32_t>(target);
            memory.m_TransitionId = kGotoStateTransitionId;
            memory.m_TransitionDuration = input.request->transitionDuration;
            memory.m_TransitionOffset = input.request->normalizedTime;
            memory.m_TransitionTime = input.request->transitionTime;
            // The next state's clock is preset here. With the flag cleared above, EvaluateState
            // takes its ordinary path and adds this frame's step.
            memory.m_NextStatePreviousTime = input.request->transitionTime + input.request->normalizedTime;
            jumped = true;
        }
    }
    // A running goto cannot be interrupted by a transition; the search resumes once completion has
    // reset the ID. Another goto can still replace it.
    if (!jumped && memory.m_TransitionId != kGotoStateTransitionId)
        SearchTransitions(machine, current, input, memory, result.current, scratch, exitOffset);
    if (!memory.m_InTransition)
        return;

    // Progress runs from 0 to 1, and the transition duration is a share of the current state's
    // duration. Without an exit offset, 0.1 seconds in a state of 2 seconds with a transition
    // duration of 0.25 add 0.05 / 0.25 = 0.2, so five such frames finish it. A transition duration
    // of 0 finishes in this frame.
    const float d = memory.m_CurrentStateDuration == 0.0f ? 1.0f : memory.m_CurrentStateDuration;
    const float step = memory.m_TransitionDuration == 0.0f
                           ? 1.0f
                           : (input.deltaTime / d - exitOffset) / memory.m_TransitionDuration;
    memory.m_TransitionTime += step;
    result.w = std::clamp(memory.m_TransitionTime, 0.0f, 1.0f);

    const StateConstant& next = *machine.m_StateConstantArray[memory.m_NextStateIndex];
    EvaluateState(next, input, memory, false, result.next, scratch, set);
    // A motion set played by only one of the two states fades in or out with w. One played by both
    // keeps the 1 set above, and one played by neither keeps 0.
    for (std::uint32_t m = 0; m < autoCount; ++m)
    {
        const bool inCurrent = HasLeaves(result.current, m), inNext = HasLeaves(result.next, m);
        if (inNext && !inCurrent)
            autoWeights[m] = result.w;
        else if (inCurrent && !inNext)
            autoWeights[m] = 1.0f - result.w;
    }

    if (memory.m_TransitionTime >= 1.0f)
    {
        // Has to come before the ID is cleared and uses the source state, to which the ID belongs.
        // Triggers are thus marked when the transition ends, not when it starts.
        ConsumeTriggers(GetTransition(machine, current, memory.m_TransitionId), scratch);
        memory.m_InTransition = false;
        memory.m_TransitionTime = 0.0f;
        memory.m_TransitionId = 0;
        memory.m_TransitionDuration = 0.0f;
        memory.m_TransitionOffset = 0.0f;
        // The next state becomes the current one and brings its clock along, so playback continues
        // without a jump. The result is not swapped: its leaves are still in result.next, and w =
        // 1 gives them the full share for this frame.
        memory.m_CurrentStateIndex = memory.m_NextStateIndex;
        memory.m_InInterruptedTransition = false;
        memory.m_CurrentStatePreviousTime = memory.m_NextStatePreviousTime;
        memory.m_CurrentStateDuration = memory.m_NextStateDuration;
        result.w = 1.0f;
    }
}

} // namespace Orvex
