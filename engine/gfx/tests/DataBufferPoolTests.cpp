/*
 * Checks how a pool of GL buffers hands them out, takes them back and deletes them. A buffer goes
 * from Acquire, through MarkUsed if it was drawn, to Release, waits in flight while OnFrameEnd
 * counts frames, and then lies in the free list of its binding, where a later Acquire can find it
 * or an idle scan deletes it. The tests drive this by ending frames themselves and then read the
 * pool's counters, the returned pointers or the recorded GL calls.
 */
#include "GfxTestContext.h"

#include "engine/gfx/gles3/DataBufferGLES30.h"
#include "tests/support/gfx/GlCallRecorder.h"

namespace Orvex
{
namespace
{

class DataBufferPoolTest : public GfxDeviceGLES30Test
{
protected:
    void TearDown() override
    {
        // Delete what the pool holds while the context is still there.
        DeleteAll();
        GfxDeviceGLES30Test::TearDown();
    }

    void DeleteAll()
    {
        // 200 frame ends go well past the slowest eviction tested below, a 600 byte buffer used in
        // frame 2 and deleted in frame 70. Only released buffers are reached, so a test must
        // release or delete what it acquires.
        for (int frame = 0; frame < 200; ++frame)
            m_Pool.OnFrameEnd();
    }

    // A buffer drawn in the current frame and given back.
    DataBufferGLES30* ReleaseUsed(int size, int binding = kDataBufferStaticVertex)
    {
        DataBufferGLES30* buffer = m_Pool.Acquire(size, binding);
        buffer->MarkUsed();
        m_Pool.Release(buffer);
        return buffer;
    }

    void AdvanceFrames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_Pool.OnFrameEnd();
    }

