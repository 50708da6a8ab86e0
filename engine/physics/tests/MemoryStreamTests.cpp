/*
 * Checks the byte stream that carries cooked physics data: typed values, growth of its own buffer,
 * and reading from memory that belongs to the caller. Reading and writing keep separate positions,
 * so a test can store values and read them back from the start without a rewind.
 */
#include "engine/physics/MemoryStream.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex
{
namespace
{
// Starts with no memory at all, so the first store has to allocate. The values are packed without
// padding: 19 bytes in all.
TEST(MemoryStream, TypedValuesComeBackInOrder)
{
    MemoryStream stream(nullptr, 0);
    stream.StoreByte(7).StoreWord(0xBEEF).StoreDword(0xDEADBEEFu).StoreFloat(1.5f).StoreDouble(-2.25);
    EXPECT_EQ(stream.GetWriteSize(), 1u + 2 + 4 + 4 + 8);
    EXPECT_EQ(stream.ReadByte(), 7);
    EXPECT_EQ(stream.ReadWord(), 0xBEEF);
    EXPECT_EQ(stream.ReadDword(), 0xDEADBEEFu);
    EXPECT_EQ(stream.ReadFloat(), 1.5f);
    EXPECT_EQ(stream.ReadDouble(), -2.25);
}

// One store into a new stream; all three numbers are bytes.
struct GrowthCase
{
    std::uint32_t initialCapacity;
    std::size_t stored;
    std::uint32_t expectedCapacity;
};

class MemoryStreamGrowth : public ::testing::TestWithParam<GrowthCase>
{
};

// The growth is added to the old capacity: 16 bytes stored into 16 give 16 + 4096. A store that
// fills the buffer exactly already makes it grow.
TEST_P(MemoryStreamGrowth, GrowsByTheStepOrTwiceTheStore)
{
    const GrowthCase c = GetParam();
    MemoryStream stream(nullptr, c.initialCapacity);
    std::vector<std::uint8_t> bytes(c.stored, 0x5A);
    stream.StoreBuffer(bytes.data(), bytes.size());
    EXPECT_EQ(stream.GetCapacity(), c.expectedCapacity);
    EXPECT_EQ(stream.GetWriteSize(), c.stored);
    EXPECT_TRUE(stream.OwnsBuffer());
}

INSTANTIATE_TEST_SUITE_P(Cases, MemoryStreamGrowth,
                         ::testing::Values(GrowthCase{0, 5000, 10000},    // more than the step: twice the store
                                           GrowthCase{0, 10, 4096},       // the step
                                           GrowthCase{16, 15, 16},        // below the capacity: in place
                                           GrowthCase{16, 16, 16 + 4096}, // exactly the capacity grows
                                           GrowthCase{16, 0, 16}));

// After the first four bytes two remain, too few for another dword but enough for a word.
TEST(MemoryStream, ReadsOfCallerDataStopAtItsLength)
{
    const std::uint8_t data[6] = {1, 0, 0, 0, 9, 9};
    MemoryStream stream(data, sizeof(data));
    EXPECT_FALSE(stream.OwnsBuffer());
    EXPECT_EQ(stream.ReadDword(), 1u);
    // Crossing the end copies nothing, answers 0 and leaves the position.
    EXPECT_EQ(stream.ReadDword(), 0u);
    EXPECT_EQ(stream.GetReadPosition(), 4u);
    EXPECT_EQ(stream.ReadWord(), 0x0909);
    EXPECT_EQ(stream.GetReadPosition(), 6u);
}

// The first store moves the stream to a buffer of its own with the caller's bytes copied in, so
// the second byte still reads 2.
TEST(MemoryStream, StoringOverCallerDataNeverWritesIt)
{
    const std::uint8_t data[4] = {1, 2, 3, 4};
    MemoryStream stream(data, sizeof(data));
    stream.StoreByte(0xFF);
    EXPECT_EQ(data[0], 1); // the caller's bytes are untouched
    EXPECT_TRUE(stream.OwnsBuffer());
    EXPECT_EQ(stream.ReadByte(), 0xFF);
    EXPECT_EQ(stream.ReadByte(), 2);
}

} // namespace
} // namespace Orvex
