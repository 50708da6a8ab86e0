/*
 * Builds a controller by hand: one layer runs one state machine, whose single looping state plays
 * a blend tree holding one clip. All levels are allocated first, then linked from the leaf up to
 * the controller. The counts and indices set here are what the state machine evaluation reads, so
 * they have to agree with the one-element arrays.
 */
#include "engine/animation/runtime/SingleClipController.h"

#include "engine/animation/runtime/BlendTree.h"
#include "engine/animation/runtime/ValueArrays.h"

namespace Orvex
{
ControllerConstant* CreateSingleClipController(std::uint32_t clipID, float duration,
                                               kinemora::memory::Allocator& allocator)
{
    BlendTreeConstant* tree = CreateSingleClipBlendTree(clipID, allocator);
    auto* trees = allocator.ConstructArray<OffsetPtr<BlendTreeConstant>>(1);
    auto* treeIndex = allocator.ConstructArray<std::int32_t>(1);
    auto* leaf = allocator.ConstructArray<LeafInfoConstant>(1);
    auto* leafIDs = allocator.ConstructArray<std::uint32_t>(1);
    auto* state = allocator.Construct<StateConstant>();
    auto* states = allocator.ConstructArray<OffsetPtr<StateConstant>>(1);
    auto* machine = allocator.Construct<StateMachineConstant>();
    auto* machines = allocator.ConstructArray<OffsetPtr<StateMachineConstant>>(1);
    auto* layer = allocator.Construct<LayerConstant>();
    auto* layers = allocator.ConstructArray<OffsetPtr<LayerConstant>>(1);
    ValueArrayConstant* parameters = CreateValueArrayConstantFromTypes(nullptr, 0, allocator);
    auto* controller = allocator.Construct<ControllerConstant>();
    if (!tree || !trees || !treeIndex || !leaf || !leafIDs || !state || !states || !machine || !machines || !layer ||
        !layers || !parameters || !controller)
        return nullptr;
    // Built after the shared null test because it reads *parameters.
    ValueArray* defaults = CreateValueArray(*parameters, allocator);
    if (!defaults)
        return nullptr;

    // A zero, negative or NaN duration fails the comparison and becomes 1 second, so the node's
    // length stays positive.
    tree->m_NodeArray[0]->m_Duration = duration > 0.0f ? duration : 1.0f;
    trees[0] = tree;
    treeIndex[0] = 0;
    leafIDs[0] = clipID;
    leaf[0].m_IDArray = leafIDs;
    leaf[0].m_Count = 1;
    // Evaluation reports position in m_IDArray plus this offset, so the clip comes out as clip
    // index 0.
    leaf[0].m_IndexOffset = 0;
    state->m_BlendTreeConstantArray = trees;
    state->m_BlendTreeCount = 1;
    state->m_BlendTreeConstantIndexArray = treeIndex;
    state->m_LeafInfoArray = leaf;
    state->m_MotionSetCount = 1;
    // FindStateIndex accepts either ID, so both carry the clip's.
    state->m_NameID = clipID;
    state->m_PathID = clipID;
    state->m_Loop = true;
    states[0] = state;
    machine->m_StateConstantArray = states;
    machine->m_StateCount = 1;
    machine->m_DefaultState = 0;
    // Sizes the machine's memory, scratch and results. It must not be below the state's own count,
    // or the state's extra motion sets would not be evaluated.
    machine->m_MotionSetCount = 1;
    machines[0] = machine;
    layer->m_StateMachineIndex = 0;
    layer->m_DefaultWeight = 1.0f;
    layer->m_BodyMask = {0xFFFFFFFFu, 0xFFFFFFFFu};
    layers[0] = layer;
    controller->m_LayerArray = layers;
    controller->m_LayerCount = 1;
    controller->m_StateMachineArray = machines;
    controller->m_StateMachineCount = 1;
    controller->m_Values = parameters;
    controller->m_DefaultValues = defaults;
    return controller;
}

} // namespace Orvex
