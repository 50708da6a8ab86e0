/*
 * Assembles controller constants in code from short descriptions, working from the bottom up:
 * blend trees go into states, states into machines, and machines, layers and parameters into a
 * controller. Everything is allocated from the builder's allocator and linked through offset
 * pointers, with each count stored beside its array. Names are hashed into ids, and conditions and
 * blend trees refer to a parameter by the same hash that its entry carries. Controller finishes by
 * numbering the leaves across all layers, which only works once the layers and machines are
 * attached.
 */
#include "engine/animation/runtime/tests/support/TestController.h"

#include "engine/animation/AnimationId.h"
#include "engine/animation/runtime/BlendTree.h"
#include "engine/animation/runtime/ValueArrays.h"

#include <cmath>

namespace Orvex::animation_test
{
namespace
{
// Sets an array pointer and its count together, so a null array cannot end up with a nonzero
// count.
template <class T>
void Fill(OffsetPtr<T>& target, std::uint32_t& count, T* elements, std::uint32_t n)
{
    target = elements;
    count = elements ? n : 0;
}
} // namespace

// Builds the parameter layout and its default values. Entry i of the layout belongs to
// parameters[i], while the slot in the typed array comes from m_Index: for a float, a bool and a
// trigger in that order, the slots are 0, 0 and 1.
void ControllerBuilder::Parameters(ControllerConstant& controller, const std::vector<ParameterDesc>& parameters)
{
    std::vector<std::uint32_t> types;
    for (const ParameterDesc& p : parameters)
        types.push_back(p.type);
    ValueArrayConstant* values =
        CreateValueArrayConstantFromTypes(types.data(), static_cast<std::uint32_t>(types.size()), m_Allocator);
    // The layout is created from types alone, so the ids that later lookups by name depend on are
    // filled in here.
    for (std::uint32_t i = 0; i < values->m_Count; ++i)
        values->m_ValueArray[i].m_ID = ComputeAnimationId(parameters[i].name);
    ValueArray* defaults = CreateValueArray(*values, m_Allocator);
    for (std::uint32_t i = 0; i < values->m_Count; ++i)
    {
        const ValueConstant& v = values->m_ValueArray[i];
        // A default is given as a float whatever the type: an int drops the fraction, a bool or
        // trigger is on for any nonzero value, and another type keeps what CreateValueArray gave
        // it.
        const float value = parameters[i].value;
        if (v.m_Type == kValueFloat)
            defaults->m_FloatValues[v.m_Index] = value;
        else if (v.m_Type == kValueInt)
            defaults->m_IntValues[v.m_Index] = static_cast<std::int32_t>(value);
        else if (v.m_Type == kValueBool || v.m_Type == kValueTrigger)
            defaults->m_BoolValues[v.m_Index] = value != 0.0f;
    }
    controller.m_Values = values;
    controller.m_DefaultValues = defaults;
}

// The tree's only node is node 0, whose duration is replaced with the given one.
BlendTreeConstant* ControllerBuilder::Leaf(std::uint32_t clipID, float duration)
{
    BlendTreeConstant* tree = CreateSingleClipBlendTree(clipID, m_Allocator);
    tree->m_NodeArray[0]->m_Duration = duration;
    return tree;
}

// Builds a flat tree with the root at node 0 and one leaf per clip after it. The root is also
// handed back through the reference, so that the caller can set its blend type, parameters and
// blend data.
static BlendTreeConstant* TreeWithLeaves(kinemora::memory::Allocator& allocator,
                                         const std::vector<std::uint32_t>& clipIDs, BlendTreeNodeConstant*& root)
{
    const std::uint32_t n = static_cast<std::uint32_t>(clipIDs.size());
    BlendTreeConstant* tree = allocator.Construct<BlendTreeConstant>();
    auto* nodes = allocator.ConstructArray<OffsetPtr<BlendTreeNodeConstant>>(n + 1);
    root = allocator.Construct<BlendTreeNodeConstant>();
    nodes[0] = root;
    auto* children = allocator.ConstructArray<std::uint32_t>(n);
    for (std::uint32_t i = 0; i < n; ++i)
    {
        BlendTreeNodeConstant* leaf = allocator.Construct<BlendTreeNodeConstant>();
        leaf->m_ClipID = clipIDs[i];
        // Leaves made here all last 1.0; only Leaf lets the caller choose a duration.
        leaf->m_Duration = 1.0f;
        nodes[i + 1] = leaf;
        // Child indices refer to the node array, where the root takes slot 0. Two clips therefore
        // give children 1 and 2.
        children[i] = i + 1;
    }
    Fill(root->m_ChildIndices, root->m_ChildCount, children, n);
    Fill(tree->m_NodeArray, tree->m_NodeCount, nodes, n + 1);
    return tree;
}

// Threshold i belongs to clip i, so both lists must have the same length and order. The threshold
// array stores its own count, separate from the root's child count.
BlendTreeConstant* ControllerBuilder::Tree1D(const std::string& parameter, const std::vector<float>& thresholds,
                                             const std::vector<std::uint32_t>& clipIDs)
{
    BlendTreeNodeConstant* root = nullptr;
    BlendTreeConstant* tree = TreeWithLeaves(m_Allocator, clipIDs, root);
    root->m_BlendType = kBlendSimple1D;
    root->m_BlendEventID = ComputeAnimationId(parameter);
    Blend1dDataConstant* data = m_Allocator.Construct<Blend1dDataConstant>();
    const std::uint32_t n = static_cast<std::uint32_t>(thresholds.size());
    float* values = Array<float>(n);
    for (std::uint32_t i = 0; i < n; ++i)
        values[i] = thresholds[i];
    Fill(data->m_ChildThresholdArray, data->m_ChildCount, values, n);
    root->m_Blend1dData = data;
    return tree;
}

// Fills the tables that a 2D blend reads for each pair of motions, so they need not be derived
// during evaluation. Position i belongs to clip i, and both lists must be equally long.
BlendTreeConstant* ControllerBuilder::Tree2D(std::uint32_t blendType, const std::string& x, const std::string& y,
                                             const std::vector<float2>& positions,
                                             const std::vector<std::uint32_t>& clipIDs)
{
    BlendTreeNodeConstant* root = nullptr;
    BlendTreeConstant* tree = TreeWithLeaves(m_Allocator, clipIDs, root);
    root->m_BlendType = blendType;
    root->m_BlendEventID = ComputeAnimationId(x);
    root->m_BlendEventYID = ComputeAnimationId(y);
    Blend2dDataConstant* data = m_Allocator.Construct<Blend2dDataConstant>();
    const std::uint32_t n = static_cast<std::uint32_t>(positions.size());
    float2* p = Array<float2>(n);
    float* magnitudes = Array<float>(n);
    // The pair tables are n by n, with the pair from i to j at i + j * n. For three motions, the
    // pair from 1 to 2 sits at 7.
    float2* pairs = Array<float2>(n * n);
    float* inverse = Array<float>(n * n);
    MotionNeighborList* neighbours = Array<MotionNeighborList>(n);
    // Only this blend type stores its pairs as angle and magnitude; the others store plain
    // differences of position.
    const bool directional = blendType == kBlendFreeformDirectional2D;
    for (std::uint32_t i = 0; i < n; ++i)
    {
        p[i] = positions[i];
        magnitudes[i] = std::sqrt(p[i].x * p[i].x + p[i].y * p[i].y);
    }
    for (std::uint32_t i = 0; i < n; ++i)
    {
        // Every other motion is listed as a neighbour, so the list has n - 1 entries and no pair
        // is left out of the blend.
        std::uint32_t* list = Array<std::uint32_t>(n - 1);
        std::uint32_t count = 0;
        for (std::uint32_t j = 0; j < n; ++j)
        {
            // A motion is not paired with itself, so the diagonal entries of both pair tables are
            // not written here.
            if (j == i)
                continue;
            list[count++] = j;
            float2 v{p[j].x - p[i].x, p[j].y - p[i].y};
            if (directional)
            {
                // (angle from i to j, magnitude difference)
                const float li = magnitudes[i], lj = magnitudes[j];
                // A motion at the origin has no direction, so the angle stays 0, which also avoids
                // dividing by a zero length.
                float angle = 0.0f;
                if (li > 0.0f && lj > 0.0f)
                {
                    // Rounding can push the cosine just past 1 or -1, where acos would return NaN,
                    // so it is clamped first.
                    angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, (p[i].x * p[j].x + p[i].y * p[j].y) / (li * lj))));
                    // acos gives no sign, so the cross product supplies it: from (0, 1) to (1, 0)
                    // it is -1, and the clockwise quarter turn becomes negative.
                    if (p[i].x * p[j].y - p[i].y * p[j].x < 0.0f)
                        angle = -angle;
                }
                v = {angle, lj - li};
                const float avg = (li + lj) * 0.5f;
                // Magnitudes 1 and 3 average 2 and store 0.5. Two motions at the origin store 0,
                // since there is nothing to invert.
                inverse[i + j * n] = avg > 0.0f ? 1.0f / avg : 0.0f;
            }
            else
                inverse[i + j * n] = 1.0f / (v.x * v.x + v.y * v.y);
            pairs[i + j * n] = v;
        }
        Fill(neighbours[i].m_NeighborArray, neighbours[i].m_Count, list, count);
    }
    Fill(data->m_ChildPositionArray, data->m_ChildCount, p, n);
    Fill(data->m_ChildMagnitudeArray, data->m_ChildMagnitudeCount, magnitudes, n);
    Fill(data->m_ChildPairVectorArray, data->m_ChildPairVectorCount, pairs, n * n);
    Fill(data->m_ChildPairAvgMagInvArray, data->m_ChildPairAvgMagInvCount, inverse, n * n);
    Fill(data->m_ChildNeighborListArray, data->m_ChildNeighborListCount, neighbours, n);
    root->m_Blend2dData = data;
    return tree;
}

