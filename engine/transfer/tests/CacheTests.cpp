/*
 * Exercises the block layer below the transfers: readers and writers that lend out blocks between
 * LockCacheBlock and UnlockCacheBlock. FileCacherRead is mostly given small blocks and a cache of
 * two, so boundaries and eviction are reached with little data. The begin and end pointers from a
 * lock tell how much of the block is valid. Where a report is expected, a ConsoleCapture is
 * created before the call that logs it.
 */
#include "engine/transfer/CacheReader.h"
#include "engine/transfer/CacheWriter.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdint>
#include <fstream>

namespace Orvex
{
namespace
{
// A file of counting bytes in a temporary folder of its own.
class TempFile
{
public:
    // Byte i holds i & 0xFF, so a test can work out the expected value from the position alone.
    // The stream closes when the constructor ends, so the data is on file before a reader opens
    // it.
    explicit TempFile(std::size_t size)
    {
        std::ofstream out(Path(), std::ios::binary);
        for (std::size_t i = 0; i < size; ++i)
            out.put(static_cast<char>(i & 0xFF));
    }
    std::string Path() const { return m_Folder / "cache-test"; }

private:
    const engine_test::ScopedTempFolder m_Folder{"orvex-cache"};
};

// The pointers are subtracted after the unlock but not followed, so it does not matter whether the
// block is still cached. A null begin counts as length 0.
std::size_t BlockLength(CacheReaderBase& reader, int block)
{
    std::uint8_t* begin = nullptr;
    std::uint8_t* end = nullptr;
    reader.LockCacheBlock(block, &begin, &end);
    reader.UnlockCacheBlock(block);
    return begin ? static_cast<std::size_t>(end - begin) : 0;
}
} // namespace

TEST(FileCacherRead, LastBlockOfAnExactMultipleIsFullAndTheNextIsEmpty)
{
    // 512 / 256 gives exactly two blocks, 0 and 1, so block 2 starts at the end of the file.
    TempFile file(512);
    FileCacherRead reader(file.Path(), 256, 2);
    EXPECT_EQ(reader.GetFileLength(), 512);
    EXPECT_EQ(BlockLength(reader, 1), 256u);
    EXPECT_EQ(BlockLength(reader, 2), 0u);
}

TEST(FileCacherRead, FilesPastTwoGigabytesKeepTheirLengthAndTooManyBlocksAreRefused)
{
    // A sparse file of 3 GiB with a marker past the 2 GiB line takes no space.
    const engine_test::ScopedTempFolder folder("orvex-cache");
    const std::string path = folder / "large";
    constexpr std::int64_t kLength = 3ll << 30;
    // 5 << 29 is 2.5 GiB, a multiple of the 4096-byte block, so the marker starts 3 bytes into its
    // block.
    constexpr std::int64_t kMarkerAt = (5ll << 29) + 3;
    {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        ASSERT_EQ(0, fseeko(out, kMarkerAt, SEEK_SET));
        std::fputs("far", out);
        // Extends the file to its full length without writing data. The marker lies inside that
        // length, so flushing it on close does not change the size.
        ASSERT_EQ(0, ftruncate(fileno(out), kLength));
        std::fclose(out);
    }
    FileCacherRead reader(path, 4096, 2);
    EXPECT_EQ(reader.GetFileLength(), kLength);
    // Zero-filled, so the three bytes read below end in a terminator for the string comparison.
    char marker[4] = {};
    ReadFromCacheReader(reader, marker, static_cast<std::size_t>(kMarkerAt), 3);
    EXPECT_STREQ(marker, "far");

    // Blocks of one byte would need more block numbers than an int holds.
    engine_test::ConsoleCapture console(engine_test::LogEntries::kCollect);
    // 3 GiB in one-byte blocks makes 3221225472 blocks, above the int maximum of 2147483647. The
    // refused file then reports length 0.
    FileCacherRead refused(path, 1, 2);
    EXPECT_EQ(refused.GetFileLength(), 0);
    EXPECT_EQ(console.EntriesContaining("is too large to read"), 1u);
}

TEST(FileCacherRead, EvictsTheLeastRecentlyLockedUnlockedBlock)
{
    TempFile file(1024);
    FileCacherRead reader(file.Path(), 256, 2);
    std::uint8_t* begin;
    std::uint8_t* end;

    // The cache may hold two blocks, but a locked block cannot be evicted because its pointers are
    // in use. The third lock therefore goes over the maximum, and the first unlock brings the
    // count back to 2.
    reader.LockCacheBlock(0, &begin, &end);
    reader.LockCacheBlock(1, &begin, &end);
    reader.LockCacheBlock(2, &begin, &end);
    EXPECT_EQ(reader.GetCachedBlockCount(), 3u) << "every block locked: the cache grows";
    EXPECT_EQ(begin[5], (2 * 256 + 5) & 0xFF);
    reader.UnlockCacheBlock(0);
    EXPECT_EQ(reader.GetCachedBlockCount(), 2u) << "unlocking above the maximum evicts";
    reader.UnlockCacheBlock(1);
    reader.UnlockCacheBlock(2);

    reader.LockCacheBlock(1, &begin, &end); // block 1 now the most recent
    reader.UnlockCacheBlock(1);
    reader.LockCacheBlock(3, &begin, &end); // evicts block 2, the older stamp
    reader.UnlockCacheBlock(3);
    EXPECT_EQ(reader.GetCachedBlockCount(), 2u);
    std::uint8_t byte = 0;
    // The read has to give the right byte even though block 2 was evicted: position 519 holds 519
    // & 0xFF = 7.
    reader.DirectRead(&byte, 2 * 256 + 7, 1);
    EXPECT_EQ(byte, (2 * 256 + 7) & 0xFF);
}

TEST(FileCacherRead, MissingFileIsReportedAndServesEmptyBlocks)
{
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    FileCacherRead reader("/nonexistent/orvex/file", 256, 2);
    EXPECT_EQ(log.EntriesContaining("Could not open file /nonexistent/orvex/file for read"), 1u);
    EXPECT_EQ(reader.GetFileLength(), 0);
    EXPECT_EQ(BlockLength(reader, 0), 0u);
}

TEST(MemoryCacheWriter, WritingExactlyOneBlockMovesIntoTheSecond)
{
    std::vector<std::uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    std::uint8_t* begin;
    std::uint8_t* end;
    // The same sequence a WriteCursor produces when a value ends exactly at the block end: it
    // moves on to block 1 without writing there. Both blocks add 256 bytes, and completing with
    // 256 cuts the unused one off.
    writer.LockCacheBlock(0, &begin, &end);
    writer.UnlockCacheBlock(0);
    writer.LockCacheBlock(1, &begin, &end);
    writer.UnlockCacheBlock(1);
    EXPECT_EQ(bytes.size(), 512u);
    EXPECT_TRUE(writer.CompleteWriting(256));
    EXPECT_EQ(bytes.size(), 256u);
}

TEST(BlockMemoryCacheWriter, CompletedWithSizeZeroKeepsOneBlock)
{
    BlockMemoryCacheWriter writer(kMemSerialization);
    std::uint8_t* begin;
    std::uint8_t* end;
    // Locking block 3 first also creates blocks 0 to 2, hence four blocks.
    writer.LockCacheBlock(3, &begin, &end);
    writer.UnlockCacheBlock(3);
    EXPECT_EQ(writer.GetBlocks().size(), 4u);
    writer.CompleteWriting(0);
    EXPECT_EQ(writer.GetBlocks().size(), 1u);
    EXPECT_EQ(writer.GetFileLength(), 0);
}

TEST(CacheReaderBase, AddressOfMemoryIsRefusedForFiles)
{
    TempFile file(16);
    FileCacherRead reader(file.Path(), 256, 2);
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    EXPECT_EQ(reader.GetAddressOfMemory(), nullptr);
    EXPECT_EQ(log.EntriesContaining("GetAddressOfMemory called on CacheReaderBase which does not support it"), 1u);
}

TEST(ReadFromCacheReader, CopiesAcrossBlocks)
{
    // Multiplying by 7 makes neighbouring bytes differ by 7, so a copy shifted by one byte is
    // noticed.
    std::vector<std::uint8_t> data(600);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 7);
    MemoryCacheReader reader(data);
    std::vector<std::uint8_t> out(300);
    // Bytes 200 to 499 take 56 bytes from block 0 and 244 from block 1.
    ReadFromCacheReader(reader, out.data(), 200, out.size());
    EXPECT_TRUE(std::equal(out.begin(), out.end(), data.begin() + 200));
}

} // namespace Orvex
