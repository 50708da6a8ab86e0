/*
 * Turns lists of floats into clips and drives one animator around a controller. Build puts the
 * layout, defaults and animation set into the constants allocator and the per-animator records
 * into the counting one. Frame then hands the same input, output, state and scratch from pass to
 * pass, each building on what earlier ones left there. Parameter values live in the controller
 * memory hanging off the state, so Build has to run before SetParameter or Frame, and neither may
 * follow Release.
 */
#include "engine/animation/runtime/tests/support/TestAnimator.h"

#include "engine/animation/AnimationId.h"
#include "engine/animation/runtime/AvatarPass.h"
#include "engine/animation/runtime/ControllerEvaluation.h"
#include "engine/animation/runtime/ValueArrays.h"


namespace Orvex::animation_test
{
void* CountingAllocator::Allocate(std::uint32_t size, std::uint32_t align)
{
    void* p = m_Blocks.Allocate(size, align);
    // A failed allocation raises neither count, so both reflect blocks really handed out.
    m_Count += p ? 1 : 0;
    m_Live += p ? 1 : 0;
    return p;
}

// Only lowers the live count; the memory stays in the chain of blocks. Pointers are not tracked,
// so each block must be given back exactly once for the count to return to zero.
void CountingAllocator::Deallocate(void* p)
{
    if (p)
        --m_Live;
}

ClipConstant* MakeConstantClip(kinemora::memory::Allocator& allocator, const std::vector<float>& values, float length)
{
    Clip* clip = allocator.Construct<Clip>();
    const std::uint32_t n = static_cast<std::uint32_t>(values.size());
    // The values are copied into the allocator, so the caller's vector may go away while the clip
    // lives on.
    float* data = allocator.ConstructArray<float>(n);
    for (std::uint32_t i = 0; i < n; ++i)
        data[i] = values[i];
    clip->m_ConstantClip.data = data;
    clip->m_ConstantClip.m_Count = n;
    ClipConstant* constant = allocator.Construct<ClipConstant>();
    constant->m_Clip = clip;
    constant->m_StopTime = length;
    return constant;
}

// The frame count follows from the data, so curveCount must not be zero and frames should hold
// whole frames. Six floats with two curves make three frames.
ClipConstant* MakeDenseClip(kinemora::memory::Allocator& allocator, std::uint32_t curveCount,
                            const std::vector<float>& frames, float sampleRate)
{
    Clip* clip = allocator.Construct<Clip>();
    const std::uint32_t n = static_cast<std::uint32_t>(frames.size());
    float* data = allocator.ConstructArray<float>(n);
    for (std::uint32_t i = 0; i < n; ++i)
        data[i] = frames[i];
    DenseClip& dense = clip->m_DenseClip;
    dense.m_CurveCount = curveCount;
    dense.m_FrameCount = static_cast<std::int32_t>(n / curveCount);
    dense.m_SampleRate = sampleRate;
    dense.m_SampleArray = data;
    dense.m_SampleCount = n;
    ClipConstant* constant = allocator.Construct<ClipConstant>();
    constant->m_Clip = clip;
    // The last frame lies exactly at the stop time, and n frames span n - 1 intervals: three
    // frames at rate 2 end at 1.0.
    constant->m_StopTime = static_cast<float>(dense.m_FrameCount - 1) / sampleRate;
    return constant;
}

void TestAnimator::Build(const ControllerConstant* controllerConstant, const AvatarConstant* avatarConstant,
                         const std::vector<std::uint32_t>& boundTypes, const std::vector<TestClip>& clips)
{
    controller = controllerConstant;
    avatar = avatarConstant;
    // This layout comes first because the defaults, the layer masks, the output and the controller
    // records are all created from it.
    bound = CreateValueArrayConstantFromTypes(boundTypes.data(), static_cast<std::uint32_t>(boundTypes.size()),
                                              constants);
    defaults = CreateValueArray(*bound, constants);
    set = AnimationSetCore::Create(*controller, static_cast<std::uint32_t>(clips.size()), constants);
    set->genericValues = bound;
    for (std::uint32_t c = 0; c < clips.size(); ++c)
    {
        AnimationSetClip& entry = set->clips[c];
        entry.constant = clips[c].constant;
        entry.clipIndex = static_cast<std::int32_t>(c);
        entry.boundCurveCount = clips[c].constant->m_Clip->GetCurveCount();
        for (int kind = 0; kind < kBoundKindCount; ++kind)
        {
            const std::vector<std::int16_t>& table = clips[c].curves[kind];
            // A clip without a table for this kind keeps the pointer that Create left in the
            // entry.
            if (table.empty())
                continue;
            entry.curves[kind] = constants.ConstructArray<std::int16_t>(static_cast<std::uint32_t>(table.size()));
            for (std::size_t i = 0; i < table.size(); ++i)
                entry.curves[kind][i] = table[i];
        }
    }
    for (std::uint32_t l = 0; l < set->layerCount; ++l)
    {
        set->layerMasks[l] = CreateValuePresenceMask(*bound, constants);
        // Selects every bound value, so the layer masks restrict nothing.
        SetValuePresenceMask(*set->layerMasks[l], true);
    }
    // The bindings below keep a raw pointer into this vector, so it must not be resized after
    // Build.
    layerRootMotion.assign(controller->m_LayerCount, 1);
    // The records follow once the set is filled in, because the caches are created from it and the
    // controller scratch takes its largest blend state count.
    caches = ClipCacheSet::Create(*set, false, records);
    input = CreateAnimatorFrameInput(controller->m_LayerCount, records);
    output = CreateAnimatorFrameOutput(*avatar, true, bound, records);
    state = CreateAnimatorRuntimeState(records);
    scratch = CreateAnimatorScratch(*avatar, records);
    state->m_ControllerMemory = CreateControllerMemory(*controller, *avatar, *bound, records);
    scratch->controller = CreateControllerScratch(*controller, *avatar, set->largestBlendStateCount, *bound, records);
    bindings = {bound, defaults, nullptr, layerRootMotion.data(), avatar, controller, set};
}

// Runs the passes in dependency order: state machines, then the layers, then the root, and for a
// human avatar the avatar pass followed by the two IK passes.
void TestAnimator::Frame(float deltaTime)
{
    input->deltaTime = deltaTime;
    EvaluateStateMachines(*avatar, *input, *output, *state, *scratch, controller, *set);
    EvaluateLayers(bindings, *input, *output, *state, *scratch, *caches);
    AccumulateAvatarX(*avatar, *input, *output, *state, *scratch);
    if (IsHumanAvatar(*avatar))
    {
        EvaluateAvatarPass(*avatar, *input, *output, *state, *scratch, controller);
        SolveIKPass(*avatar, *input, *output, *state, *scratch, controller);
        FinishIKPass(*avatar, *input, *output, *state, *scratch);
    }
    // Cleared only at the end, so that during the first frame each pass still sees it as it was at
    // the start.
    state->m_FirstEval = false;
}

// The name must belong to one of the controller's parameters, because the lookup result is used
// directly as an index.
void TestAnimator::SetParameter(const char* name, float value)
{
    const std::int32_t index = FindValueIndex(controller->m_Values.Get(), ComputeAnimationId(name));
    const ValueConstant& entry = controller->m_Values->m_ValueArray[index];
    ValueArray& values = Parameters();
    if (entry.m_Type == kValueFloat)
        values.m_FloatValues[entry.m_Index] = value;
    else if (entry.m_Type == kValueInt)
        values.m_IntValues[entry.m_Index] = static_cast<std::int32_t>(value);
    else
        values.m_BoolValues[entry.m_Index] = value != 0.0f;
}

void TestAnimator::Release()
{
    // A null state marks both an animator that was never built and one already released, which
    // lets the destructor run after an explicit Release.
    if (!state)
        return;
    // The controller scratch and memory are reached through scratch and state, so they must go
    // before their owners.
    DestroyControllerScratch(scratch->controller, records);
    DestroyControllerMemory(state->m_ControllerMemory.Get(), records);
    DestroyAnimatorScratch(scratch, records);
    DestroyRecord(state, records);
    DestroyAnimatorFrameOutput(output, records);
    DestroyAnimatorFrameInput(input, records);
    ClipCacheSet::Destroy(caches, records);
    state = nullptr;
}

} // namespace Orvex::animation_test
