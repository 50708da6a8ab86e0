/*
 * Checks how a ReadCursor moves through a block-based reader and how it keeps to the object given
 * to Begin as a start and a size. Positions are absolute in the stream, so an object of 4 bytes at
 * 8 ends at 12. A read beyond that end gives zeros and a corruption report instead of the bytes
 * that follow. BinaryReadTransfer is tested on top of the cursor for typeless data and for element
 * counts.
 */
#include "engine/base/Log.h"
#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/CacheReader.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Orvex
{
namespace
{
// Each byte equals its position modulo 256, so a wrong offset shows up as a wrong value.
std::vector<std::uint8_t> CountingBytes(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i);
    return bytes;
}
} // namespace

TEST(ReadCursor, ValueStraddlingTwoBlocksIsAssembledFromBoth)
{
    const auto bytes = CountingBytes(512);
    MemoryCacheReader reader(bytes);
    ReadCursor cursor;
    // With 256-byte blocks, the four bytes at 254 to 257 lie half in block 0 and half in block 1.
    cursor.Begin(reader, 254, 8);
    std::uint32_t value = 0;
    cursor.Read(value);
    std::uint32_t expected;
    std::memcpy(&expected, bytes.data() + 254, 4);
    EXPECT_EQ(value, expected);
    EXPECT_EQ(cursor.GetPosition(), 258u);
    EXPECT_EQ(cursor.End(), 258u);
}

TEST(ReadCursor, ReadingPastTheObjectEndYieldsZerosAndOneReport)
{
    const auto bytes = CountingBytes(64); // more data follows the object
    MemoryCacheReader reader(bytes);
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    ReadCursor cursor;
    // The object covers bytes 8 to 11, and the first read uses all of it.
    cursor.Begin(reader, 8, 4);
    std::uint32_t inside = 0;
    cursor.Read(inside);
    EXPECT_NE(inside, 0u);

    std::uint8_t past = 0xAA;
    // This one-byte read would end at 13, beyond 12, which are the numbers in the message. The
    // 0xAA shows that the target is overwritten with zero, not left alone.
    cursor.Read(past);
    EXPECT_EQ(past, 0);
    std::uint32_t later = 0xFFFFFFFF;
    // The error has already been reported, so this read and the next give zeros without a second
    // entry.
    cursor.Read(later);
    EXPECT_EQ(later, 0u);
    std::uint8_t run[16];
    std::memset(run, 0xAA, sizeof run);
    cursor.ReadDirect(run, sizeof run);
    EXPECT_EQ(run[0], 0);
    EXPECT_EQ(run[15], 0);
    cursor.End();

    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "The file 'MemoryStream' is corrupted! Remove it and launch orvex again!\n"
                                        "[Position out of bounds! 13 > 12]");
    EXPECT_EQ(log.Entries()[0].mode, kLogModeCorruptFile);
    EXPECT_TRUE(cursor.HasError());
}

TEST(ReadCursor, SeekBeforeTheObjectStartIsReported)
{
    const auto bytes = CountingBytes(64);
    MemoryCacheReader reader(bytes);
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    ReadCursor cursor;
    cursor.Begin(reader, 16, 8);
    cursor.Seek(4);
    EXPECT_EQ(log.EntriesContaining("[Position out of bounds! 4 < 16]"), 1u);
}

TEST(ReadCursor, LongReadsBypassTheCacheForWholeBlocks)
{
    const auto bytes = CountingBytes(1000);
    MemoryCacheReader reader(bytes);
    ReadCursor cursor;
    cursor.Begin(reader, 3, 900);
    std::vector<std::uint8_t> out(900);
    // The range 3 to 902 takes 253 bytes from block 0, blocks 1 and 2 whole, and 135 bytes from
    // block 3: 253 + 512 + 135 = 900.
    cursor.ReadDirect(out.data(), out.size());
    EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin() + 3));
    EXPECT_EQ(cursor.End(), 903u);
    EXPECT_FALSE(cursor.HasError());
}

TEST(ReadCursor, AlignIsMeasuredFromTheBlockStart)
{
    const auto bytes = CountingBytes(64);
    MemoryCacheReader reader(bytes);
    ReadCursor cursor;
    // After one byte the position is 6, and the stream's next multiple of 4 is 8. Counting from
    // the object's start would give 9.
    cursor.Begin(reader, 5, 20); // object starts off a multiple of 4
    std::uint8_t byte;
    cursor.Read(byte);
    cursor.Align();
    EXPECT_EQ(cursor.GetPosition(), 8u) << "padding goes to the stream's multiple of 4, not the object's";
    cursor.Align();
    EXPECT_EQ(cursor.GetPosition(), 8u) << "already aligned: nothing moves";
}

TEST(BinaryReadTransfer, TypelessDataOfSizeZeroReadsNothingAndDoesNotAlign)
{
    const auto bytes = CountingBytes(16);
    MemoryCacheReader reader(bytes);
    BinaryReadTransfer transfer;
    transfer.GetCursor().Begin(reader, 1, 15);
    // The null target is allowed because size 0 copies nothing.
    transfer.TransferTypelessDataBytes(0, nullptr);
    EXPECT_EQ(transfer.GetCursor().GetPosition(), 1u);
    std::uint8_t out[3];
    // Bytes 1 to 3 are read, which leaves the position at 4, already a multiple of 4.
    transfer.TransferTypelessDataBytes(3, out);
    EXPECT_EQ(out[2], 3);
    EXPECT_EQ(transfer.GetCursor().GetPosition(), 4u);
}

TEST(BinaryReadTransfer, ImpossibleElementCountIsReportedAndReadAsEmpty)
{
    std::vector<std::uint8_t> bytes(8, 0);
    // The vector holds just 4 bytes after the count. The count has to be refused before memory for
    // that many elements is requested.
    const std::int32_t hugeCount = 0x7FFFFFF0;
    std::memcpy(bytes.data(), &hugeCount, 4);
    MemoryCacheReader reader(bytes);
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    BinaryReadTransfer transfer;
    transfer.GetCursor().Begin(reader, 0, bytes.size());
    // Starts filled, to show that a refused count empties the vector.
    std::vector<std::int32_t> values{1, 2, 3};
    transfer.Transfer(values, "values");
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(log.EntriesContaining("is corrupted!"), 2u) << "beyond the object and beyond the data";
}

TEST(ReadCursor, ObjectEndingInALaterBlockIsStillBounded)
{
    const auto bytes = CountingBytes(1024);
    MemoryCacheReader reader(bytes);
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    ReadCursor cursor;
    cursor.Begin(reader, 250, 100); // ends at 350, inside the second block
    cursor.Seek(348);
    std::uint16_t last = 0;
    cursor.Read(last);
    // The low byte comes first: 348 & 0xFF is 92 and 349 & 0xFF is 93, so the value is 93 * 256 +
    // 92 = 23900.
    EXPECT_EQ(last, (349 & 0xFF) << 8 | (348 & 0xFF));
    std::uint8_t next = 0xAA;
    cursor.Read(next);
    EXPECT_EQ(next, 0) << "the byte after the object belongs to someone else";
    EXPECT_EQ(log.EntriesContaining("[Position out of bounds! 351 > 350]"), 1u);
}

} // namespace Orvex
