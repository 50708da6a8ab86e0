/*
 * Checks what a compute buffer asks of the graphics device over its life: creation, uploads cut to
 * whole elements, counter copies and destruction. The plain cases run without setting up a device
 * and look at the size arithmetic and the count of live buffers. The fixture's cases start a
 * headless OpenGL ES 3 context and put a recording device in front, whose compute calls become
 * lines of text. These are compared as a whole list, so a missing, extra or misplaced call fails
 * too.
 */
#include "engine/render/ComputeBuffer.h"

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/gles3/GfxDeviceGLES30.h"
#include "tests/support/gfx/HeadlessGfxDevice.h"

#include <gtest/gtest.h>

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
    // The overrides note the call and do not pass it on to the base class, so no buffer object is
    // made in the driver. A line reads as the call's name followed by its numbers, such as "Create
    // 7 10 4 0" for ID 7, ten elements of four bytes and type 0.
    void CreateComputeBuffer(int id, int count, int stride, uint32_t type) override
    {
        calls.push_back("Create " + std::to_string(id) + " " + std::to_string(count) + " " + std::to_string(stride) +
                        " " + std::to_string(type));
    }
    void DestroyComputeBuffer(int id) override { calls.push_back("Destroy " + std::to_string(id)); }
    void UnregisterComputeBuffer(int id) override { calls.push_back("Unregister " + std::to_string(id)); }
    // The byte count is noted, the contents are not.
    void SetComputeBufferData(int id, const void*, size_t bytes) override
    {
        calls.push_back("Set " + std::to_string(id) + " " + std::to_string(bytes));
    }
    void CopyComputeBufferCount(int source, int destination, uint32_t offset) override
    {
        calls.push_back("CopyCount " + std::to_string(source) + " " + std::to_string(destination) + " " +
                        std::to_string(offset));
    }

    std::vector<std::string> calls;
};

// A real context under a recording device; fails where EGL gives none.
class ComputeBufferDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        // GTEST_FAIL returns from SetUp at once, so m_Recording stays null. GoogleTest then skips
        // the case's body but still runs TearDown, which is why that checks the pointer.
        if (!m_Gfx.Start(3, 16, 16, &error))
            GTEST_FAIL() << "no OpenGL ES device here: " << error;
        m_Started = GetGfxDevice();
        m_Recording = std::make_unique<ComputeRecordingDevice>();
        SetGfxDevice(m_Recording.get());
    }

    void TearDown() override
    {
        if (m_Recording)
        {
            // The started device is put back before the recording one is freed, or the global
            // device would point at freed memory. Both steps come before Stop, while the context
            // still exists.
            SetGfxDevice(m_Started);
            m_Recording.reset();
        }
        m_Gfx.Stop();
        // The driver's capabilities stay behind the device: later cases here count on the start values.
        ResetGraphicsCaps();
    }

    std::vector<std::string>& Calls() { return m_Recording->calls; }

    engine_test::HeadlessGfxDevice m_Gfx;
    GfxDevice* m_Started = nullptr;
    std::unique_ptr<ComputeRecordingDevice> m_Recording;
};
} // namespace

// The bytes sent are the smaller of size / stride and count, times the stride: 40 / 4 = 10
// elements, cut to 8, make 32 bytes. A stride of 0 has to be caught before that division.
TEST(ComputeBufferTest, UploadsAreWholeElementsUpToTheCapacity)
{
    struct Case
    {
        int count, stride;
        size_t size, sent;
    } cases[] = {
        {8, 4, 40, 32}, // ten four-byte elements into eight
        {8, 4, 10, 8},  // ten bytes: two whole elements
        {8, 0, 40, 0},  // no stride, nothing sent
        {8, 4, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeBuffer::UploadBytes(c.count, c.stride, c.size), c.sent) << c.count << "x" << c.stride;
}

TEST(ComputeBufferTest, RecordsJoinAndLeaveTheLiveList)
{
    // Compared with the count at the start, not with zero, so buffers alive elsewhere do not
    // disturb the case. The inner block ends the buffer's life before the last check.
    const int before = ComputeBuffer::GetLiveCount();
    {
        ComputeBuffer buffer(4, 16, 2);
        EXPECT_EQ(ComputeBuffer::GetLiveCount(), before + 1);
        // No device here: no ID, nothing uploaded, no count copied.
        EXPECT_EQ(buffer.SetData(&buffer, sizeof(int)), 0u);
        EXPECT_FALSE(ComputeBuffer::CopyCount(&buffer, &buffer, 0));
        EXPECT_FALSE(ComputeBuffer::CopyCount(nullptr, &buffer, 0));
    }
    EXPECT_EQ(ComputeBuffer::GetLiveCount(), before);
}

TEST_F(ComputeBufferDeviceTest, CreateAndDestroyForwardToTheDevice)
{
    int id = 0;
    {
        ComputeBuffer buffer(10, 4, 0);
        // Kept outside the block, because the lines for the destruction are checked when the
        // buffer is gone. The destructor must destroy first and unregister second, under the same
        // ID.
        id = buffer.GetDeviceID();
        EXPECT_NE(0, id);
        EXPECT_EQ(Calls(), (std::vector<std::string>{"Create " + std::to_string(id) + " 10 4 0"}));
    }
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Create " + std::to_string(id) + " 10 4 0",
                                                 "Destroy " + std::to_string(id), "Unregister " + std::to_string(id)}));
}

