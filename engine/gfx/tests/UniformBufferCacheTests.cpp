/*
 * Registers constant blocks in a uniform buffer cache, writes to them and counts the GL calls each
 * flush makes. A block is identified by its id together with its size; FindAndBind turns that pair
 * into an index, which UpdateData and GetEntry then take. Writes stay in CPU memory and mark the
 * block dirty until Flush uploads it. Most counting tests therefore flush once or create the
 * recorder late, to keep the initial upload out of the totals.
 */
#include "GfxTestContext.h"

#include "engine/gfx/gles3/UniformBufferCacheGLES30.h"
#include "tests/support/gfx/GlCallRecorder.h"

#include <cstring>

namespace Orvex
{
namespace
{

class UniformBufferCacheTest : public GfxDeviceGLES30Test
{
protected:
    void TearDown() override
    {
        // m_Cache outlives TearDown as a member, so its GL buffers are deleted here while the
        // device is still up.
        m_Cache.Clear();
        GfxDeviceGLES30Test::TearDown();
    }

    UniformBufferCacheGLES30 m_Cache;
};

constexpr float kMatrix[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

TEST_F(UniformBufferCacheTest, KnownBlocksHitAndNewSizesMiss)
{
    m_Cache.SetConstantBufferInfo(7, 128);
    m_Cache.SetConstantBufferInfo(7, 128);
    EXPECT_EQ(1u, m_Cache.GetCount());
    // The same id with another size is a separate block and gets the next index; the lookups below
    // find each by its own size and give -1 for an unknown pair.
    m_Cache.SetConstantBufferInfo(7, 64);
    EXPECT_EQ(2u, m_Cache.GetCount());
    EXPECT_EQ(0, m_Cache.FindAndBind(7, -1, 128));
    EXPECT_EQ(1, m_Cache.FindAndBind(7, -1, 64));
    EXPECT_EQ(-1, m_Cache.FindAndBind(7, -1, 32));
    EXPECT_EQ(-1, m_Cache.FindAndBind(8, -1, 128));
    const UniformBufferEntry& entry = m_Cache.GetEntry(0);
    EXPECT_EQ(-1, entry.bindingIndex);
    // A new block starts zeroed and dirty, so its first flush uploads it even if nothing was
    // written.
    EXPECT_EQ(1, entry.dirty);
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(0, entry.data[i]);
}

TEST_F(UniformBufferCacheTest, BlocksOfTheDeviceLimitKeepTheirSize)
{
    // 65,536 bytes (the limit here) must not alias a block of another size.
    m_Cache.SetConstantBufferInfo(3, 16);
    // Cut to 16 bits, 65,552 would turn into 16 and match the first block, and 65,536 would turn
    // into 0.
    m_Cache.SetConstantBufferInfo(3, 65536 + 16);
    m_Cache.SetConstantBufferInfo(3, 65536);
    EXPECT_EQ(3u, m_Cache.GetCount());
    EXPECT_EQ(1, m_Cache.FindAndBind(3, -1, 65536 + 16));
    EXPECT_EQ(2, m_Cache.FindAndBind(3, -1, 65536));
    EXPECT_EQ(65536, m_Cache.GetKey(2).size);
    GlCallRecorder recorder;
    m_Cache.Flush();
    // kMatrix only stands in for a pointer in the recorded text; the size is what this checks.
    EXPECT_TRUE(recorder.Contains(
        GlCallRecorder::Format("BufferData", GL_UNIFORM_BUFFER, 65536, &kMatrix[0], GL_DYNAMIC_DRAW)));
}

TEST_F(UniformBufferCacheTest, EmptyBlocksAreRefused)
{
    m_Cache.SetConstantBufferInfo(1, 0);
    m_Cache.SetConstantBufferInfo(1, -4);
    EXPECT_EQ(0u, m_Cache.GetCount());
}

TEST_F(UniformBufferCacheTest, OnlyChangedBlocksAreUploadedOncePerFlush)
{
    m_Cache.SetConstantBufferInfo(5, 128);
    const int index = m_Cache.FindAndBind(5, 2, 128);
    m_Cache.Flush();
    {
        GlCallRecorder recorder;
        m_Cache.UpdateData(index, 64, kMatrix, 64);
        m_Cache.UpdateData(index, 64, kMatrix, 64);
        m_Cache.Flush();
        EXPECT_EQ(1u, recorder.CountOf("BufferData"));
        EXPECT_EQ(1u, recorder.CountOf("BindBufferBase"));
    }
    {
        GlCallRecorder recorder;
        // These bytes equal what the block already holds, so it stays unchanged and nothing is
        // uploaded.
        m_Cache.UpdateData(index, 64, kMatrix, 64);
        m_Cache.UpdateData(index, 64, kMatrix, 4);
        m_Cache.Flush();
        EXPECT_EQ(0u, recorder.CountOf("BufferData"));
        // Bound again: others may have bound the index meanwhile.
        EXPECT_EQ(1u, recorder.CountOf("BindBufferBase"));
    }
    EXPECT_EQ(0, std::memcmp(m_Cache.GetEntry(index).data + 64, kMatrix, 64));
    {
        GlCallRecorder recorder;
        // Offset 0 still holds zero, so this value is a real change.
        const float one = 42.0f;
        m_Cache.UpdateData(index, 0, &one, 4);
        m_Cache.Flush();
        EXPECT_EQ(1u, recorder.CountOf("BufferData"));
    }
}

TEST_F(UniformBufferCacheTest, UnboundBlockIsUploadedButNotBound)
{
    m_Cache.SetConstantBufferInfo(9, 64);
    m_Cache.FindAndBind(9, 1, 64);
    m_Cache.ResetBindings();
    // Looking the block up with -1 leaves it without a binding index, yet its data must still
    // reach the buffer.
    const int index = m_Cache.FindAndBind(9, -1, 64);
    m_Cache.UpdateData(index, 0, kMatrix, 64);
    GlCallRecorder recorder;
    m_Cache.Flush();
    EXPECT_EQ(1u, recorder.CountOf("BufferData"));
    EXPECT_EQ(0u, recorder.CountOf("BindBufferBase"));
}

TEST_F(UniformBufferCacheTest, WritesPastTheBlockAreRefused)
{
    m_Cache.SetConstantBufferInfo(4, 64);
    m_Cache.Flush();
    // Three refusals: 16 + 64 runs past the 64 bytes, the offset is negative, and index 1 does not
    // exist. The flush above cleared the dirty mark, so any accepted write would show.
    m_Cache.UpdateData(0, 16, kMatrix, 64);
    m_Cache.UpdateData(0, -4, kMatrix, 4);
    m_Cache.UpdateData(1, 0, kMatrix, 4);
    EXPECT_EQ(0, m_Cache.GetEntry(0).dirty);
}

TEST_F(UniformBufferCacheTest, ClearDeletesEveryBuffer)
{
    m_Cache.SetConstantBufferInfo(1, 16);
    m_Cache.SetConstantBufferInfo(2, 16);
    GlCallRecorder recorder;
    m_Cache.Clear();
    EXPECT_EQ(2u, recorder.CountOf("DeleteBuffers"));
    EXPECT_EQ(0u, m_Cache.GetCount());
}

} // namespace
} // namespace Orvex
