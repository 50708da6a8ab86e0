/*
 * Checks which device calls a ComputeBuffer makes, by putting a recording device in place of the
 * real one and comparing its text log. The fixture first brings up the normal OpenGL ES 3.0
 * device, then makes the recorder current, and undoes this in reverse order. Buffers live inside
 * the test bodies, so their destructors still reach the recorder. Tests clear the log after
 * setting up, so that indexes into it start at the call under test.
 */
#include "GfxTestContext.h"

#include "engine/gfx/ComputeBuffer.h"
#include "engine/gfx/gles3/GfxDeviceGLES30.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{

// The OpenGL ES 3.0 device, writing down what reaches its compute slots.
class ComputeRecordingDevice : public GfxDeviceGLES30
{
public:
    void CreateComputeBuffer(int id, int count, int stride, uint32_t type) override
    {
        calls.push_back("Create " + std::to_string(id) + " " + std::to_string(count) + " " + std::to_string(stride) +
                        " " + std::to_string(type));
    }
    void DestroyComputeBuffer(int id) override { calls.push_back("Destroy " + std::to_string(id)); }
    void UnregisterComputeBuffer(int id) override { calls.push_back("Unregister " + std::to_string(id)); }
    // Only the size is noted; the data pointer is ignored, so these tests say nothing about the
    // bytes themselves.
    void SetComputeBufferData(int id, const void*, size_t bytes) override
    {
        calls.push_back("Set " + std::to_string(id) + " " + std::to_string(bytes));
    }
    void GetComputeBufferData(int id, void*, size_t bytes) override
    {
        calls.push_back("Get " + std::to_string(id) + " " + std::to_string(bytes));
    }
    void CopyComputeBufferCount(int source, int destination, uint32_t offset) override
    {
        calls.push_back("CopyCount " + std::to_string(source) + " " + std::to_string(destination) + " " +
                        std::to_string(offset));
    }

    std::vector<std::string> calls;
};

class ComputeBufferTest : public GfxDeviceGLES30Test
{
protected:
    void SetUp() override
    {
        GfxDeviceGLES30Test::SetUp();
        if (HasFatalFailure())
            return;
        m_Recording = std::make_unique<ComputeRecordingDevice>();
        SetGfxDevice(m_Recording.get());
    }

    void TearDown() override
    {
        // The recorder is missing when SetUp stopped early. Otherwise the real device becomes
        // current again before the recorder is destroyed, so the current device never points at a
        // dead object.
        if (m_Recording)
        {
            SetGfxDevice(m_Device);
            m_Recording.reset();
        }
        GfxDeviceGLES30Test::TearDown();
    }

    std::vector<std::string>& Calls() { return m_Recording->calls; }

    std::unique_ptr<ComputeRecordingDevice> m_Recording;
};

TEST_F(ComputeBufferTest, CreateAndReleaseForwardToTheDevice)
{
    // Kept outside the scope because the buffer is gone by the time its last two calls are
    // compared.
    int id = 0;
    {
        ComputeBuffer buffer(10, 4, kComputeBufferDefault);
        id = buffer.GetBufferID();
        EXPECT_NE(0, id);
        EXPECT_EQ(ComputeBuffer::GetFirst(), &buffer);
        ASSERT_EQ(1u, Calls().size());
        EXPECT_EQ("Create " + std::to_string(id) + " 10 4 0", Calls()[0]);
    }
    ASSERT_EQ(3u, Calls().size());
    // Leaving the scope must destroy the device's buffer first and give up its id second.
    EXPECT_EQ("Destroy " + std::to_string(id), Calls()[1]);
    EXPECT_EQ("Unregister " + std::to_string(id), Calls()[2]);
    EXPECT_EQ(nullptr, ComputeBuffer::GetFirst());
}