TEST_F(ComputeBufferDeviceTest, UploadsReachTheDeviceAsWholeElementsWithinTheBuffer)
{
    const struct
    {
        int stride;
        size_t given, sent;
    } cases[] = {
        {4, 64, 12}, // more than the three elements hold
        {4, 10, 8},  // rounded down to whole elements
        {4, 12, 12}, // exactly full
        {4, 3, 0},   // less than one element: nothing reaches the device
        {0, 8, 0},   // no stride
    };
    // As long as the largest size given below, so the stated size is really there to read even
    // when the buffer takes less.
    const std::uint8_t bytes[64] = {};
    for (const auto& c : cases)
    {
        ComputeBuffer buffer(3, c.stride, 0);
        // Drops the new buffer's Create line, and the Destroy and Unregister lines of the round
        // before, so that just the upload is compared.
        Calls().clear();
        EXPECT_EQ(buffer.SetData(bytes, c.given), c.sent) << c.stride << " " << c.given;
        const std::vector<std::string> expected =
            c.sent > 0
                ? std::vector<std::string>{"Set " + std::to_string(buffer.GetDeviceID()) + " " + std::to_string(c.sent)}
                : std::vector<std::string>{};
        EXPECT_EQ(Calls(), expected) << c.stride << " " << c.given;
    }
    ComputeBuffer buffer(3, 4, 0);
    Calls().clear();
    // A null pointer with a fitting size and a good pointer with size 0 both end before the device
    // is called.
    EXPECT_EQ(buffer.SetData(nullptr, 12), 0u);
    EXPECT_EQ(buffer.SetData(bytes, 0), 0u);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(ComputeBufferDeviceTest, OnlyBuffersWithAHiddenCounterHaveACountToCopy)
{
    ComputeBuffer plain(4, 4, 0);
    ComputeBuffer append(4, 4, 2);
    ComputeBuffer counter(4, 4, 4);
    ComputeBuffer raw(4, 4, 1);
    Calls().clear();
    // Refused in turn: two sources whose types, 0 and 1, carry no counter, a null source and a
    // null destination. None may reach the device.
    EXPECT_FALSE(ComputeBuffer::CopyCount(&plain, &raw, 0));
    EXPECT_FALSE(ComputeBuffer::CopyCount(&raw, &plain, 0));
    EXPECT_FALSE(ComputeBuffer::CopyCount(nullptr, &raw, 0));
    EXPECT_FALSE(ComputeBuffer::CopyCount(&append, nullptr, 0));
    EXPECT_TRUE(Calls().empty());
    // Types 2 and 4 carry a counter. The last argument is passed on unchanged as the byte offset
    // in the destination; 8 is the third four-byte element of the 16-byte buffer.
    EXPECT_TRUE(ComputeBuffer::CopyCount(&append, &raw, 8));
    EXPECT_TRUE(ComputeBuffer::CopyCount(&counter, &raw, 4));
    const std::string to = " " + std::to_string(raw.GetDeviceID());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"CopyCount " + std::to_string(append.GetDeviceID()) + to + " 8",
                                                 "CopyCount " + std::to_string(counter.GetDeviceID()) + to + " 4"}));
}

} // namespace Orvex
