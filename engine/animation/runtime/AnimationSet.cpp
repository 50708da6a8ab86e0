/*
 * Builds and frees the tables a controller needs for its clips, parameters and layers, and the
 * buffers for sampling those clips. AnimationSetCore::Create sizes its tables from the controller
 * constant, and ClipCacheSet::Create later walks the core's clip entries, so an entry without a
 * constant by then gets no cache. Each Destroy accepts null and must be given the allocator used
 * for creation.
 */
#include "engine/animation/runtime/AnimationSet.h"

#include "engine/animation/runtime/StateMachine.h"
#include "engine/animation/runtime/ValueArrays.h"

#include <algorithm>

namespace Orvex
{
AnimationSetCore* AnimationSetCore::Create(const ControllerConstant& constant, std::uint32_t clipCount,
                                           kinemora::memory::Allocator& allocator)
{
    AnimationSetCore* core = allocator.Construct<AnimationSetCore>();
    if (!core)
        return nullptr;
    core->layerCount = constant.m_LayerCount;
    core->clips = allocator.ConstructArray<AnimationSetClip>(clipCount);
    // The count drops to 0 when the array could not be allocated, so loops bounded by it do not
    // touch a null pointer. The parameter and layer counts follow the same rule.
    core->clipCount = core->clips ? clipCount : 0;
    const ValueArrayConstant* parameters = constant.m_Values.Get();
    const std::uint32_t parameterCount = parameters ? parameters->m_Count : 0;
    core->parameterMap = allocator.ConstructArray<std::int32_t>(parameterCount);
    core->parameterCount = core->parameterMap ? parameterCount : 0;
    // Marks each parameter as not yet mapped, since 0 would be a valid index.
    std::fill(core->parameterMap, core->parameterMap + core->parameterCount, -1);
    core->layerMasks = allocator.ConstructArray<ValuePresenceMask*>(constant.m_LayerCount);
    if (!core->layerMasks)
        core->layerCount = 0;

    std::uint32_t largest = 0;
    for (std::uint32_t l = 0; l < constant.m_LayerCount; ++l)
    {
        // A layer may have no state machine of its own, and then it adds nothing to the maximum.
        const std::uint32_t machine = constant.m_LayerArray[l]->m_StateMachineIndex;
        if (machine != kNoIndex)
            largest = std::max(largest, GetLargestLeafCount(*constant.m_StateMachineArray[machine]));
    }
    // Twice the largest leaf count, and at least 2: a largest count of 3 gives 6.
    core->largestBlendStateCount = largest ? 2 * largest : 2;
    return core;
}

void AnimationSetCore::Destroy(AnimationSetCore* core, kinemora::memory::Allocator& allocator)
{
    if (!core)
        return;
    // What the clip entries point to is freed before the array that holds the entries.
    for (std::uint32_t c = 0; c < core->clipCount; ++c)
        for (std::int16_t* table : core->clips[c].curves)
            if (table)
                allocator.Deallocate(table);
    for (std::uint32_t c = 0; c < core->clipCount; ++c)
        if (core->clips[c].integerTable)
            allocator.Deallocate(const_cast<std::int32_t*>(core->clips[c].integerTable));
    for (std::uint32_t l = 0; l < core->layerCount; ++l)
        DestroyValuePresenceMask(core->layerMasks[l], allocator);
    for (void* p : {static_cast<void*>(core->clips), static_cast<void*>(core->parameterMap),
                    static_cast<void*>(core->layerMasks)})
        if (p)
            allocator.Deallocate(p);
    DestroyValueArrayConstant(core->genericValues, allocator);
    allocator.Deallocate(core);
}

ClipCacheSet* ClipCacheSet::Create(const AnimationSetCore& core, bool useBoundCurveCounts,
                                   kinemora::memory::Allocator& allocator)
{
    ClipCacheSet* set = allocator.Construct<ClipCacheSet>();
    if (!set)
        return nullptr;
    set->caches = allocator.ConstructArray<ClipSampleCache*>(core.clipCount);
    set->count = set->caches ? core.clipCount : 0;
    std::uint32_t largest = 0;
    for (std::uint32_t c = 0; c < set->count; ++c)
    {
        const AnimationSetClip& entry = core.clips[c];
        set->caches[c] = nullptr;
        if (!entry.constant || !entry.constant->m_Clip)
            continue;
        const Clip& clip = *entry.constant->m_Clip;
        const std::uint32_t total = clip.GetCurveCount();
        // The cache may be limited to the bound curves, but the output may not. With 10 curves of
        // which 4 are bound, the cache covers 4 and the output still needs room for 10.
        const std::uint32_t count = useBoundCurveCounts ? std::min(entry.boundCurveCount, total) : total;
        set->caches[c] = CreateClipSampleCache(clip, count, allocator);
        // The sampled buffer always holds every curve of the clip.
        largest = std::max(largest, total);
    }
    // One output buffer serves the whole set, so it is sized for the clip with the most curves.
    set->output = CreateClipCurveValues(largest, allocator);
    return set;
}

void ClipCacheSet::Destroy(ClipCacheSet* set, kinemora::memory::Allocator& allocator)
{
    if (!set)
        return;
    for (std::uint32_t c = 0; c < set->count; ++c)
        DestroyClipSampleCache(set->caches[c], allocator);
    if (set->caches)
        allocator.Deallocate(set->caches);
    DestroyClipCurveValues(set->output, allocator);
    allocator.Deallocate(set);
}

} // namespace Orvex
