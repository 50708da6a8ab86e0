/*
 * Samples one small clip that holds streamed, dense and constant curves, and compares the results
 * with the source curves or with values worked out by hand. The output index runs through the
 * kinds in that order: streamed curves are 0 and 1, the dense curve is 2 and the constant one is
 * 3. A sample cache keeps the reading position in the stream between calls, so the order of the
 * sampled times matters to how it is read but must not change the values. The last test damages
 * the clip's sizes and expects the consistency check to notice.
 */
#include "engine/animation/runtime/ClipBuilding.h"
#include "engine/animation/runtime/ClipSampling.h"

#include <gtest/gtest.h>

using namespace Orvex;

namespace
{
struct ClipFixture
{
    kinemora::memory::ChainedAllocator allocator{4096};
    Clip* clip = allocator.Construct<Clip>();
    AnimationCurve<float> curves[2];

    ClipFixture()
    {
        const Keyframe<float> first[] = {{0.0f, 0.0f, 0.0f, 2.0f}, {0.5f, 1.0f, -1.0f, 0.5f}, {2.0f, -1.0f, 0.0f, 0.0f}};
        // The two curves have keys at different times, so their keys interleave in the stream.
        // This one ends at 1.5, which puts the samples at 1.9 and 2.0 past its last key.
        const Keyframe<float> second[] = {{0.0f, 3.0f, 0.0f, 0.0f}, {1.0f, 5.0f, 4.0f, 4.0f}, {1.5f, 4.0f, 0, 0}};
        curves[0].Assign(std::begin(first), std::end(first));
        curves[1].Assign(std::begin(second), std::end(second));
        const std::vector<std::uint32_t> words = BuildStreamedKeys({&curves[0], &curves[1]});
        // The words are copied into the allocator because the vector ends with this constructor
        // while the clip goes on pointing at the data.
        std::uint32_t* data = allocator.ConstructArray<std::uint32_t>(static_cast<std::uint32_t>(words.size()));
        std::copy(words.begin(), words.end(), data);
        clip->m_StreamedClip.data = data;
        clip->m_StreamedClip.m_Size = static_cast<std::uint32_t>(words.size());
        clip->m_StreamedClip.curveCount = 2;
        // Dense: one curve, 4 frames at 2 per second from 0.5 s: 10, 20, 40, 80.
        float* samples = allocator.ConstructArray<float>(4);
        const float frames[] = {10, 20, 40, 80};
        std::copy(std::begin(frames), std::end(frames), samples);
        DenseClip& dense = clip->m_DenseClip;
        dense.m_FrameCount = 4;
        dense.m_CurveCount = 1;
        dense.m_SampleRate = 2.0f;
        dense.m_BeginTime = 0.5f;
        dense.m_SampleArray = samples;
        dense.m_SampleCount = 4;
        float* constant = allocator.ConstructArray<float>(1);
        constant[0] = 7.5f;
        clip->m_ConstantClip.data = constant;
        clip->m_ConstantClip.m_Count = 1;
    }
};
} // namespace

TEST(ClipSampling, StreamedDenseAndConstantCurves)
{
    ClipFixture f;
    ASSERT_TRUE(IsClipConsistent(*f.clip));
    ClipSampleCache* cache = CreateClipSampleCache(*f.clip, f.clip->GetCurveCount(), f.allocator);
    float out[4];
    // Exact at key times, curve evaluation between them.
    for (float t : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f, 1.2f, 1.5f, 1.9f, 2.0f})
    {
        SampleClip(*f.clip, *cache, t, out);
        EXPECT_NEAR(out[0], f.curves[0].EvaluateClamped(t), 1e-5f) << t;
        EXPECT_NEAR(out[1], f.curves[1].EvaluateClamped(t), 1e-5f) << t;
        EXPECT_FLOAT_EQ(out[3], 7.5f);
    }
    struct DenseCase
    {
        // Time 1.25 is frame (1.25 - 0.5) * 2 = 1.5, midway between 20 and 40. Times before 0.5
        // hold the first frame, and times after 2.0 the last.
        float time, expected;
    } dense[] = {{0.5f, 10}, {1.0f, 20}, {1.25f, 30}, {0.0f, 10}, {2.0f, 80}, {9.0f, 80}};
    for (const DenseCase& c : dense)
        EXPECT_NEAR(SampleClipCurve(*f.clip, *cache, c.time, 2), c.expected, 1e-5f) << c.time;
    EXPECT_FLOAT_EQ(SampleClipCurve(*f.clip, *cache, 0.3f, 3), 7.5f);
}

TEST(ClipSampling, TheStreamIsReadForwardOnceAndRestartsWhenGoingBack)
{
    ClipFixture f;
    ClipSampleCache* cache = CreateClipSampleCache(*f.clip, f.clip->GetCurveCount(), f.allocator);
    float forward[4], again[4], fresh[4];
    SampleClip(*f.clip, *cache, 1.2f, forward);
    const std::uint32_t read = cache->keysRead;
    SampleClip(*f.clip, *cache, 1.2f, again);
    EXPECT_EQ(cache->keysRead, read) << "the same time reads no keys";
    SampleClip(*f.clip, *cache, 1.9f, again);
    // Going back to 0.7 after 1.9 must give what a new cache gives, so no key read for the later
    // time may linger.
    SampleClip(*f.clip, *cache, 0.7f, again);
    ClipSampleCache* other = CreateClipSampleCache(*f.clip, f.clip->GetCurveCount(), f.allocator);
    SampleClip(*f.clip, *other, 0.7f, fresh);
    EXPECT_FLOAT_EQ(again[0], fresh[0]);
    EXPECT_FLOAT_EQ(again[1], fresh[1]);
}

TEST(ClipSampling, DamagedStreamsAreInconsistent)
{
    ClipFixture f;
    // Each damage is undone before the next, so every check fails for its own reason.
    f.clip->m_StreamedClip.m_Size -= 1;
    EXPECT_FALSE(IsClipConsistent(*f.clip));
    f.clip->m_StreamedClip.m_Size += 1;
    f.clip->m_StreamedClip.curveCount = 1; // keys name curve 1
    EXPECT_FALSE(IsClipConsistent(*f.clip));
    f.clip->m_StreamedClip.curveCount = 2;
    // Four frames of one curve need four samples; three would let the last frame read past the
    // array.
    f.clip->m_DenseClip.m_SampleCount = 3;
    EXPECT_FALSE(IsClipConsistent(*f.clip));
}
