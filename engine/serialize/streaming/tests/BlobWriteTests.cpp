/*
 * Writes small records through BlobWriteTransfer and checks the resulting bytes: pointer offsets,
 * folding of equal targets, byte order, pointer width and alignment. Node and Leaf give the writer
 * a root with two pointers to follow, and ReadU32 reads the output back as words. Each test fills
 * its own vectors, so the tests share no state.
 */
#include <gtest/gtest.h>

#include "engine/serialize/streaming/BlobWrite.h"

namespace Orvex
{
namespace
{

struct Leaf
{
    uint32_t a = 0;
    uint32_t b = 0;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(a, "a");
        transfer.Transfer(b, "b");
    }
};

// With 4-byte pointers the fields land at 0, 4 and 8. The order of the Transfer calls sets these
// positions, so reordering them moves the offsets the tests read.
struct Node
{
    uint32_t id = 0;
    BlobPointer<Leaf> first;
    BlobPointer<Leaf> second;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(id, "id");
        transfer.Transfer(first, "first");
        transfer.Transfer(second, "second");
    }
};

uint32_t ReadU32(const std::vector<uint8_t>& bytes, size_t at)
{
    uint32_t value;
    // Copied rather than cast, since `at` need not be aligned for a uint32_t. The caller must make
    // sure four bytes follow it.
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

} // namespace

TEST(BlobWrite, OffsetPointersLeadToTheirTargetsAndNullStaysEmpty)
{
    Leaf leaf{7, 9};
    Node node;
    node.id = 1;
    node.first.target = &leaf;
    std::vector<uint8_t> out;
    BlobWriteTransfer transfer(out, 0, 9); // a 32-bit target
    transfer.Transfer(node);
    // The root's record is its in-memory size; the fields are packed for the
    // target inside it (id, first, second) and the leaf follows the record.
    const uint32_t leafAt = uint32_t(sizeof(Node));
    ASSERT_EQ(out.size(), leafAt + 8u);
    EXPECT_EQ(ReadU32(out, 0), 1u);
    // An offset counts from the pointer field's own position: the field at 4 holds leafAt - 4.
    EXPECT_EQ(4 + ReadU32(out, 4), leafAt);
    EXPECT_EQ(ReadU32(out, 8), 0u);
    EXPECT_EQ(ReadU32(out, leafAt), 7u);
    EXPECT_EQ(ReadU32(out, leafAt + 4), 9u);
}

TEST(BlobWrite, IdenticalPointeesFoldIntoOneCopy)
{
    Leaf one{5, 6};
    Leaf two{5, 6};
    Node node;
    node.first.target = &one;
    node.second.target = &two;
    std::vector<uint8_t> out;
    BlobWriteTransfer transfer(out, 0, 9);
    transfer.SetReduceCopy(true);
    transfer.Transfer(node);
    const uint32_t leafAt = uint32_t(sizeof(Node));
    // One 8-byte leaf serves both pointers; a second copy would make this leafAt + 16.
    ASSERT_EQ(out.size(), leafAt + 8u);
    EXPECT_EQ(4 + ReadU32(out, 4), leafAt);
    EXPECT_EQ(8 + ReadU32(out, 8), leafAt); // the second points at the first copy

    OffsetPtrReduction none;
    EXPECT_EQ(none.pointerOffset, 0xfffffu);
    transfer.ReduceCopy(none, 4); // skipped
    EXPECT_EQ(out.size(), leafAt + 8u);
}

TEST(BlobWrite, SwappedOrderAndWidePointers)
{
    uint32_t value = 0x11223344;
    std::vector<uint8_t> out;
    BlobWriteTransfer swapped(out, BlobWriteTransfer::kSwapEndianFlag, 9);
    swapped.Transfer(value);
    // A little-endian host stores this value as 44 33 22 11, so the flag shows as the reverse.
    EXPECT_EQ(out, (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44}));

    for (int platform : {19, 20, 22, 24, 25})
    {
        Leaf leaf{1, 2};
        Node node;
        node.first.target = &leaf;
        std::vector<uint8_t> wide;
        BlobWriteTransfer transfer(wide, 0, platform);
        EXPECT_TRUE(transfer.Uses64BitPointers());
        transfer.Transfer(node);
        // id, then two 8-byte pointers: the second starts at 12.
        const uint32_t leafAt = uint32_t(sizeof(Node));
        ASSERT_EQ(wide.size(), leafAt + 8u) << platform;
        EXPECT_EQ(4 + ReadU32(wide, 4), leafAt);
        EXPECT_EQ(ReadU32(wide, 8), 0u); // high word
        EXPECT_EQ(ReadU32(wide, 12), 0u);
    }
}

TEST(BlobWrite, PushAlignsAndZeroFills)
{
    std::vector<uint8_t> out(6, 0xAA);
    BlobWriteTransfer transfer(out, 0, 9);
    // The 6 bytes present round up to 8 for the alignment of 4, then 4 more make 12. Bytes 6 and 7
    // are the gap.
    transfer.Push(4, nullptr, 4);
    ASSERT_EQ(out.size(), 12u);
    EXPECT_EQ(out[6], 0);
    EXPECT_EQ(out[7], 0);
    transfer.Pop();
    EXPECT_FALSE(transfer.IsRunningPlatform());
}

} // namespace Orvex