// The buffer holds 3 elements of 4 bytes. A request is capped at 12 bytes and cut to whole
// elements, so 10 bytes become 2 elements, or 8 bytes.
TEST_F(ComputeBufferTest, SetAndGetSendWholeElementsWithinTheBuffer)
{
    ComputeBuffer buffer(3, 4, kComputeBufferDefault);
    const std::string id = std::to_string(buffer.GetBufferID());
    uint8_t bytes[64] = {};
    const struct
    {
        size_t given;
        std::string expected;
    } cases[] = {
        {64, "Set " + id + " 12"}, // more than the buffer holds
        {10, "Set " + id + " 8"},  // rounded down to whole elements
        {12, "Set " + id + " 12"},
        {3, "Set " + id + " 0"},
    };
    for (const auto& c : cases)
    {
        Calls().clear();
        buffer.SetData(bytes, c.given);
        ASSERT_EQ(1u, Calls().size()) << c.given;
        EXPECT_EQ(c.expected, Calls()[0]);
    }
    Calls().clear();
    buffer.GetData(bytes, 64);
    ASSERT_EQ(1u, Calls().size());
    EXPECT_EQ("Get " + id + " 12", Calls()[0]);

    Calls().clear();
    // These two calls only have to return; the log is cleared before anything is compared.
    buffer.SetData(nullptr, 12);
    buffer.SetData(bytes, 0);
    buffer.Release();
    Calls().clear();
    // After Release the id is 0, and neither direction may reach the device.
    buffer.SetData(bytes, 12);
    buffer.GetData(bytes, 12);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(0, buffer.GetBufferID());
}

TEST_F(ComputeBufferTest, ZeroStrideSendsNothing)
{
    // A stride of 0 leaves no element size to divide by; the expected result is a call with 0
    // bytes.
    ComputeBuffer buffer(3, 0, kComputeBufferDefault);
    Calls().clear();
    uint8_t bytes[8] = {};
    buffer.SetData(bytes, 8);
    ASSERT_EQ(1u, Calls().size());
    EXPECT_EQ("Set " + std::to_string(buffer.GetBufferID()) + " 0", Calls()[0]);
}

TEST_F(ComputeBufferTest, CopyCountOnlyFromBuffersWithACounter)
{
    ComputeBuffer plain(4, 4, kComputeBufferDefault);
    ComputeBuffer append(4, 4, kComputeBufferAppend);
    ComputeBuffer counter(4, 4, kComputeBufferCounter);
    ComputeBuffer args(4, 4, kComputeBufferRaw);
    Calls().clear();
    // A buffer without a counter, a null source and a null destination are each turned away before
    // the device.
    ComputeBuffer::CopyCount(&plain, &args, 0);
    ComputeBuffer::CopyCount(nullptr, &args, 0);
    ComputeBuffer::CopyCount(&append, nullptr, 0);
    EXPECT_TRUE(Calls().empty());
    ComputeBuffer::CopyCount(&append, &args, 8);
    ComputeBuffer::CopyCount(&counter, &args, 4);
    ASSERT_EQ(2u, Calls().size());
    EXPECT_EQ("CopyCount " + std::to_string(append.GetBufferID()) + " " + std::to_string(args.GetBufferID()) + " 8",
              Calls()[0]);
    EXPECT_EQ("CopyCount " + std::to_string(counter.GetBufferID()) + " " + std::to_string(args.GetBufferID()) + " 4",
              Calls()[1]);
    // A released destination counts like a missing one, even though the object itself still
    // exists.
    args.Release();
    Calls().clear();
    ComputeBuffer::CopyCount(&append, &args, 0);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(ComputeBufferTest, LiveBuffersAreListedOldestFirst)
{
    ComputeBuffer a(1, 4, 0);
    auto b = std::make_unique<ComputeBuffer>(1, 4, 0);
    ComputeBuffer c(1, 4, 0);
    EXPECT_EQ(&a, ComputeBuffer::GetFirst());
    EXPECT_EQ(b.get(), a.GetNext());
    EXPECT_EQ(&c, b->GetNext());
    // Removing the middle buffer has to join its neighbours, so that a walk from the first still
    // reaches the last.
    b.reset();
    EXPECT_EQ(&c, a.GetNext());
    EXPECT_EQ(nullptr, c.GetNext());
}

} // namespace
} // namespace Orvex
