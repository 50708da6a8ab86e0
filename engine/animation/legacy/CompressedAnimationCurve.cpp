/*
 * Packs the keys of a rotation curve into three bit streams and rebuilds them. Compression
 * collects times, values and slopes in key order; decompression first checks that the three
 * streams agree on the key count, then unpacks them and replaces the curve's keys in one step. No
 * flag says whether out-slopes were stored: the reader infers it from the number of slopes, so
 * both directions must keep the same slope layout.
 */
#include "engine/animation/legacy/CompressedAnimationCurve.h"

#include <cstdint>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Orvex
{
namespace
{
constexpr int kSlopeBits = 6;

bool SameBits(const Quaternionf& a, const Quaternionf& b)
{
    // Compares bit patterns, so 0.0 and -0.0 differ while NaNs with equal bits match.
    return std::memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

void CompressedAnimationCurve::CompressTimes(PackedBitVector& times, const AnimationCurveQuat& curve)
{
    const int count = curve.GetKeyCount();
    // Starting at 0 means only negative times shift the curve: keys at -0.5, 0 and 0.5 are stored
    // as 0, 50 and 100.
    float base = 0.0f;
    for (int i = 0; i < count; ++i)
        base = std::min(base, curve.GetKey(i).time);
    std::vector<uint32_t> deltas(static_cast<size_t>(count));
    uint32_t previous = 0;
    for (int i = 0; i < count; ++i)
    {
        // Hundredths of a second; damaged times (NaN, past the range) saturate.
        const float hundredths = (curve.GetKey(i).time - base) * 100.0f;
        // The fraction is cut off, so 0.256 s gives 25 and comes back as 0.25. Saturating first
        // matters because casting a float outside the range of uint32_t is undefined.
        const uint32_t t = !(hundredths > 0.0f)           ? 0u
                           : hundredths >= 4294967040.0f ? UINT32_MAX
                                                         : static_cast<uint32_t>(hundredths);
        // A key earlier than its predecessor gives a wrapped difference; the sum in
        // DecompressTimes wraps the same way and restores it.
        deltas[i] = t - previous;
        previous = t;
    }
    PackedBitVector::PackInts(times, deltas.data(), count);
}

void CompressedAnimationCurve::DecompressTimes(const PackedBitVector& times, float* out)
{
    std::vector<uint32_t> deltas(times.m_NumItems);
    PackedBitVector::UnpackInts(times, deltas.data());
    uint32_t sum = 0;
    for (size_t i = 0; i < deltas.size(); ++i)
    {
        sum += deltas[i];
        out[i] = static_cast<float>(sum) * 0.01f;
    }
}

void CompressedAnimationCurve::CompressQuaternionCurve(CompressedAnimationCurve& c, const AnimationCurveQuat& curve)
{
    const int count = curve.GetKeyCount();
    CompressTimes(c.m_Times, curve);
    std::vector<Quaternionf> values;
    std::vector<float> slopes;
    // Out-slopes are kept whenever one differs from its in-slope; storing only
    // the in-slopes then would lose them.
    bool split = false;
    for (int i = 0; i < count; ++i)
    {
        const Keyframe<Quaternionf>& key = curve.GetKey(i);
        values.push_back(key.value);
        for (int k = 0; k < 4; ++k)
            slopes.push_back(key.inSlope[k]);
        split = split || !SameBits(key.inSlope, key.outSlope);
    }
    if (split)
    {
        // Out-slopes follow all in-slopes. Two keys give 8 floats without them and 16 with them,
        // where key 1's out-slope starts at 4 * (2 + 1) = 12.
        for (int i = 0; i < count; ++i)
            for (int k = 0; k < 4; ++k)
                slopes.push_back(curve.GetKey(i).outSlope[k]);
    }
    PackedBitVector::PackQuaternions(c.m_Values, values.data(), count);
    PackedBitVector::PackFloats(c.m_Slopes, slopes.data(), 1, sizeof(float), static_cast<int>(slopes.size()),
                                kSlopeBits, false);
}

bool CompressedAnimationCurve::DecompressQuaternionCurve(const CompressedAnimationCurve& c, AnimationCurveQuat& curve)
{
    const uint32_t count = c.m_Times.m_NumItems;
    // An empty curve counts as split (0 == 0), which has no effect because the key loop does not
    // run.
    const bool split = c.m_Slopes.m_NumItems == 8 * count;
    if (c.m_Values.m_NumItems != count || (!split && c.m_Slopes.m_NumItems != 4 * count) || !c.m_Times.HasAllItems() ||
        !c.m_Values.HasAllItems() || !c.m_Slopes.HasAllItems())
        return false;
    std::vector<float> times(count), slopes(c.m_Slopes.m_NumItems);
    std::vector<Quaternionf> values(count);
    DecompressTimes(c.m_Times, times.data());
    PackedBitVector::UnpackQuaternions(c.m_Values, values.data());
    PackedBitVector::UnpackFloats(c.m_Slopes, slopes.data(), 1, sizeof(float), 0, -1);
    std::vector<Keyframe<Quaternionf>> keys(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        const float* in = &slopes[4 * i];
        const float* out = split ? &slopes[4 * (count + i)] : in;
        keys[i] = Keyframe<Quaternionf>(times[i], values[i], Quaternionf(in[0], in[1], in[2], in[3]),
                                        Quaternionf(out[0], out[1], out[2], out[3]));
    }
    curve.Assign(keys.data(), keys.data() + count);
    return true;
}

} // namespace Orvex
