/*
 * Checks the stream that appends 16-bit indices to one GL buffer and returns that buffer with the
 * byte offset of each write. The tests get the stream from a pool, write through it, map the
 * buffer to compare its contents and count GL calls to see whether storage was made anew. The pool
 * also passes on the end of a frame and the loss of a context, and both change what the next write
 * does.
 */
#include "GfxTestContext.h"

#include "engine/gfx/gles3/DataBufferGLES30.h"
#include "engine/gfx/gles3/IndexStreamGLES30.h"
#include "tests/support/gfx/GlCallRecorder.h"

#include <cstring>
#include <vector>

namespace Orvex
{
namespace
{

class IndexStreamTest : public GfxDeviceGLES30Test
{
protected:
    // Deleting GL buffers needs a current context, so the pool is emptied before the base fixture
    // tears down.
    void TearDown() override
    {
        m_Pool.DeleteAll();
        GfxDeviceGLES30Test::TearDown();
    }

    // The offset is in bytes but the count is in indices, hence the factor of two. If mapping
    // fails the result stays all zeros, which differs from the data these tests write.
    std::vector<uint16_t> Read(DataBufferGLES30& buffer, uintptr_t offset, uint32_t count)
    {
        std::vector<uint16_t> read(count);
        const void* mapped = buffer.MapRange(static_cast<int>(offset), static_cast<int>(count * 2), GL_MAP_READ_BIT);
        if (mapped != nullptr)
            std::memcpy(read.data(), mapped, count * 2);
        buffer.Unmap();
        return read;
    }

    DataBufferPoolGLES30 m_Pool;
};

TEST_F(IndexStreamTest, WritesFollowOneAnotherInOneBufferAndHoldTheirIndices)
{
    IndexStreamGLES30& stream = m_Pool.GetIndexStream();
    const std::vector<uint16_t> first = {7, 8, 9};
    const std::vector<uint16_t> second = {1, 2, 3, 4, 5};
    // The offsets start at 99 so that an expected 0 shows that Write really set it.
    uintptr_t firstOffset = 99, secondOffset = 99;
    DataBufferGLES30* a = stream.Write(first.data(), 3, firstOffset);
    ASSERT_NE(nullptr, a);
    GlCallRecorder recorder;
    // The first three indices end at byte 6, and the next write starts at the following multiple
    // of four, which is 8.
    DataBufferGLES30* b = stream.Write(second.data(), 5, secondOffset);
    EXPECT_EQ(a, b);
    EXPECT_EQ(0u, firstOffset);
    // Offsets step in fours.
    EXPECT_EQ(8u, secondOffset);
    EXPECT_EQ(0u, recorder.CountOf("GenBuffers"));
    EXPECT_EQ(0u, recorder.CountOf("BufferData"));
    EXPECT_EQ(first, Read(*a, firstOffset, 3));
    EXPECT_EQ(second, Read(*a, secondOffset, 5));
    uintptr_t unused = 0;
    // A zero count or a null source gives no buffer, so callers have to check the result before
    // they draw.
    EXPECT_EQ(nullptr, stream.Write(first.data(), 0, unused));
    EXPECT_EQ(nullptr, stream.Write(nullptr, 3, unused));
}

TEST_F(IndexStreamTest, AFullBufferStartsAgainAtItsFrontAndGrowsOnlyWhenAFrameFillsItTwice)
{
    IndexStreamGLES30& stream = m_Pool.GetIndexStream();
    // 20,000 indices take 40,000 bytes. The capacity limits asserted below mean that the first
    // buffer holds one such write but not two.
    const std::vector<uint16_t> indices(20000, 3);
    uintptr_t offset = 0;
    ASSERT_NE(nullptr, stream.Write(indices.data(), 20000, offset));
    const int capacity = stream.GetCapacity();
    ASSERT_LT(40000, capacity);
    ASSERT_GT(80000, capacity);
    {
        GlCallRecorder recorder;
        // This write would end at byte 80,000, past the capacity, in a frame that has already used
        // the buffer from its front. The same GL buffer therefore gets new storage of twice the
        // size, and the write lands at 0.
        stream.Write(indices.data(), 20000, offset);
        EXPECT_EQ(0u, offset);
        EXPECT_EQ(1u, recorder.CountOf("BufferData"));
        EXPECT_EQ(0u, recorder.CountOf("GenBuffers"));
    }
    EXPECT_EQ(2 * capacity, stream.GetCapacity());
    m_Pool.OnFrameEnd();
    std::vector<uintptr_t> offsets;
    // The end of the frame does not move the write position, so the first write goes to 40,000,
    // behind the one made before it. After 80,000 the next would end at 160,000, beyond the
    // doubled capacity, so it wraps to 0, and the last goes to 40,000 again.
    for (int i = 0; i < 4; ++i)
    {
        stream.Write(indices.data(), 20000, offset);
        offsets.push_back(offset);
    }
    // Once a frame the buffer starts again at its front without growing.
    EXPECT_EQ((std::vector<uintptr_t>{40000, 80000, 0, 40000}), offsets);
    EXPECT_EQ(2 * capacity, stream.GetCapacity());
    DataBufferGLES30* buffer = stream.Write(indices.data(), 20000, offset);
    ASSERT_NE(nullptr, buffer);
    EXPECT_EQ(indices, Read(*buffer, offset, 20000));
}

TEST_F(IndexStreamTest, ALostContextsBufferIsForgottenAndANewOneMade)
{
    IndexStreamGLES30& stream = m_Pool.GetIndexStream();
    const uint16_t indices[3] = {0, 1, 2};
    uintptr_t offset = 0;
    ASSERT_NE(nullptr, stream.Write(indices, 3, offset));
    {
        GlCallRecorder recorder;
        // Clear must not call glDeleteBuffers: after a context is lost the old names mean nothing,
        // and in a new context they could belong to other buffers.
        m_Pool.Clear();
        EXPECT_EQ(0u, recorder.CountOf("DeleteBuffers"));
    }
    // With the capacity back at 0, the next write has to generate a buffer instead of appending to
    // the forgotten one.
    EXPECT_EQ(0, stream.GetCapacity());
    GlCallRecorder recorder;
    DataBufferGLES30* buffer = stream.Write(indices, 3, offset);
    ASSERT_NE(nullptr, buffer);
    EXPECT_EQ(0u, offset);
    EXPECT_EQ(1u, recorder.CountOf("GenBuffers"));
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2}), Read(*buffer, 0, 3));
}

} // namespace
} // namespace Orvex
