/*
 * Exercises a pool that hands out render textures by size, format and similar properties, takes
 * them back and destroys those left unused too long. Age is measured by the pool's frame counter,
 * which garbage collection moves on, so the tests age textures by collecting repeatedly.
 * Destruction is observed through instance IDs, because a pointer to a destroyed texture must not
 * be followed. The last tests leave the pool and check the texture's own settings and its memory
 * estimate.
 */
#include "engine/render/RenderTexture.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex
{
namespace
{
// Every test gets a fresh fixture and so a fresh pool, which is why names and creation counts can
// be compared with fixed numbers.
class TemporaryPoolTest : public testing::Test
{
protected:
    // Several tests end with textures still handed out; ReleaseAll destroys those as well as the
    // free ones, so nothing lives on into the next test.
    void TearDown() override { m_Pool.ReleaseAll(); }

    RenderTexture* Get(int flags = 0) { return m_Pool.GetTemporary(64, 32, 2, kRTFormatARGB32, flags, 1, 1); }

    TemporaryRenderTexturePool m_Pool;
};

TEST_F(TemporaryPoolTest, ReleasedTextureIsReusedForFifteenCollectionsAndDestroyedByTheSixteenth)
{
    RenderTexture* rt = Get();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->GetWidth(), 64);
    EXPECT_EQ(rt->GetHeight(), 32);
    const int id = rt->GetInstanceID();
    m_Pool.Release(rt);
    // Exactly the maximum age: a texture this old must survive, and only one collection more may
    // take it.
    for (int i = 0; i < kTemporaryRenderTextureMaxAge; ++i)
        m_Pool.GarbageCollect(kTemporaryRenderTextureMaxAge);
    ASSERT_NE(InstanceIDToObjectNoLoad(id), nullptr);

    // Reuse then release again at the same counter keeps it alive for another 15.
    RenderTexture* again = Get();
    EXPECT_EQ(again, rt);
    m_Pool.Release(again);
    // Age counts from the latest release, not from creation. The loop below ends only because a
    // collection advances the frame.
    const int releasedAt = m_Pool.GetFrame();
    while (m_Pool.GetFrame() < releasedAt + kTemporaryRenderTextureMaxAge)
        m_Pool.GarbageCollect(kTemporaryRenderTextureMaxAge);
    EXPECT_NE(InstanceIDToObjectNoLoad(id), nullptr);
    m_Pool.GarbageCollect(kTemporaryRenderTextureMaxAge);
    EXPECT_EQ(InstanceIDToObjectNoLoad(id), nullptr);
    EXPECT_EQ(m_Pool.GetFreeCount(), 0);
}

// The main light's shadow map waits for the next scene however long the one
// between goes without it; a kept one of another size replaces it, and a
// request without the flag takes it back into the common ageing.
TEST_F(TemporaryPoolTest, AKeptTextureOutlivesAnyAgeUntilAnotherKeptOneReplacesIt)
{
    RenderTexture* kept = Get(kTempRTKeptWhenUnused);
    const int id = kept->GetInstanceID();
    m_Pool.Release(kept);
    // Ten times the usual limit, so survival here comes from the flag and not from a margin in the
    // ageing.
    for (int i = 0; i < 10 * kTemporaryRenderTextureMaxAge; ++i)
        m_Pool.GarbageCollect(kTemporaryRenderTextureMaxAge);
    ASSERT_EQ(Get(kTempRTKeptWhenUnused), kept);
    m_Pool.Release(kept);

    // The replaced texture is already gone when the request returns, before the new one is
    // released; there is no wait for a collection.
    RenderTexture* larger = m_Pool.GetTemporary(128, 128, 2, kRTFormatARGB32, kTempRTKeptWhenUnused, 1, 1);
    EXPECT_EQ(InstanceIDToObjectNoLoad(id), nullptr) << "the kept one that no longer fits";
    m_Pool.Release(larger);
    // The keep flag is not part of what must match: a plain request receives the kept texture and
    // thereby ends its protection. The `<=` in the loop below then makes the one collection beyond
    // the age limit.
    RenderTexture* common = m_Pool.GetTemporary(128, 128, 2, kRTFormatARGB32, 0, 1, 1);
    ASSERT_EQ(common, larger);
    const int largerID = larger->GetInstanceID();
    m_Pool.Release(common);
    for (int i = 0; i <= kTemporaryRenderTextureMaxAge; ++i)
        m_Pool.GarbageCollect(kTemporaryRenderTextureMaxAge);
    EXPECT_EQ(InstanceIDToObjectNoLoad(largerID), nullptr);
    EXPECT_EQ(m_Pool.GetFreeCount(), 0);
}

TEST_F(TemporaryPoolTest, NamesCountCreationsAndReuseDoesNotAdvanceThem)
{
    // The first texture is still out when the second is asked for, so the pool has to create
    // another. After the release a third request takes the first one back, and the count stays at
    // 2.
    RenderTexture* first = Get();
    RenderTexture* second = Get();
    EXPECT_STREQ(first->GetName(), "TempBuffer 1");
    EXPECT_STREQ(second->GetName(), "TempBuffer 2");
    EXPECT_EQ(first->GetHideFlags(), 4);
    m_Pool.Release(first);
    EXPECT_EQ(Get(), first);
    EXPECT_EQ(m_Pool.GetCreatedCount(), 2);
}

TEST_F(TemporaryPoolTest, RequestsThatDifferInTheKeyNeverShare)
{
    RenderTexture* plain = Get();
    m_Pool.Release(plain);
    struct Case
    {
        const char* what;
        int width, height, depth, format, flags, readWrite, samples;
    };
    // Each case changes one property of the plain request, while the plain texture stays free
    // throughout as a tempting match. Unlike the keep flag, the depth surface flag does separate
    // requests.
    for (const Case& c :
         {Case{"depth surface flag", 64, 32, 2, kRTFormatARGB32, kTempRTDepthSurfaceFlag, 1, 1},
          Case{"depth format", 64, 32, 0, kRTFormatARGB32, 0, 1, 1},
          Case{"colour format", 64, 32, 2, kRTFormatRGB565, 0, 1, 1}, Case{"size", 64, 64, 2, kRTFormatARGB32, 0, 1, 1},
          Case{"samples", 64, 32, 2, kRTFormatARGB32, 0, 1, 2}})
    {
        RenderTexture* other =
            m_Pool.GetTemporary(c.width, c.height, c.depth, c.format, c.flags, c.readWrite, c.samples);
        ASSERT_NE(other, nullptr) << c.what;
        EXPECT_NE(other, plain) << c.what;
    }
}

TEST_F(TemporaryPoolTest, InvalidRequestsGiveNull)
{
    // The refusals in turn: a sample count of 3, a cube whose sides differ, and a cube without
    // size.
    EXPECT_EQ(m_Pool.GetTemporary(64, 64, 0, kRTFormatARGB32, 0, 1, 3), nullptr);
    EXPECT_EQ(m_Pool.GetTemporary(64, 32, 0, kRTFormatARGB32, kTempRTCube, 1, 1), nullptr);
    EXPECT_EQ(m_Pool.GetTemporary(0, 0, 0, kRTFormatARGB32, kTempRTCube, 1, 1), nullptr);
    // No camera is rendering: relative sizes have nothing to refer to.
    EXPECT_EQ(m_Pool.GetTemporary(-2, -2, 0, kRTFormatARGB32, 0, 1, 1), nullptr);
    // A refused request must not use up a number, or later texture names would shift.
    EXPECT_EQ(m_Pool.GetCreatedCount(), 0);
}

TEST_F(TemporaryPoolTest, ReleasingAForeignOrTwiceReleasedTextureLogsAnError)
{
    RenderTexture* rt = Get();
    m_Pool.Release(rt);
    // Capturing starts after the valid release, so the message found can only come from the second
    // one.
    engine_test::ConsoleCapture console;
    m_Pool.Release(rt);
    EXPECT_TRUE(console.Contains("Attempting to release RenderTexture that were not gotten as a temp buffer"));
    // Had the texture entered the free list twice, two later requests could both receive it.
    EXPECT_EQ(m_Pool.GetFreeCount(), 1);
}

TEST_F(TemporaryPoolTest, ReleaseAllDestroysHandedOutAndFreeTextures)
{
    // Only the ID is held, since the texture is never released by hand. TearDown later calls
    // ReleaseAll again, on a pool that is already empty.
    const int handedOut = Get()->GetInstanceID();
    RenderTexture* freed = Get();
    const int freeID = freed->GetInstanceID();
    m_Pool.Release(freed);
    m_Pool.ReleaseAll();
    EXPECT_EQ(InstanceIDToObjectNoLoad(handedOut), nullptr);
    EXPECT_EQ(InstanceIDToObjectNoLoad(freeID), nullptr);
}

TEST(RenderTextureSettings, SettersAndLoadNormaliseAsDocumented)
{
    RenderTexture* rt = ProduceObject<RenderTexture>(kMemTexture);
    {
        engine_test::ConsoleCapture console;
        rt->SetAntiAliasing(3);
        EXPECT_TRUE(console.Contains("Invalid antiAliasing value (must be 1, 2, 4 or 8)"));
    }
    // The refused value leaves the sample count at 1 instead of being rounded to a neighbour.
    EXPECT_EQ(rt->GetAntiAliasing(), 1);
    rt->SetDimension(kTexDimCube);
    rt->SetWidth(256);
    rt->SetHeight(128);
    // Loading makes a cube's faces square by letting the height follow the width, 128 to 256,
    // without creating the surface.
    rt->AwakeAfterLoad(kAwakeCreatedOrCloned);
    EXPECT_EQ(rt->GetHeight(), 256);
    EXPECT_FALSE(rt->IsCreated());
    // This texture never belonged to the pool, so the test has to destroy it itself.
    DestroySingleObject(rt);
}

TEST(RenderTextureSettings, MemoryEstimateCountsColourDepthAndSamples)
{
    // 256 x 256 pixels at 4 bytes of colour and 4 of depth make 524288. The 16-bit format without
    // depth takes 2 bytes a pixel, and the cube counts six faces: 16 x 16 x 4 x 6 = 6144.
    EXPECT_EQ(ComputeRenderTextureMemorySize(256, 256, 1, kRTFormatARGB32, 2, kTexDim2D, false), 524288);
    EXPECT_EQ(ComputeRenderTextureMemorySize(256, 256, 1, kRTFormatRGB565, 0, kTexDim2D, false), 131072);
    EXPECT_EQ(ComputeRenderTextureMemorySize(16, 16, 1, kRTFormatARGB32, 0, kTexDimCube, false), 6144);
    RenderTexture* rt = ProduceObject<RenderTexture>(kMemTexture);
    rt->SetAntiAliasing(4);
    // Four samples multiply colour and depth alike: 4 x 524288.
    EXPECT_EQ(rt->GetRuntimeMemorySize(), 2097152);
    DestroySingleObject(rt);
}

} // namespace
} // namespace Orvex
