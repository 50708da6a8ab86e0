// Reads an animation clip from arbitrary bytes as an asset file would hand
// it over (plain or with compressed rotation curves), then drives what the
// loaded data feeds: the time range, curve sampling and the re-compression
// a write performs.

#include "engine/animation/legacy/AnimationClip.h"
#include "engine/animation/legacy/CompressedAnimationCurve.h"
#include "engine/animation/legacy/LegacyAnimationModule.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/object/SerializeUtility.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
namespace
{
bool Initialize()
{
    StartObjectModel({&RegisterCoreClassCallbacks, &RegisterLegacyAnimationClasses});
    return true;
}

template <class Records>
void SampleCurves(Records& records, float time)
{
    for (auto& record : records)
        if (record.curve.GetKeyCount() > 0)
            (void)record.curve.EvaluateClamped(record.curve.WrapTimeIntoRange(time));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool initialized = Initialize();
    (void)initialized;
    const std::vector<std::uint8_t> bytes(data, data + size);
    AnimationClip* clip = ProduceObject<AnimationClip>();
    clip->Reset();
    ReadObjectFromVector(*clip, bytes, 0);
    clip->CheckConsistency();
    clip->AwakeAfterLoad(kAwakeFromFile);
    const auto range = clip->GetTimeRange();
    for (float t : {range.first, 0.5f * (range.first + range.second), range.second})
    {
        SampleCurves(clip->GetRotationCurves(), t);
        SampleCurves(clip->GetPositionCurves(), t);
        SampleCurves(clip->GetScaleCurves(), t);
        SampleCurves(clip->GetFloatCurves(), t);
    }
    std::vector<CompressedAnimationCurve> compressed;
    clip->CompressRotationCurves(compressed);
    clip->DecompressRotationCurves(compressed);
    DestroySingleObject(clip);
    return 0;
}

} // namespace Orvex
