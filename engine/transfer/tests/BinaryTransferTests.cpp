/*
 * Checks that values written through BinaryWriteTransfer come back unchanged through
 * BinaryReadTransfer, and that their bytes have the expected layout. The write side runs from a
 * transfer through its cursor and a MemoryCacheWriter into a byte vector; the read side opens a
 * MemoryCacheReader on that vector. Begin must come before the first value, and Complete before
 * the vector is examined. Two further tests cover the meta flag stack of RemapPPtrTransfer and the
 * table of renamed fields.
 */
#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/BinaryWriteTransfer.h"
#include "engine/transfer/CacheReader.h"
#include "engine/transfer/CacheWriter.h"
#include "engine/transfer/FieldRenaming.h"
#include "engine/transfer/RemapPPtrTransfer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Orvex
{
namespace
{
// The same Transfer template runs for writing and for reading, so both directions visit the fields
// in one order. Changing the order or the Align call changes the bytes and the offsets checked
// below.
struct Sample
{
    std::uint8_t small = 0;
    std::string text;
    std::vector<std::uint16_t> shorts;
    std::vector<std::pair<std::int32_t, float>> pairs;
    double precise = 0;
    bool flag = false;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(small, "small");
        // Puts the text's length on a multiple of 4; the round trip test looks for it at byte 4.
        transfer.Align();
        transfer.Transfer(text, "text");
        transfer.Transfer(shorts, "shorts");
        transfer.Transfer(pairs, "pairs");
        transfer.Transfer(precise, "precise");
        transfer.Transfer(flag, "flag");
    }
};

Sample MakeSample()
{
    Sample s;
    s.small = 7;
    // With 256-byte blocks the 303 characters cover bytes 8 to 310, past the boundary at 256.
    s.text = std::string(300, 'x') + "end"; // crosses a block boundary
    s.shorts = {1, 2, 3};
    s.pairs = {{-5, 0.5f}, {9, 2.25f}};
    s.precise = 3.0625;
    s.flag = true;
    return s;
}

// Writes `prefix` raw bytes, then the sample.
std::vector<std::uint8_t> Write(Sample& sample, std::size_t prefix)
{
    std::vector<std::uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    BinaryWriteTransfer transfer;
    transfer.GetCursor().Begin(writer);
    // The cast selects a one-byte Write; a plain 0xEE is an int and would add four bytes per step.
    for (std::size_t i = 0; i < prefix; ++i)
        transfer.GetCursor().Write(std::uint8_t(0xEE));
    sample.Transfer(transfer);
    // Taken before Complete releases the block. It is the size to which the writer has to trim the
    // vector, which grows by whole blocks.
    const std::size_t end = transfer.GetCursor().GetPosition();
    EXPECT_TRUE(transfer.GetCursor().Complete());
    EXPECT_EQ(bytes.size(), end);
    return bytes;
}
} // namespace

TEST(BinaryTransfer, RoundTripWithAlignmentMeasuredFromTheBlockStart)
{
    // Prefix 0 puts the byte at 0 and pads three bytes, prefix 1 puts it at 1 and pads two, prefix
    // 3 puts it at 3 and pads none. In all three cases the text's length lands at byte 4.
    for (std::size_t prefix : {0u, 1u, 3u})
    {
        Sample original = MakeSample();
        const auto bytes = Write(original, prefix);

        // The byte is padded up to the stream's next multiple of 4, whatever the object's start.
        std::int32_t textLength = 0;
        std::memcpy(&textLength, bytes.data() + 4, 4);
        EXPECT_EQ(textLength, 303) << "prefix " << prefix;

        MemoryCacheReader reader(bytes);
        BinaryReadTransfer transfer;
        // The object begins after the prefix, so its size is the rest of the vector. End still
        // answers with a position in the whole stream.
        transfer.GetCursor().Begin(reader, prefix, bytes.size() - prefix);
        Sample copy;
        copy.Transfer(transfer);
        EXPECT_EQ(transfer.GetCursor().End(), bytes.size());
        EXPECT_FALSE(transfer.GetCursor().HasError());
        EXPECT_EQ(copy.small, 7);
        EXPECT_EQ(copy.text, original.text);
        EXPECT_EQ(copy.shorts, original.shorts);
        EXPECT_EQ(copy.pairs, original.pairs);
        EXPECT_EQ(copy.precise, original.precise);
        EXPECT_TRUE(copy.flag);
    }
}