// Copies the description into a constant with one condition per entry. The destination is an index
// into the states of the machine that the transition belongs to, not a pointer, so a state can
// name one that has not been built yet.
TransitionConstant* ControllerBuilder::Transition(const TransitionDesc& desc)
{
    TransitionConstant* transition = m_Allocator.Construct<TransitionConstant>();
    transition->m_DestinationState = desc.destination;
    transition->m_TransitionDuration = desc.duration;
    transition->m_TransitionOffset = desc.offset;
    transition->m_Atomic = desc.atomic;
    transition->m_CanTransitionToSelf = desc.canTransitionToSelf;
    const std::uint32_t n = static_cast<std::uint32_t>(desc.conditions.size());
    auto* conditions = Array<OffsetPtr<ConditionConstant>>(n);
    for (std::uint32_t i = 0; i < n; ++i)
    {
        ConditionConstant* condition = m_Allocator.Construct<ConditionConstant>();
        condition->m_ConditionMode = desc.conditions[i].mode;
        // The parameter is stored as a hash only, so it has to be spelled exactly as in the
        // parameter list to be found.
        condition->m_EventID = ComputeAnimationId(desc.conditions[i].parameter);
        condition->m_EventThreshold = desc.conditions[i].threshold;
        condition->m_ExitTime = desc.conditions[i].exitTime;
        conditions[i] = condition;
    }
    Fill(transition->m_ConditionConstantArray, transition->m_ConditionCount, conditions, n);
    return transition;
}

