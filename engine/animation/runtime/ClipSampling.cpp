/*
 * Evaluates clip curves at a time, either the whole clip into an array or one curve by number.
 * Streamed curves go through the cache, which holds the latest key read per curve and the place in
 * the stream where reading stopped; dense curves blend two frames and constant ones are copied.
 * IsClipConsistent checks the layout that the sampling code relies on, and the create and destroy
 * pairs manage the buffers through the caller's allocator.
 */
#include "engine/animation/runtime/ClipSampling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Orvex
{
namespace
{
// A frame header is time and key count; a key is a curve index and four coefficients.
// BuildStreamedKeys writes the same sizes.
constexpr std::uint32_t kFrameHeaderWords = 2;
constexpr std::uint32_t kKeyWords = 5;

float WordAsFloat(std::uint32_t word)
{
    float f;
    std::memcpy(&f, &word, sizeof f);
    return f;
}

void ReadForward(const StreamedClip& streamed, ClipSampleCache& cache, float time)
{
    if (time == cache.time)
        return;
    // The stream can't be read backwards, so an earlier time starts again from the first frame.
    // Going from 1.5 s to 1.2 s rereads the frames up to 1.2 s, while going on to 1.8 s reads just
    // the new ones.
    if (time < cache.time)
    {
        cache.time = -std::numeric_limits<float>::infinity();
        cache.position = 0;
    }
    const std::uint32_t* words = streamed.data.Get();
    std::uint32_t at = cache.position / 4;
    while (at + kFrameHeaderWords <= streamed.m_Size)
    {
        const float frameTime = WordAsFloat(words[at]);
        const std::uint32_t keyCount = words[at + 1];
        // The first frame later than time stays unread, and cache.position is left on it for the
        // next call.
        if (frameTime > time)
            break;
        // Checked at load; the guard keeps a damaged stream inside its words.
        if (keyCount > (streamed.m_Size - at - kFrameHeaderWords) / kKeyWords)
            break;
        const std::uint32_t* key = words + at + kFrameHeaderWords;
        for (std::uint32_t k = 0; k < keyCount; ++k, key += kKeyWords)
        {
            if (key[0] >= cache.streamedCount)
                continue;
            cache.keys[key[0]] = {frameTime, WordAsFloat(key[1]), WordAsFloat(key[2]), WordAsFloat(key[3]),
                                  WordAsFloat(key[4])};
            ++cache.keysRead;
        }
        at += kFrameHeaderWords + keyCount * kKeyWords;
    }
    cache.position = at * 4;
    cache.time = time;
}

// Horner form of the cubic. With a = -1, b = 3, c = d = 0, one second after the key gives 1 * (0 +
// 1 * (3 - 1)) = 2.
float EvaluateKey(const StreamedCacheKey& key, float time)
{
    const float u = time - key.time;
    return key.d + u * (key.c + u * (key.b + u * key.a));
}

void DenseFrames(const DenseClip& dense, float time, std::uint32_t& i0, std::uint32_t& i1, float& r)
{
    // f is the time in frames: at 30 frames per second from 0, time 0.05 gives f = 1.5, so frames
    // 1 and 2 with r = 0.5. Past the end both indices clamp to the last frame and its value holds.
    // This needs at least one frame, which IsClipConsistent demands of clips with dense curves.
    const float f = (time - dense.m_BeginTime) * dense.m_SampleRate;
    const float k = std::trunc(f);
    r = f - k;
    const float last = static_cast<float>(dense.m_FrameCount - 1);
    i0 = static_cast<std::uint32_t>(std::clamp(k, 0.0f, last));
    i1 = static_cast<std::uint32_t>(std::clamp(k + 1.0f, 0.0f, last));
}

float DenseCurve(const DenseClip& dense, std::uint32_t i0, std::uint32_t i1, float r, std::uint32_t curve)
{
    const float s0 = dense.m_SampleArray[i0 * dense.m_CurveCount + curve];
    const float s1 = dense.m_SampleArray[i1 * dense.m_CurveCount + curve];
    return s0 + (s1 - s0) * r;
}
} // namespace

bool IsClipConsistent(const Clip& clip)
{
    const DenseClip& dense = clip.m_DenseClip;
    // The product is taken in 64 bits, so a large frame count can't wrap around to a matching
    // sample count.
    if (dense.m_CurveCount && (dense.m_FrameCount <= 0 ||
                               std::uint64_t(dense.m_FrameCount) * dense.m_CurveCount != dense.m_SampleCount))
        return false;
    const StreamedClip& streamed = clip.m_StreamedClip;
    std::uint32_t at = 0;
    while (at < streamed.m_Size)
    {
        if (streamed.m_Size - at < kFrameHeaderWords)
            return false;
        const std::uint32_t keyCount = streamed.data[at + 1];
        // Dividing the remaining words avoids the overflow that keyCount * kKeyWords could cause.
        // With 12 words left, (12 - 2) / 5 allows two keys.
        if (keyCount > (streamed.m_Size - at - kFrameHeaderWords) / kKeyWords)
            return false;
        for (std::uint32_t k = 0; k < keyCount; ++k)
            if (streamed.data[at + kFrameHeaderWords + k * kKeyWords] >= streamed.curveCount)
                return false;
        at += kFrameHeaderWords + keyCount * kKeyWords;
    }
    return true;
}

ClipSampleCache* CreateClipSampleCache(const Clip& clip, std::uint32_t totalCurveCount,
                                       kinemora::memory::Allocator& allocator)
{
    ClipSampleCache* cache = allocator.Construct<ClipSampleCache>();
    if (!cache)
        return nullptr;
    const std::uint32_t streamed = clip.m_StreamedClip.curveCount;
    cache->keys = allocator.ConstructArray<StreamedCacheKey>(streamed);
    // If the key array can't be allocated the cache is still returned, with streamedCount 0, and
    // SampleClipCurve gives 0 for streamed curves.
    cache->streamedCount = cache->keys ? streamed : 0;
    for (std::uint32_t i = 0; i < cache->streamedCount; ++i)
        cache->keys[i] = {0, 0, 0, 0, 0};
    // Negative infinity lies before any finite time, so the first sample reads from the start of
    // the stream.
    cache->time = -std::numeric_limits<float>::infinity();
    const std::uint32_t sampled = streamed + clip.m_DenseClip.m_CurveCount;
    // What is left after streamed and dense curves counts as constant; the test keeps the unsigned
    // subtraction from wrapping.
    cache->constantCount = totalCurveCount > sampled ? totalCurveCount - sampled : 0;
    return cache;
}

void DestroyClipSampleCache(ClipSampleCache* cache, kinemora::memory::Allocator& allocator)
{
    if (!cache)
        return;
    // The keys go first, as their pointer lives in the cache.
    if (cache->keys)
        allocator.Deallocate(cache->keys);
    allocator.Deallocate(cache);
}

ClipCurveValues* CreateClipCurveValues(std::uint32_t count, kinemora::memory::Allocator& allocator)
{
    ClipCurveValues* values = allocator.Construct<ClipCurveValues>();
    if (!values)
        return nullptr;
    values->values = allocator.ConstructArray<float>(count);
    // count drops to 0 when the array is missing, so it can bound loops over values.
    values->count = values->values ? count : 0;
    return values;
}

void DestroyClipCurveValues(ClipCurveValues* values, kinemora::memory::Allocator& allocator)
{
    if (!values)
        return;
    if (values->values)
        allocator.Deallocate(values->values);
    allocator.Deallocate(values);
}

void SampleClip(const Clip& clip, ClipSampleCache& cache, float time, float* output)
{
    if (cache.streamedCount)
    {
        ReadForward(clip.m_StreamedClip, cache, time);
        for (std::uint32_t i = 0; i < cache.streamedCount; ++i)
            output[i] = EvaluateKey(cache.keys[i], time);
    }
    // Offset by the clip's curve count, not the cache's, so dense and constant values land at
    // their own numbers even if the cache has no keys.
    float* out = output + clip.m_StreamedClip.curveCount;
    const DenseClip& dense = clip.m_DenseClip;
    if (dense.m_CurveCount)
    {
        std::uint32_t i0, i1;
        float r;
        DenseFrames(dense, time, i0, i1, r);
        for (std::uint32_t j = 0; j < dense.m_CurveCount; ++j)
            out[j] = DenseCurve(dense, i0, i1, r, j);
        out += dense.m_CurveCount;
    }
    if (clip.m_ConstantClip.m_Count)
        std::memcpy(out, clip.m_ConstantClip.data.Get(), sizeof(float) * clip.m_ConstantClip.m_Count);
}

float SampleClipCurve(const Clip& clip, ClipSampleCache& cache, float time, std::uint32_t curve)
{
    if (curve < clip.m_StreamedClip.curveCount)
    {
        if (curve >= cache.streamedCount)
            return 0.0f;
        ReadForward(clip.m_StreamedClip, cache, time);
        return EvaluateKey(cache.keys[curve], time);
    }
    // The number is reduced part by part. With 3 streamed, 4 dense and 2 constant curves, 5
    // becomes dense curve 2, 8 becomes constant 1, and 9 is past the end and gives 0.
    curve -= clip.m_StreamedClip.curveCount;
    const DenseClip& dense = clip.m_DenseClip;
    if (curve < dense.m_CurveCount)
    {
        std::uint32_t i0, i1;
        float r;
        DenseFrames(dense, time, i0, i1, r);
        return DenseCurve(dense, i0, i1, r, curve);
    }
    curve -= dense.m_CurveCount;
    return curve < clip.m_ConstantClip.m_Count ? clip.m_ConstantClip.data[curve] : 0.0f;
}

} // namespace Orvex
