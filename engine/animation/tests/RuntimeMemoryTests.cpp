/*
 * Builds animator runtime state out of separately allocated records, flattens it into one block
 * and reads it back through OpenBlob. The first test follows nested pointers, arrays of pointers
 * and pointers inside array elements across a second byte copy. The second puts an invalid value
 * in one bool byte and expects the open to fail.
 */
#include "engine/animation/BlobFlatten.h"
#include "engine/animation/RuntimeMemory.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Orvex;

TEST(RuntimeMemory, AFlattenedRuntimeStateIsOneRelocatableBlock)
{
    kinemora::memory::ChainedAllocator records(4096);
    AnimatorRuntimeState* state = records.Construct<AnimatorRuntimeState>();
    ControllerMemory* controller = records.Construct<ControllerMemory>();
    state->m_ControllerMemory = controller;
    state->m_AvatarX.t = {1.0f, 2.0f, 3.0f, 0.0f};
    controller->m_StateMachineCount = 2;
    // Both levels are offset pointers, the array itself and each slot in it, so flattening has to
    // follow two of them to reach a state machine.
    controller->m_StateMachineMemory = records.ConstructArray<OffsetPtr<StateMachineMemory>>(2);
    for (int i = 0; i < 2; ++i)
    {
        StateMachineMemory* machine = records.Construct<StateMachineMemory>();
        machine->m_CurrentStateIndex = 10 + i;
        machine->m_MotionSetCount = 1;
        machine->m_MotionSetAutoWeightArray = records.ConstructArray<float>(1);
        machine->m_MotionSetAutoWeightArray[0] = 0.5f + i;
        controller->m_StateMachineMemory[i] = machine;
    }
    controller->m_LayerCount = 1;
    controller->m_InteruptedTransitionsBlendingStateArray = records.ConstructArray<BlendingState>(1);
    controller->m_LayerWeights = records.ConstructArray<float>(1);
    controller->m_LayerWeights[0] = 0.75f;
    HumanPose* frozen = records.Construct<HumanPose>();
    frozen->m_DoFArray[51] = 0.25f;
    // The frozen pose is reachable only through a pointer inside an array element. Its neighbour
    // m_MotionBlending stays unset and must still read as null after the copy.
    controller->m_InteruptedTransitionsBlendingStateArray[0].m_HumanPoseBlending = frozen;
    ValueArray* values = records.Construct<ValueArray>();
    values->m_BoolCount = 3;
    values->m_BoolValues = records.ConstructArray<bool>(3);
    values->m_BoolValues[2] = true;
    controller->m_Values = values;

    kinemora::memory::KinemoraAllocator heap;
    // Receives the byte length of the flat block, which the copy and OpenBlob below depend on.
    std::size_t size = 0;
    AnimatorRuntimeState* flat = FlattenAnimatorRuntimeState(*state, heap, size);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(flat) % 16, 0u);

    // Moved once more with a byte copy, it still reads the same.
    void* moved = heap.Allocate(static_cast<std::uint32_t>(size), 16);
    std::memcpy(moved, flat, size);
    // With the first block released before anything is read, the copy cannot lean on addresses
    // inside it.
    heap.Deallocate(flat);
    AnimatorRuntimeState* copy = OpenBlob<AnimatorRuntimeState>(moved, size);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_AvatarX.t.y, 2.0f);
    EXPECT_TRUE(copy->m_FirstEval);
    const ControllerMemory& c = *copy->m_ControllerMemory;
    EXPECT_EQ(c.m_StateMachineMemory[1]->m_CurrentStateIndex, 11u);
    EXPECT_EQ(c.m_StateMachineMemory[1]->m_MotionSetAutoWeightArray[0], 1.5f);
    EXPECT_EQ(c.m_LayerWeights[0], 0.75f);
    EXPECT_EQ(c.m_InteruptedTransitionsBlendingStateArray[0].m_HumanPoseBlending->m_DoFArray[51], 0.25f);
    EXPECT_TRUE(c.m_InteruptedTransitionsBlendingStateArray[0].m_MotionBlending.IsNull());
    EXPECT_TRUE(c.m_Values->m_BoolValues[2]);
    heap.Deallocate(moved);
}

TEST(RuntimeMemory, OpenBlobRefusesBoolBytesOtherThanZeroOrOne)
{
    kinemora::memory::ChainedAllocator records(4096);
    AnimatorRuntimeState* state = records.Construct<AnimatorRuntimeState>();
    std::vector<std::uint8_t> bytes = FlattenBlob(*state);
    // Written into the bytes rather than through the field, because a bool variable cannot validly
    // hold 7.
    bytes[offsetof(AnimatorRuntimeState, m_FirstEval)] = 7;
    // No child records are attached to the state, so a buffer the size of the root record is
    // enough; attaching one would need a larger buffer here.
    alignas(16) std::uint8_t storage[sizeof(AnimatorRuntimeState)];
    std::memcpy(storage, bytes.data(), bytes.size());
    EXPECT_EQ(OpenBlob<AnimatorRuntimeState>(storage, bytes.size()), nullptr);
}