// Builds a state with a single motion set. A null tree is allowed and gives a state without
// motion.
StateConstant* ControllerBuilder::State(const std::string& name, BlendTreeConstant* tree,
                                        const std::vector<TransitionDesc>& transitions, float speed)
{
    StateConstant* state = m_Allocator.Construct<StateConstant>();
    state->m_NameID = ComputeAnimationId(name);
    // The path always uses this layer name, whichever layer the state ends up in: Idle is hashed
    // as "Base Layer.Idle".
    state->m_PathID = ComputeAnimationId("Base Layer." + name);
    state->m_Speed = speed;
    const std::uint32_t n = static_cast<std::uint32_t>(transitions.size());
    auto* array = Array<OffsetPtr<TransitionConstant>>(n);
    for (std::uint32_t i = 0; i < n; ++i)
        array[i] = Transition(transitions[i]);
    Fill(state->m_TransitionConstantArray, state->m_TransitionCount, array, n);

    std::int32_t* index = Array<std::int32_t>(1);
    LeafInfoConstant* info = Array<LeafInfoConstant>(1);
    // Index 0 selects the only tree in the array filled below, and -1 marks a motion set without a
    // tree.
    index[0] = tree ? 0 : -1;
    if (tree)
    {
        const std::uint32_t leaves = GetBlendTreeLeafCount(*tree);
        std::uint32_t* ids = Array<std::uint32_t>(leaves);
        GetBlendTreeLeafClipIDs(*tree, ids);
        // Records which clips the leaves use and how many there are. Where they start among the
        // controller's leaves is unknown until AssignLeafIndexOffsets runs.
        Fill(info->m_IDArray, info->m_Count, ids, leaves);
        auto* trees = Array<OffsetPtr<BlendTreeConstant>>(1);
        trees[0] = tree;
        Fill(state->m_BlendTreeConstantArray, state->m_BlendTreeCount, trees, 1u);
    }
    // These two arrays have no counts of their own; their length is the motion set count, so both
    // hold exactly one element.
    state->m_BlendTreeConstantIndexArray = index;
    state->m_LeafInfoArray = info;
    state->m_MotionSetCount = 1;
    return state;
}

