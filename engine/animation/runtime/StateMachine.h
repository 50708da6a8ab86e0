#pragma once

// One state machine advanced by one frame: the current state's time, the
// transition search (conditions, triggers, exit times), script jumps, and
// the running transition's blend and completion. The records it needs per
// animator are created here, sized so that evaluation allocates nothing.

#include "engine/animation/BlobAllocator.h"
#include "engine/animation/RuntimeMemory.h"
#include "engine/animation/runtime/BlendTree.h"
#include "engine/animation/runtime/ControllerConstant.h"

#include <cstdint>

namespace Orvex
{
struct AnimationSetCore;

constexpr std::uint32_t kAnyStateTransitionBase = 20000;
constexpr std::uint32_t kGotoStateTransitionId = 30000;

// A jump requested by script (state ID non-zero), or a pending start time
// for the next state (state ID 0).
struct GotoStateRequest
{
    std::uint32_t stateID = 0;
    float normalizedTime = 0.0f;
    float transitionDuration = 0.0f;
    float transitionTime = 0.0f;
    float startOffset = 0.0f; // seconds already run past the exit point
};

struct MotionSetResult
{
    std::uint32_t leafCount = 0;
    std::int32_t* clipIndices = nullptr;
    float* weights = nullptr;
    float* cycleOffsets = nullptr;
    std::uint8_t* reverse = nullptr;
    std::uint8_t* mirror = nullptr;
};

struct StateResult
{
    MotionSetResult* motionSets = nullptr;
    float time = 0.0f;
    float previousTime = 0.0f;
    bool ikOnFeet = false;
};

struct StateMachineResult
{
    float w = 0.0f;
    StateResult current;
    StateResult next;
    std::uint32_t motionSetCount = 0;
};

struct StateMachineScratch
{
    BlendTreeArguments* inputs = nullptr;
    BlendTreeLeafResult** outputs = nullptr;
    BlendTreeScratch** workspaces = nullptr;
    std::uint32_t motionSetCount = 0;
    // Set by the controller evaluation before each run.
    const ValueArrayConstant* parameters = nullptr;
    std::uint8_t* triggerConsumed = nullptr; // per bool slot
};

struct StateMachineInput
{
    float deltaTime = 0.0f;
    ValueArray* values = nullptr;          // the parameters
    const float* motionSetWeights = nullptr;
    GotoStateRequest* request = nullptr;
};

std::int32_t FindStateIndex(const StateMachineConstant& machine, std::uint32_t id);
const TransitionConstant* GetTransition(const StateMachineConstant& machine, const StateConstant& state,
                                        std::uint32_t transitionID);
const BlendTreeConstant* GetStateBlendTree(const StateConstant& state, std::uint32_t motionSet);
// Largest number of leaves / nodes of any blend tree of any state.
std::uint32_t GetLargestLeafCount(const StateMachineConstant& machine);
std::uint32_t GetLargestNodeCount(const StateMachineConstant& machine);

StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& machine,
                                             kinemora::memory::Allocator& allocator);
void DestroyStateMachineMemory(StateMachineMemory* memory, kinemora::memory::Allocator& allocator);
StateMachineScratch* CreateStateMachineScratch(const StateMachineConstant& machine, std::uint32_t leafCount,
                                               kinemora::memory::Allocator& allocator);
void DestroyStateMachineScratch(StateMachineScratch* scratch, kinemora::memory::Allocator& allocator);
StateMachineResult* CreateStateMachineResult(const StateMachineConstant& machine, std::uint32_t leafCount,
                                             kinemora::memory::Allocator& allocator);
void DestroyStateMachineResult(StateMachineResult* result, kinemora::memory::Allocator& allocator);

// Whether transition holds between the current state's previous and
// current normalized times; exitOffset receives the time run past its exit time.
bool EvaluateTransitionConditions(const TransitionConstant& transition, const ValueArrayConstant* parameters,
                                  const ValueArray& values, float previous, float current, float& exitOffset);

void EvaluateStateMachine(const StateMachineConstant& machine, const StateMachineInput& input,
                          StateMachineResult& result, StateMachineMemory& memory, StateMachineScratch& scratch,
                          const AnimationSetCore* set);

} // namespace Orvex