TEST(BinaryTransfer, StringsAreCountBytesAndPadding)
{
    std::string text = "abcde";
    std::vector<std::uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    BinaryWriteTransfer transfer;
    transfer.GetCursor().Begin(writer);
    transfer.Transfer(text, "text");
    transfer.GetCursor().Complete();
    // The count 5 takes four bytes, lowest first. Together with five characters that makes 9, so
    // three zeros pad it to 12.
    const std::vector<std::uint8_t> expected = {5, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 0, 0, 0};
    EXPECT_EQ(bytes, expected);
}

TEST(BinaryTransfer, WriteAlignPadsZeroToThreeBytes)
{
    for (int written = 0; written < 5; ++written)
    {
        std::vector<std::uint8_t> bytes;
        MemoryCacheWriter writer(bytes);
        BinaryWriteTransfer transfer;
        transfer.GetCursor().Begin(writer);
        for (int i = 0; i < written; ++i)
            transfer.GetCursor().Write(std::uint8_t(1));
        transfer.Align();
        transfer.GetCursor().Complete();
        // Integer division rounds up to a multiple of 4: 0 stays 0, and 1 to 4 give 4, as in (4 +
        // 3) / 4 * 4 = 4.
        EXPECT_EQ(bytes.size(), static_cast<std::size_t>((written + 3) / 4 * 4));
    }
}

namespace
{
// Hands the ID back unchanged and records the flags it was called with.
struct Counter : GenerateIDFunctor
{
    int GenerateInstanceID(int instanceID, int metaFlags) override
    {
        seenFlags.push_back(metaFlags);
        return instanceID;
    }
    std::vector<int> seenFlags;
};
} // namespace

TEST(RemapPPtrTransfer, MetaFlagsStackOrsPushedSets)
{
    RemapPPtrTransfer transfer(0, false);
    Counter counter;
    transfer.SetGenerateIDFunctor(&counter);
    transfer.PushMetaFlag(0x10);
    transfer.PushMetaFlag(0x800);
    EXPECT_EQ(transfer.GetMetaFlags(), 0x810);
    // The call's own flag joins the stacked ones: 0x10 | 0x800 | 0x1 = 0x811.
    transfer.GenerateInstanceID(4, 0x1);
    transfer.PopMetaFlag();
    EXPECT_EQ(transfer.GetMetaFlags(), 0x10);
    ASSERT_EQ(counter.seenFlags.size(), 1u);
    EXPECT_EQ(counter.seenFlags[0], 0x811);
}

namespace
{
enum class Mode : std::int16_t
{
    kOff = 0,
    kOn = 7,
};
} // namespace

TEST(BinaryTransfer, EnumerationsTravelAsTheirUnderlyingValue)
{
    Mode mode = Mode::kOn;
    std::vector<std::uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    BinaryWriteTransfer write;
    write.GetCursor().Begin(writer);
    write.Transfer(mode, "mode");
    write.GetCursor().Complete();
    ASSERT_EQ(bytes.size(), 2u);
    // The low byte comes first, so 7 is stored as 7, 0.
    EXPECT_EQ(bytes[0], 7);

    // Starts from the other value, so a read that stored nothing would fail the test.
    Mode read = Mode::kOff;
    MemoryCacheReader reader(bytes);
    BinaryReadTransfer transfer;
    transfer.GetCursor().Begin(reader, 0, bytes.size());
    transfer.Transfer(read, "mode");
    EXPECT_EQ(read, Mode::kOn);
}

TEST(FieldRenaming, EngineRenamingsAreRecorded)
{
    RegisterEngineFieldRenamings();
    const auto* renamed = GetFieldRenamingTable().Find("RectTransform", "m_Position");
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(*renamed, std::set<std::string>{"m_AnchoredPosition"});
    // A field without renamings gives null, not an empty set.
    EXPECT_EQ(GetFieldRenamingTable().Find("RectTransform", "m_Size"), nullptr);
}

} // namespace Orvex