// The default state, like a transition's destination, is an index into states, so the order of
// that vector matters. Any-state transitions are kept in an array apart from those of the single
// states.
StateMachineConstant* ControllerBuilder::Machine(const std::vector<StateConstant*>& states,
                                                 const std::vector<TransitionDesc>& anyState,
                                                 std::uint32_t defaultState)
{
    StateMachineConstant* machine = m_Allocator.Construct<StateMachineConstant>();
    const std::uint32_t n = static_cast<std::uint32_t>(states.size());
    auto* array = Array<OffsetPtr<StateConstant>>(n);
    for (std::uint32_t i = 0; i < n; ++i)
        array[i] = states[i];
    Fill(machine->m_StateConstantArray, machine->m_StateCount, array, n);
    const std::uint32_t a = static_cast<std::uint32_t>(anyState.size());
    auto* any = Array<OffsetPtr<TransitionConstant>>(a);
    for (std::uint32_t i = 0; i < a; ++i)
        any[i] = Transition(anyState[i]);
    Fill(machine->m_AnyStateTransitionConstantArray, machine->m_AnyStateTransitionCount, any, a);
    machine->m_DefaultState = defaultState;
    // Matches the one motion set that State gives each state.
    machine->m_MotionSetCount = 1;
    return machine;
}

// Refers to its machine by index into the list later passed to Controller, so several layers and
// machines can be built in any order.
LayerConstant* ControllerBuilder::Layer(std::uint32_t machine, float weight, std::int32_t blending)
{
    LayerConstant* layer = m_Allocator.Construct<LayerConstant>();
    layer->m_StateMachineIndex = machine;
    layer->m_DefaultWeight = weight;
    layer->m_LayerBlendingMode = blending;
    // All bits are set, so the body mask excludes no part.
    layer->m_BodyMask = {0xFFFFFFFFu, 0xFFFFFFFFu};
    return layer;
}

ControllerConstant* ControllerBuilder::Controller(const std::vector<LayerConstant*>& layers,
                                                  const std::vector<StateMachineConstant*>& machines,
                                                  const std::vector<ParameterDesc>& parameters)
{
    ControllerConstant* controller = m_Allocator.Construct<ControllerConstant>();
    const std::uint32_t l = static_cast<std::uint32_t>(layers.size());
    auto* layerArray = Array<OffsetPtr<LayerConstant>>(l);
    for (std::uint32_t i = 0; i < l; ++i)
        layerArray[i] = layers[i];
    Fill(controller->m_LayerArray, controller->m_LayerCount, layerArray, l);
    const std::uint32_t m = static_cast<std::uint32_t>(machines.size());
    auto* machineArray = Array<OffsetPtr<StateMachineConstant>>(m);
    for (std::uint32_t i = 0; i < m; ++i)
        machineArray[i] = machines[i];
    Fill(controller->m_StateMachineArray, controller->m_StateMachineCount, machineArray, m);
    Parameters(*controller, parameters);
    // Has to come last, because it walks the layers and machines attached above and writes into
    // their states' leaf info.
    AssignLeafIndexOffsets(*controller);
    return controller;
}

// Gives each state's leaves a consecutive range in one numbering that runs across all layers, and
// returns the total. With one leaf in the first state and two in the second, the offsets are 0 and
// 1 and the total is 3.
std::uint32_t AssignLeafIndexOffsets(ControllerConstant& controller)
{
    std::uint32_t total = 0;
    for (std::uint32_t l = 0; l < controller.m_LayerCount; ++l)
    {
        const LayerConstant& layer = *controller.m_LayerArray[l];
        // A layer without a machine adds no leaves and must be skipped before its index is used.
        if (layer.m_StateMachineIndex == kNoIndex)
            continue;
        const StateMachineConstant& machine = *controller.m_StateMachineArray[layer.m_StateMachineIndex];
        for (std::uint32_t s = 0; s < machine.m_StateCount; ++s)
        {
            LeafInfoConstant& info = machine.m_StateConstantArray[s]->m_LeafInfoArray[layer.m_StateMachineMotionSetIndex];
            info.m_IndexOffset = total;
            total += info.m_Count;
        }
    }
    return total;
}

// Idle plays clip 1 and goes to Move over 0.25 while Run is set; Move blends clips 2 and 3 by
// Speed and returns with zero duration on the Jump trigger. Speed starts at 0.25, a quarter of the
// way between the two thresholds, so both clips of Move take part by default.
ControllerConstant* BuildTwoStateController(kinemora::memory::Allocator& allocator)
{
    ControllerBuilder b(allocator);
    StateConstant* idle = b.State("Idle", b.Leaf(1), {{1, 0.25f, {{kConditionIf, "Run"}}}});
    StateConstant* move = b.State("Move", b.Tree1D("Speed", {0.0f, 1.0f}, {2, 3}),
                                  {{0, 0.0f, {{kConditionIf, "Jump"}}}});
    return b.Controller({b.Layer(0)}, {b.Machine({idle, move})},
                        {{"Speed", kValueFloat, 0.25f}, {"Run", kValueBool}, {"Jump", kValueTrigger}});
}

} // namespace Orvex::animation_test
