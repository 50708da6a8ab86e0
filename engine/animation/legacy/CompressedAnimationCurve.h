#pragma once

// A rotation curve stored in bit-packed streams: key times in hundredths
// of a second as differences, values as 32-bit quaternions, slopes at 6
// bits each (in-slopes only when every out-slope equals its in-slope).
// Key times before 0 come back shifted to start at 0.

#include "engine/base/math/AnimationCurve.h"
#include "engine/mesh/PackedBitVector.h"

#include <string>

namespace Orvex
{
struct CompressedAnimationCurve
{
    std::string m_Path;
    PackedBitVector m_Times;
    PackedBitVector m_Values{PackedBitVectorForm::kQuaternion};
    PackedBitVector m_Slopes{PackedBitVectorForm::kFloat};
    int32_t m_PreInfinity = kCurveClamp;
    int32_t m_PostInfinity = kCurveClamp;

    static const char* GetTypeString() { return "CompressedAnimationCurve"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Path, "m_Path");
        transfer.Transfer(m_Times, "m_Times");
        transfer.Transfer(m_Values, "m_Values");
        transfer.Transfer(m_Slopes, "m_Slopes");
        transfer.Transfer(m_PreInfinity, "m_PreInfinity");
        transfer.Transfer(m_PostInfinity, "m_PostInfinity");
    }

    static void CompressTimes(PackedBitVector& times, const AnimationCurveQuat& curve);
    // out holds one time per key.
    static void DecompressTimes(const PackedBitVector& times, float* out);
    // The curve's path and wrap modes are copied by the caller's clip.
    static void CompressQuaternionCurve(CompressedAnimationCurve& compressed, const AnimationCurveQuat& curve);
    // False (curve untouched) when the streams disagree on the key count or hold fewer items than they announce.
    static bool DecompressQuaternionCurve(const CompressedAnimationCurve& compressed, AnimationCurveQuat& curve);
};

} // namespace Orvex
