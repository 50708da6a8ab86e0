#pragma once

// One animator's evaluation records around a controller, for tests and
// benchmarks: clips made in code (constant and dense curves), the animation
// set with each clip's curve tables, the per-animator records created
// through a counting allocator, and one frame of evaluation.

#include "engine/animation/BlobAllocator.h"
#include "engine/animation/runtime/AnimationSet.h"
#include "engine/animation/runtime/RuntimeRecords.h"

#include <cstdint>
#include <vector>

namespace Orvex::animation_test
{
// Counts the blocks it hands out. They come from one chain of large blocks,
// as an animator's records must: offset pointers reach only within ±2 GiB,
// which separate heap blocks do not promise.
class CountingAllocator : public kinemora::memory::Allocator
{
public:
    void* Allocate(std::uint32_t size, std::uint32_t align) override;
    void Deallocate(void* p) override;
    std::uint32_t GetAllocationCount() const { return m_Count; }
    std::int32_t GetLiveCount() const { return m_Live; }

private:
    kinemora::memory::ChainedAllocator m_Blocks{1u << 20};
    std::uint32_t m_Count = 0;
    std::int32_t m_Live = 0;
};

// A clip whose curves hold the given constant values over [0, length].
ClipConstant* MakeConstantClip(kinemora::memory::Allocator& allocator, const std::vector<float>& values,
                               float length = 1.0f);
// A clip of dense frames (frame after frame, curveCount values each) at sampleRate.
ClipConstant* MakeDenseClip(kinemora::memory::Allocator& allocator, std::uint32_t curveCount,
                            const std::vector<float>& frames, float sampleRate);

struct TestClip
{
    const ClipConstant* constant;
    std::vector<std::int16_t> curves[kBoundKindCount]; // per bound value of each kind, -1 not animated
};

struct TestAnimator
{
    kinemora::memory::ChainedAllocator constants{1u << 16};
    CountingAllocator records;
    const ControllerConstant* controller = nullptr;
    const AvatarConstant* avatar = nullptr;
    ValueArrayConstant* bound = nullptr;
    ValueArray* defaults = nullptr;
    AnimationSetCore* set = nullptr;
    ClipCacheSet* caches = nullptr;
    AnimatorFrameInput* input = nullptr;
    AnimatorFrameOutput* output = nullptr;
    AnimatorRuntimeState* state = nullptr;
    AnimatorScratch* scratch = nullptr;
    ControllerEvaluationBindings bindings;
    std::vector<std::uint8_t> layerRootMotion;

    TestAnimator() = default;
    TestAnimator(const TestAnimator&) = delete;
    TestAnimator& operator=(const TestAnimator&) = delete;
    ~TestAnimator() { Release(); }
    // Destroys the per-animator records (the constants stay).
    void Release();

    // controller and avatar live in constants (or longer); boundTypes are
    // the value types of the bound values; clips fill the set's table in
    // leaf order.
    void Build(const ControllerConstant* controller, const AvatarConstant* avatar,
               const std::vector<std::uint32_t>& boundTypes, const std::vector<TestClip>& clips);
    // State machines, layers, the avatar's root and, for a human avatar, the
    // avatar and IK passes.
    void Frame(float deltaTime);
    ValueArray& Parameters() { return *state->m_ControllerMemory->m_Values; }
    void SetParameter(const char* name, float value);
    const StateMachineMemory& Machine(std::uint32_t s) const
    {
        return *state->m_ControllerMemory->m_StateMachineMemory[s];
    }
};

} // namespace Orvex::animation_test
