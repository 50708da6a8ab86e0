#pragma once

// The per-animator records of one frame's evaluation: input, output, the
// scratch of the avatar and of the controller (leaf slots, layer result,
// masks, played clips), and the bindings' evaluation record. Everything the
// evaluation touches is created here, sized for the worst case, so that a
// frame allocates nothing.

#include "engine/animation/AvatarConstant.h"
#include "engine/animation/BlobAllocator.h"
#include "engine/animation/HumanPose.h"
#include "engine/animation/RuntimeMemory.h"
#include "engine/animation/runtime/AnimationSet.h"
#include "engine/animation/runtime/StateMachine.h"

#include <cstdint>

namespace Orvex
{
struct AnimatorFrameInput
{
    std::uint32_t requestCount = 0;
    GotoStateRequest* requests = nullptr; // per layer
    float deltaTime = 0.0f;               // seconds, animator speed applied
    std::int32_t targetIndex = -1;
    float targetNormalizedTime = 1.0f;
    float pivotWeight = 1.0f; // pivot correction weight
    bool stabilizeFeet = false;
    bool fullPoseRoot = false;
};

struct AnimatorFrameOutput
{
    ValueArray* values = nullptr;
    SkeletonPose* skeletonPose = nullptr;
    MotionRecord* motion = nullptr;
    HumanPose* rootPose = nullptr;
    HumanPose* fullPose = nullptr;
};

struct PlayedClip
{
    std::int32_t clipIndex = -1;
    std::int32_t layer = -1;
    float weight = 0.0f;
    float previousTime = 0.0f;
    float currentTime = 0.0f;
    std::uint8_t reverse = 0;
};

struct LeafSlots
{
    ValueArray** values = nullptr;
    MotionRecord** motions = nullptr;
    HumanPose** poses = nullptr;
    float* weights = nullptr;
    std::uint32_t count = 0;
};

struct ControllerScratch
{
    StateMachineScratch** machineScratch = nullptr;
    StateMachineResult** machineResults = nullptr;
    std::uint32_t machineCount = 0;
    float* motionSetWeights = nullptr;
    LeafSlots* slots = nullptr;
    ValueArray* layerValues = nullptr;
    MotionRecord* layerMotion = nullptr;
    HumanPose* layerPose = nullptr;
    std::uint32_t playedCount = 0;
    std::uint32_t playedCapacity = 0;
    PlayedClip* played = nullptr;
    ValueArray* clipStart = nullptr;
    ValueArray* clipStop = nullptr;
    ValuePresenceMask* sampledMask = nullptr;
    ValuePresenceMask* layerMask = nullptr;
    ValuePresenceMask* remainingMask = nullptr;
    std::uint8_t* triggerConsumed = nullptr; // per bool slot of the parameters
    std::uint8_t ikFlag = 0;
    std::uint8_t writeFlag = 0;
};

struct AnimatorScratch
{
    SkeletonPose* humanPoses[3] = {}; // A, B, C of the human skeleton
    SkeletonPose* rootMotionPoses[2] = {};
    HumanPose* referencePose = nullptr;
    ControllerScratch* controller = nullptr;
    xform predictedAvatarX;
    float4 footSpeeds{0, 0, 0, 0}; // left linear, left angular, right linear, right angular
    std::uint8_t feetIK = 0;
};

// What the controller's bindings give the evaluation.
struct ControllerEvaluationBindings
{
    const ValueArrayConstant* values = nullptr; // the bound values
    const ValueArray* defaults = nullptr;       // their rest values
    const std::int32_t* skeletonBindings = nullptr; // per avatar node: position, rotation, scale slot or -1
    const std::uint8_t* layerRootMotion = nullptr;  // per layer
    const AvatarConstant* avatar = nullptr;
    const ControllerConstant* controller = nullptr;
    const AnimationSetCore* set = nullptr;
};

bool IsHumanAvatar(const AvatarConstant& avatar);

AnimatorFrameInput* CreateAnimatorFrameInput(std::uint32_t layerCount, kinemora::memory::Allocator& allocator);
void DestroyAnimatorFrameInput(AnimatorFrameInput* input, kinemora::memory::Allocator& allocator);
AnimatorRuntimeState* CreateAnimatorRuntimeState(kinemora::memory::Allocator& allocator);
void DestroyRecord(void* record, kinemora::memory::Allocator& allocator);
AnimatorScratch* CreateAnimatorScratch(const AvatarConstant& avatar, kinemora::memory::Allocator& allocator);
void DestroyAnimatorScratch(AnimatorScratch* scratch, kinemora::memory::Allocator& allocator);
// values: the bound values' constant (null: no output values).
AnimatorFrameOutput* CreateAnimatorFrameOutput(const AvatarConstant& avatar, bool hasTransformHierarchy,
                                               const ValueArrayConstant* values,
                                               kinemora::memory::Allocator& allocator);
void DestroyAnimatorFrameOutput(AnimatorFrameOutput* output, kinemora::memory::Allocator& allocator);
ControllerMemory* CreateControllerMemory(const ControllerConstant& controller, const AvatarConstant& avatar,
                                         const ValueArrayConstant& values, kinemora::memory::Allocator& allocator);
void DestroyControllerMemory(ControllerMemory* memory, kinemora::memory::Allocator& allocator);
ControllerScratch* CreateControllerScratch(const ControllerConstant& controller, const AvatarConstant& avatar,
                                           std::uint32_t largestBlendStateCount, const ValueArrayConstant& values,
                                           kinemora::memory::Allocator& allocator);
void DestroyControllerScratch(ControllerScratch* scratch, kinemora::memory::Allocator& allocator);

} // namespace Orvex
