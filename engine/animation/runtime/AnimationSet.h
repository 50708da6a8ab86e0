#pragma once

// A controller's clips as the runtime evaluates them: the runtime form of a
// clip's muscle constant, the animation set core (sizes, clip table,
// parameter map, per-layer value masks) built from the controller constant,
// and the per-animator clip memory (one sample cache per clip and a shared
// curve buffer).

#include "engine/animation/BlobAllocator.h"
#include "engine/animation/HumanPose.h"
#include "engine/animation/MuscleClipChannels.h"
#include "engine/animation/RuntimeMemory.h"
#include "engine/animation/runtime/ClipSampling.h"
#include "engine/animation/runtime/ControllerConstant.h"

#include <cstdint>

namespace Orvex
{
struct ClipValueDelta
{
    float m_Start = 0.0f;
    float m_Stop = 0.0f;
};

// What evaluation reads of a clip: its curves, time range, root-motion
// frames, loop flags and which curve carries each muscle-clip channel.
struct ClipConstant
{
    const Clip* m_Clip = nullptr;
    HumanPose m_DeltaPose;
    xform m_StartX, m_LeftFootStartX, m_RightFootStartX, m_MotionStartX, m_MotionStopX;
    float m_StartTime = 0.0f, m_StopTime = 1.0f, m_OrientationOffsetY = 0.0f, m_Level = 0.0f, m_CycleOffset = 0.0f;
    std::int32_t m_IndexArray[kMuscleClipChannelCount]; // channel -> curve, -1 when absent
    std::uint32_t m_ValueArrayDeltaCount = 0;
    const ClipValueDelta* m_ValueArrayDelta = nullptr; // per curve
    bool m_Mirror = false, m_LoopTime = false, m_LoopBlend = false, m_LoopBlendOrientation = false,
         m_LoopBlendPositionY = false, m_LoopBlendPositionXZ = false, m_KeepOriginalOrientation = false,
         m_KeepOriginalPositionY = true, m_KeepOriginalPositionXZ = false, m_HeightFromFeet = false;

    ClipConstant()
    {
        ConstructHumanPose(m_DeltaPose);
        for (std::int32_t& index : m_IndexArray)
            index = -1;
    }
};

// Kinds of bound value, in the order of AnimationSetClip's curve tables.
enum BoundValueKind
{
    kBoundPosition,
    kBoundRotation,
    kBoundScale,
    kBoundFloat,
    kBoundInteger,
    kBoundKindCount
};

// One clip of the set: per bound value of each kind the clip curve that
// animates it (-1: not animated by this clip).
struct AnimationSetClip
{
    const ClipConstant* constant = nullptr; // null: the clip plays nothing
    std::int32_t clipIndex = -1;
    std::uint32_t boundCurveCount = 0;
    std::int16_t* curves[kBoundKindCount] = {};
    const std::int32_t* integerTable = nullptr; // object-reference values by sampled index
    std::uint32_t integerCount = 0;

    float GetLength() const { return constant ? constant->m_StopTime - constant->m_StartTime : 0.0f; }
};

struct AnimationSetCore
{
    std::uint32_t largestBlendStateCount = 2;
    std::uint32_t layerCount = 0;
    std::uint32_t clipCount = 0;
    AnimationSetClip* clips = nullptr;
    std::uint32_t parameterCount = 0;
    std::int32_t* parameterMap = nullptr; // per parameter the bound float value that drives it, -1
    ValueArrayConstant* genericValues = nullptr; // the bound values, null until the builder sets them
    ValuePresenceMask** layerMasks = nullptr;    // per layer the values it may write
    std::int32_t gravityWeightIndex = -1;
    std::int32_t integerStride = -1;

    static AnimationSetCore* Create(const ControllerConstant& constant, std::uint32_t clipCount,
                                    kinemora::memory::Allocator& allocator);
    static void Destroy(AnimationSetCore* core, kinemora::memory::Allocator& allocator);
};

struct ClipCacheSet
{
    std::uint32_t count = 0;
    ClipSampleCache** caches = nullptr;
    ClipCurveValues* output = nullptr;

    static ClipCacheSet* Create(const AnimationSetCore& core, bool useBoundCurveCounts,
                                kinemora::memory::Allocator& allocator);
    static void Destroy(ClipCacheSet* set, kinemora::memory::Allocator& allocator);
};

} // namespace Orvex
