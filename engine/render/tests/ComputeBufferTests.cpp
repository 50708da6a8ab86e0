#include "engine/render/ComputeBuffer.h"

#include <gtest/gtest.h>

namespace Orvex
{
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

} // namespace Orvex
