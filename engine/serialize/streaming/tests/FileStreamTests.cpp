/*
 * Feeds sample web streams to the in-memory file streams and checks the decoded files, the sizes
 * and the exact error texts. A stream takes its data area in pieces through Feed, counts the
 * decoded bytes, and after Finish offers its files as ranges within shared blocks. Raw streams
 * must be told their size before feeding, while compressed ones read it from the LZMA header.
 * ReadDirectoryFromBlocks can also be called between feeds to list the files that have arrived so
 * far.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/serialize/streaming/FileStream.h"
#include "engine/serialize/streaming/tests/StreamTestData.h"
#include "tests/support/engine/ConsoleCapture.h"

namespace Orvex
{
namespace
{

std::unique_ptr<FileStream> MakeMemoryStream(const SampleWebStream& sample)
{
    if (sample.header.compressed)
        return std::make_unique<CompressedFileStreamMemory>();
    auto raw = std::make_unique<UncompressedFileStream>();
    // Raw data has no size field of its own, so the size is what the file holds after its header.
    raw->SetExpectedSize(sample.header.completeFileSize - sample.header.headerSize);
    return raw;
}

void FeedInPieces(FileStream& stream, const uint8_t* bytes, uint32_t length, uint32_t piece)
{
    // The last piece is cut to what is left: 30 bytes in pieces of 13 go in as 13, 13 and 4.
    for (uint32_t at = 0; at < length; at += piece)
        stream.Feed(bytes + at, std::min(piece, length - at));
}

std::vector<uint8_t> ReadFile(const WebStreamFileEntry& entry)
{
    // The end is exclusive, and both positions count from the start of the decoded data, not of
    // the file.
    std::vector<uint8_t> bytes(entry.end - entry.start);
    entry.blocks->Read(entry.start, bytes.data(), uint32_t(bytes.size()));
    return bytes;
}

} // namespace

TEST(MemoryWebStream, DecodesFilesFromAnyPieceSizeAndChecksTheCRC)
{
    const std::vector<BundleFileData> files = SampleBundleFiles();
    for (bool compressed : {true, false})
    {
        SampleWebStream sample = MakeSampleWebStream(files, compressed);
        // The smallest piece is just the LZMA header, so the first feed brings no compressed data;
        // the largest hands over everything at once.
        for (uint32_t piece : {13u, 4096u, 131072u, sample.DataAreaSize()})
        {
            std::unique_ptr<FileStream> stream = MakeMemoryStream(sample);
            // The CRC is taken over the files' contents, so one value fits the compressed and the
            // raw stream.
            stream->SetExpectedCRC(ComputeBundleCRC(files));
            FeedInPieces(*stream, sample.DataArea(), sample.DataAreaSize(), piece);
            // Both sizes count decoded bytes, so they meet before Finish is called.
            EXPECT_EQ(stream->GetProcessedSize(), stream->GetTotalSize());
            stream->Finish();
            EXPECT_EQ(stream->GetError(), "") << compressed << " " << piece;
            ASSERT_EQ(stream->GetFiles().size(), files.size());
            for (size_t i = 0; i < files.size(); ++i)
            {
                EXPECT_EQ(stream->GetFiles()[i].name, files[i].name);
                EXPECT_EQ(ReadFile(stream->GetFiles()[i]), files[i].bytes);
            }
        }
    }
}

TEST(MemoryWebStream, WrongCRCEndsWithTheMismatchText)
{
    SampleWebStream sample = MakeSampleWebStream(SampleBundleFiles(), true);
    CompressedFileStreamMemory stream;
    uint32_t right = ComputeBundleCRC(SampleBundleFiles());
    // Flipping the lowest bit gives a value that is sure to differ from the right one.
    stream.SetExpectedCRC(right ^ 1);
    stream.Feed(sample.DataArea(), sample.DataAreaSize());
    stream.Finish();
    char expected[160];
    std::snprintf(expected, sizeof(expected),
                  "CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load AssetBundle", right ^ 1,
                  right);
    EXPECT_EQ(stream.GetError(), expected);
}

TEST(MemoryWebStream, LzmaHeaderNeedsThirteenBytes)
{
    SampleWebStream sample = MakeSampleWebStream(SampleBundleFiles(), true);
    CompressedFileStreamMemory shortStream;
    // The header is 5 bytes of properties and 8 of size, and it must arrive whole in the first
    // piece.
    shortStream.Feed(sample.DataArea(), 12);
    EXPECT_EQ(shortStream.GetError(), "Invalid Orvex Web File (LZMA header to short, got 12, needed 13).");
    // Later pieces are ignored once an error is set.
    shortStream.Feed(sample.DataArea() + 12, sample.DataAreaSize() - 12);
    EXPECT_EQ(shortStream.GetProcessedSize(), 0u);

    CompressedFileStreamMemory exact;
    exact.Feed(sample.DataArea(), 13);
    EXPECT_EQ(exact.GetError(), "");
    // The decoded size is known from the header alone, before any data has been decoded.
    EXPECT_EQ(exact.GetTotalSize(), BuildWebStreamDataArea(SampleBundleFiles()).size());

    CompressedFileStreamMemory badProps;
    std::vector<uint8_t> bytes(sample.DataArea(), sample.DataArea() + 13);
    // The first properties byte must be below 225 (9 * 5 * 5) in LZMA, so 255 is refused. Only the
    // start of the message is compared, as more text follows it.
    bytes[0] = 0xFF;
    badProps.Feed(bytes.data(), uint32_t(bytes.size()));
    EXPECT_EQ(badProps.GetError().rfind("Invalid Orvex Web File (Couldn't Decode LZMA Header, Error 4, props: ff", 0),
              0u)
        << badProps.GetError();

    CompressedFileStreamMemory corrupt;
    bytes.assign(sample.DataArea(), sample.DataArea() + sample.DataAreaSize());
    // Starting at 20 leaves the 13-byte header intact, so the failure comes from the decoder and
    // not from the header check.
    for (size_t i = 20; i < bytes.size(); i += 7)
        bytes[i] ^= 0x5A;
    corrupt.Feed(bytes.data(), uint32_t(bytes.size()));
    EXPECT_EQ(corrupt.GetError(), "Invalid Orvex Web File (Decompression Failure).");
}

TEST(MemoryWebStream, SizeFieldShorterThanTheDataStopsDecodingThere)
{
    SampleWebStream sample = MakeSampleWebStream(SampleBundleFiles(), true);
    std::vector<uint8_t> bytes(sample.DataArea(), sample.DataArea() + sample.DataAreaSize());
    // The size is little-endian from byte 5 on: 00 10 00 00 reads as 0x1000.
    bytes[5] = 0x00;
    bytes[6] = 0x10; // 4096 bytes
    bytes[7] = bytes[8] = 0;
    CompressedFileStreamMemory stream;
    FeedInPieces(stream, bytes.data(), uint32_t(bytes.size()), 5000);
    // The pieces after the 4096th decoded byte are ignored without an error.
    EXPECT_EQ(stream.GetProcessedSize(), 4096u);
    EXPECT_EQ(stream.GetError(), "");
}

TEST(MemoryWebStream, PartlyDecodedDirectoryListsOnlyCompleteFiles)
{
    const std::vector<BundleFileData> files = SampleBundleFiles();
    SampleWebStream sample = MakeSampleWebStream(files, false);
    UncompressedFileStream stream;
    stream.SetExpectedSize(sample.DataAreaSize());
    stream.Feed(sample.DataArea(), 5000); // the first file and the start of the second
    EXPECT_TRUE(ReadDirectoryFromBlocks(stream, true));
    ASSERT_EQ(stream.GetFiles().size(), 1u);
    EXPECT_EQ(stream.GetFiles()[0].name, "CAB-sample");

    stream.Feed(sample.DataArea() + 5000, sample.DataAreaSize() - 5000);
    // The list is built anew on each call: three files, not the first one listed twice.
    EXPECT_TRUE(ReadDirectoryFromBlocks(stream, true));
    EXPECT_EQ(stream.GetFiles().size(), 3u);
}

TEST(MemoryWebStream, TolerantDirectoryReadClearsOnlyItsOwnError)
{
    SampleWebStream sample = MakeSampleWebStream(SampleBundleFiles(), false);
    UncompressedFileStream stream;
    stream.SetExpectedSize(sample.DataAreaSize());
    stream.Feed(sample.DataArea(), 10); // inside the first name
    // With true, a directory that can't be read yet returns false and leaves no error; with false,
    // the same data sets one.
    EXPECT_FALSE(ReadDirectoryFromBlocks(stream, true));
    EXPECT_EQ(stream.GetError(), "");
    EXPECT_FALSE(ReadDirectoryFromBlocks(stream, false));
    EXPECT_EQ(stream.GetError(), "Invalid Orvex Web File (Can't read Directory).");
}

TEST(MemoryWebStream, BlocksCoverTheWholeSize)
{
    WebStreamBlocks blocks;
    std::string error;
    ASSERT_TRUE(blocks.Allocate(204800, error));
    // The size does not divide evenly by three, so a last, partly used block is counted too.
    EXPECT_EQ(blocks.GetBlockCount(), 3u);
    std::vector<uint8_t> bytes = PatternBytes(150000, 9);
    blocks.Write(60000, bytes.data(), uint32_t(bytes.size()));
    std::vector<uint8_t> back(bytes.size());
    blocks.Read(60000, back.data(), uint32_t(back.size()));
    EXPECT_EQ(back, bytes);
}

TEST(MemoryWebStream, RawStreamFedTooMuchReportsAndKeepsTheLargerCount)
{
    SampleWebStream sample = MakeSampleWebStream(SampleBundleFiles(), false);
    UncompressedFileStream stream;
    stream.SetExpectedSize(sample.DataAreaSize() - 10);
    // Must exist before the feed, whose log entry it collects.
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    stream.Feed(sample.DataArea(), sample.DataAreaSize());
    char expected[80];
    std::snprintf(expected, sizeof(expected), "Processing more than expected, %d < %d", int(sample.DataAreaSize()),
                  int(sample.DataAreaSize() - 10));
    EXPECT_EQ(log.EntriesContaining(expected), 1u);
    EXPECT_EQ(stream.GetProcessedSize(), sample.DataAreaSize());
    // The count isn't clamped to the expected size, so a stream fed too much does not look
    // complete.
    EXPECT_NE(stream.GetProcessedSize(), stream.GetTotalSize());
}

} // namespace Orvex