    DataBufferPoolGLES30 m_Pool;
};

struct BindingCase
{
    // Signed, so that -1 can stand for a binding below the range.
    int binding;
    GLenum target;
    GLenum usage;
};

TEST_F(DataBufferPoolTest, BindingsMapToTargetAndUsage)
{
    const BindingCase cases[] = {
        {0, GL_ARRAY_BUFFER, GL_STATIC_DRAW},
        {1, GL_ARRAY_BUFFER, GL_DYNAMIC_DRAW},
        {2, GL_TRANSFORM_FEEDBACK_BUFFER, GL_STATIC_COPY},
        {3, GL_ELEMENT_ARRAY_BUFFER, GL_STATIC_DRAW},
        {4, GL_ELEMENT_ARRAY_BUFFER, GL_DYNAMIC_DRAW},
        {5, GL_UNIFORM_BUFFER, GL_STATIC_DRAW},
        {6, GL_UNIFORM_BUFFER, GL_DYNAMIC_DRAW},
        {7, GL_COPY_WRITE_BUFFER, GL_DYNAMIC_DRAW},
        {-1, GL_COPY_WRITE_BUFFER, GL_DYNAMIC_DRAW},
    };
    // Bindings 0 to 6 are valid. 7 and -1 lie just outside and fall back to the copy-write target
    // with dynamic usage, and even they get a GL name.
    for (const BindingCase& c : cases)
    {
        DataBufferGLES30 buffer(m_Pool, 16, c.binding);
        EXPECT_EQ(c.target, buffer.GetTarget()) << c.binding;
        EXPECT_EQ(c.usage, buffer.GetUsage()) << c.binding;
        EXPECT_NE(0u, buffer.GetName());
        EXPECT_FALSE(buffer.IsStorageDefined());
    }
    EXPECT_TRUE(m_Console.Contains("ERROR: Invalid DataBufferGLES30 binding: 7"));
    EXPECT_TRUE(m_Console.Contains("ERROR: Invalid DataBufferGLES30 usage: 7"));
}

struct ReuseCase
{
    int pooledSize;
    int requestedSize;
    bool reused;
};

TEST_F(DataBufferPoolTest, ReusesPooledBuffersBelowTwiceTheRequest)
{
    // A pooled buffer serves a request if it is at least as large and smaller than twice the
    // request: for 1000 bytes, 1999 fits, 2000 is too large and 999 too small.
    const ReuseCase cases[] = {
        {1999, 1000, true}, {2000, 1000, false}, {1000, 1000, true}, {999, 1000, false}, {1, 1, true},
    };
    for (const ReuseCase& c : cases)
    {
        DataBufferPoolGLES30 pool;
        DataBufferGLES30* pooled = pool.Acquire(c.pooledSize, kDataBufferDynamicIndex);
        pool.Release(pooled);
        // Two frame ends bring the released buffer from the in-flight list to the free list, where
        // Acquire looks.
        pool.OnFrameEnd();
        pool.OnFrameEnd();
        ASSERT_EQ(1u, pool.GetFreeCount(kDataBufferDynamicIndex));
        DataBufferGLES30* taken = pool.Acquire(c.requestedSize, kDataBufferDynamicIndex);
        EXPECT_EQ(c.reused, taken == pooled) << c.pooledSize << " for " << c.requestedSize;
        // A reused buffer keeps its own size, so a request for 1000 bytes may come back with 1999.
        EXPECT_EQ(c.reused ? c.pooledSize : c.requestedSize, taken->GetSize());
        delete taken;
        if (!c.reused)
        {
            // The refused buffer is still in the pool. Asking for exactly its own size takes it
            // out, so that it can be deleted before the local pool goes.
            delete pool.Acquire(c.pooledSize, kDataBufferDynamicIndex);
        }
    }
}

TEST_F(DataBufferPoolTest, BindingsDoNotShareBuffers)
{
    DataBufferGLES30* vertex = ReleaseUsed(64, kDataBufferStaticVertex);
    AdvanceFrames(2);
    DataBufferGLES30* index = m_Pool.Acquire(64, kDataBufferStaticIndex);
    EXPECT_NE(vertex, index);
    // This takes the vertex buffer out of the pool again, so the Release below is its second for a
    // second Acquire, not a double one.
    EXPECT_EQ(vertex, m_Pool.Acquire(64, kDataBufferStaticVertex));
    m_Pool.Release(vertex);
    m_Pool.Release(index);
}

TEST_F(DataBufferPoolTest, BufferDrawnThisFrameWaitsTwoFramesBeforeReuse)
{
    // Starting at a later frame keeps the wait from depending on the count being near zero. The
    // buffer is then held through the next frame end and free after the second.
    AdvanceFrames(5);
    DataBufferGLES30* buffer = ReleaseUsed(256);
    EXPECT_EQ(1u, m_Pool.GetInFlightCount());
    EXPECT_EQ(0u, m_Pool.GetFreeCount(kDataBufferStaticVertex));
    AdvanceFrames(1);
    EXPECT_EQ(1u, m_Pool.GetInFlightCount());
    AdvanceFrames(1);
    EXPECT_EQ(0u, m_Pool.GetInFlightCount());
    EXPECT_EQ(buffer, m_Pool.Acquire(256, kDataBufferStaticVertex));
    m_Pool.Release(buffer);
}

struct EvictionCase
{
    int size;
    int lastUseFrame;
    uint32_t keptAtScan;    // a scan that still keeps it
    uint32_t evictedAtScan; // the first scan that deletes it
};

TEST_F(DataBufferPoolTest, IdleBuffersAreEvictedSoonerTheLargerTheyAre)
{
    const EvictionCase cases[] = {
        {300000, 1, 0, 10},  // penalty 50: 9 idle frames are enough
        {300000, 2, 10, 20}, // 8 frames at the scan of frame 10 are not
        {600, 1, 50, 60},    // penalty 0.1: 59 frames
        {600, 2, 60, 70},    // 58 frames + 0.1 stay below 59
    };
    for (const EvictionCase& c : cases)
    {
        DataBufferPoolGLES30 pool;
        DataBufferGLES30* buffer = pool.Acquire(c.size, kDataBufferStaticVertex);
        // Brings the pool to the frame of last use before MarkUsed, because idle time is counted
        // from the frame current at that call.
        while (pool.GetFrame() < static_cast<uint32_t>(c.lastUseFrame))
            pool.OnFrameEnd();
        buffer->MarkUsed();
        pool.Release(buffer);
        while (pool.GetFrame() < c.keptAtScan)
            pool.OnFrameEnd();
        // Both lists are added up because the buffer may not be free yet: in the first case
        // keptAtScan is 0, the loop above does nothing and the buffer is still in flight in frame
        // 1.
        EXPECT_EQ(1u, pool.GetFreeCount(kDataBufferStaticVertex) + pool.GetInFlightCount())
            << c.size << " used at " << c.lastUseFrame;
        // Stops one frame short of the scan, so that the recorder sees the deletion of that one
        // frame end and nothing earlier.
        while (pool.GetFrame() < c.evictedAtScan - 1)
            pool.OnFrameEnd();
        EXPECT_EQ(1u, pool.GetFreeCount(kDataBufferStaticVertex));
        GlCallRecorder recorder;
        pool.OnFrameEnd();
        EXPECT_EQ(0u, pool.GetFreeCount(kDataBufferStaticVertex)) << c.size << " used at " << c.lastUseFrame;
        EXPECT_EQ(1u, recorder.CountOf("DeleteBuffers"));
    }
}

TEST_F(DataBufferPoolTest, ClearDeletesNoGLBuffers)
{
    ReleaseUsed(128);
    DataBufferGLES30* free = m_Pool.Acquire(64, kDataBufferDynamicUniform);
    m_Pool.Release(free);
    AdvanceFrames(2);
    // 128 is not below twice 32, so this request gets a buffer of its own and the 128 byte one
    // stays free. Clear then meets two filled free lists and one buffer in flight.
    ReleaseUsed(32);
    ASSERT_EQ(1u, m_Pool.GetInFlightCount());
    GlCallRecorder recorder;
    m_Pool.Clear();
    EXPECT_EQ(0u, recorder.CountOf("DeleteBuffers"));
    EXPECT_EQ(0u, m_Pool.GetInFlightCount());
    EXPECT_EQ(0u, m_Pool.GetFreeCount(kDataBufferStaticVertex));
    EXPECT_EQ(0u, m_Pool.GetFreeCount(kDataBufferDynamicUniform));
}

TEST_F(DataBufferPoolTest, UploadOfTheWholeUndefinedBufferDefinesItWithTheData)
{
    DataBufferGLES30* buffer = m_Pool.Acquire(16, kDataBufferStaticVertex);
    const float data[4] = {1, 2, 3, 4};
    {
        GlCallRecorder recorder;
        buffer->Upload(0, 16, data);
        EXPECT_EQ(1u, recorder.CountOf("BufferData"));
        EXPECT_EQ(0u, recorder.CountOf("BufferSubData"));
    }
    EXPECT_TRUE(buffer->IsStorageDefined());
    {
        GlCallRecorder recorder;
        // Writes 8 bytes at offset 4, so data[0] and data[1] replace the second and third floats:
        // 1, 2, 3, 4 becomes 1, 1, 2, 4, as read back below.
        buffer->Upload(4, 8, data);
        EXPECT_EQ(0u, recorder.CountOf("BufferData"));
        EXPECT_EQ(1u, recorder.CountOf("BufferSubData"));
    }
    DataBufferGLES30* partial = m_Pool.Acquire(32, kDataBufferStaticVertex);
    {
        GlCallRecorder recorder;
        // A partial upload cannot define the storage with its data, so all 32 bytes are first
        // allocated empty and the 8 bytes are written after that.
        partial->Upload(8, 8, data);
        EXPECT_TRUE(recorder.Contains(GlCallRecorder::Format("BufferData", GL_ARRAY_BUFFER, 32,
                                                             static_cast<const void*>(nullptr), GL_STATIC_DRAW)));
        EXPECT_EQ(1u, recorder.CountOf("BufferSubData"));
    }
    // The data reaches the buffer.
    void* mapped = buffer->MapRange(0, 16, GL_MAP_READ_BIT);
    ASSERT_NE(nullptr, mapped);
    const float* read = static_cast<const float*>(mapped);
    EXPECT_EQ(1.0f, read[0]);
    EXPECT_EQ(1.0f, read[1]);
    EXPECT_EQ(2.0f, read[2]);
    EXPECT_EQ(4.0f, read[3]);
    buffer->Unmap();
    m_Pool.Release(buffer);
    m_Pool.Release(partial);
}

TEST_F(DataBufferPoolTest, EnsureCapacityGrowsOnly)
{
    DataBufferGLES30* buffer = m_Pool.Acquire(64, kDataBufferDynamicVertex);
    // While no storage is defined the size is still open, so even a smaller request is taken as it
    // is and 64 becomes 32. Once defined, the size only grows.
    buffer->EnsureCapacity(32);
    EXPECT_TRUE(buffer->IsStorageDefined());
    EXPECT_EQ(32, buffer->GetSize());
    GlCallRecorder recorder;
    buffer->EnsureCapacity(16);
    EXPECT_EQ(0u, recorder.CountOf("BufferData"));
    buffer->EnsureCapacity(100);
    EXPECT_EQ(100, buffer->GetSize());
    m_Pool.Release(buffer);
}

TEST_F(DataBufferPoolTest, BufferOfAnInvalidBindingIsDeletedOnRelease)
{
    DataBufferGLES30* buffer = m_Pool.Acquire(16, 9);
    m_Pool.Release(buffer);
    AdvanceFrames(2);
    GlCallRecorder recorder;
    // With a valid binding the equal size would be served from the free list, so a newly generated
    // name shows that the first buffer was not kept.
    DataBufferGLES30* again = m_Pool.Acquire(16, 9);
    EXPECT_EQ(1u, recorder.CountOf("GenBuffers"));
    m_Pool.Release(again);
}

} // namespace
} // namespace Orvex
