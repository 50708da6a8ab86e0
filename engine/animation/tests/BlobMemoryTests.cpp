#include "engine/animation/AvatarData.h"
#include "engine/animation/BlobFlatten.h"
#include "engine/animation/BlobTransfers.h"
#include "engine/animation/RuntimeMemory.h"
#include "engine/animation/tests/support/TestAvatar.h"
#include "engine/transfer/CacheReader.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Orvex;
using namespace Orvex::kinemora::memory;

TEST(ChainedAllocator, ReserveOnAnEmptyChainMakesABlockOfExactlyThatSize)
{
    ChainedAllocator allocator(4096);
    allocator.Reserve(0);
    EXPECT_EQ(allocator.GetBlockCount(), 0u);
    allocator.Reserve(100);
    EXPECT_EQ(allocator.GetCurrentBlockSize(), 100u);
    // A non-empty chain always appends a block of at least the block size.
    allocator.Reserve(100);
    EXPECT_EQ(allocator.GetBlockCount(), 2u);
    EXPECT_EQ(allocator.GetCurrentBlockSize(), 4096u);
}

TEST(ChainedAllocator, LargeAllocationsGetABlockOfTheirOwnSizeAndAlignmentHolds)
{
    ChainedAllocator allocator(256);
    void* small = allocator.Allocate(3, 1);
    void* aligned = allocator.Allocate(32, 16);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % 16, 0u);
    EXPECT_NE(small, aligned);
    allocator.Allocate(1000, 16);
    EXPECT_EQ(allocator.GetCurrentBlockSize(), 1000u);
    allocator.Reset();
    EXPECT_EQ(allocator.GetBlockCount(), 0u);
}

TEST(InPlaceAllocator, ReturnsNullWhenTheRangeIsExhaustedAndKeepsItsCursor)
{
    alignas(16) std::uint8_t range[64];
    InPlaceAllocator allocator(range, sizeof(range));
    EXPECT_EQ(allocator.Allocate(40, 16), range);
    EXPECT_EQ(allocator.Allocate(32, 16), nullptr);
    EXPECT_EQ(allocator.GetUsed(), 40u);
    EXPECT_EQ(allocator.Allocate(8, 4), range + 40);
}

TEST(OffsetPtr, NullIsOffsetZeroAndAssignmentStoresTheDistance)
{
    struct Pair
    {
        OffsetPtr<int> pointer;
        int value = 5;
    } pair;
    EXPECT_EQ(pair.pointer.Get(), nullptr);
    pair.pointer = &pair.value;
    EXPECT_EQ(pair.pointer.Get(), &pair.value);
    EXPECT_EQ(pair.pointer.GetOffset(), static_cast<int>(offsetof(Pair, value)));
    pair.pointer = nullptr;
    EXPECT_TRUE(pair.pointer.IsNull());
}

namespace
{
struct FlatBlob
{
    std::vector<std::uint8_t> bytes;
    // A 16-aligned copy at an address of its own.
    std::uint8_t* CopyTo(std::vector<std::uint8_t>& storage) const
    {
        storage.assign(bytes.size() + 32, 0xCD);
        std::uint8_t* at = storage.data() + (16 - reinterpret_cast<std::uintptr_t>(storage.data()) % 16) % 16 + 16;
        std::memcpy(at, bytes.data(), bytes.size());
        return at;
    }
};
} // namespace

TEST(BlobFlatten, AByteCopyOfAFlattenedAvatarStaysValidAtAnotherAddress)
{
    AvatarData avatar;
    AvatarConstant* constant = animation_test::BuildTestAvatar(avatar);
    FlatBlob flat{FlattenBlob(*constant)};

    std::vector<std::uint8_t> storage;
    std::uint8_t* copyBytes = flat.CopyTo(storage);
    AvatarConstant* copy = OpenBlob<AvatarConstant>(copyBytes, flat.bytes.size());
    ASSERT_NE(copy, nullptr);

    const Skeleton& original = *constant->m_AvatarSkeleton;
    const Skeleton& copied = *copy->m_AvatarSkeleton;
    ASSERT_EQ(copied.m_Count, original.m_Count);
    EXPECT_GE(reinterpret_cast<std::uint8_t*>(copy->m_AvatarSkeleton.Get()), copyBytes);
    EXPECT_LT(reinterpret_cast<std::uint8_t*>(copy->m_AvatarSkeleton.Get()), copyBytes + flat.bytes.size());
    for (std::uint32_t i = 0; i < original.m_Count; ++i)
    {
        EXPECT_EQ(copied.m_Node[i].m_ParentId, original.m_Node[i].m_ParentId);
        EXPECT_EQ(copied.m_ID[i], original.m_ID[i]);
        EXPECT_EQ(copy->m_DefaultPose->m_X[i], constant->m_DefaultPose->m_X[i]);
    }
    EXPECT_EQ(copy->m_Human->m_LeftHand->m_HandBoneIndex[14], constant->m_Human->m_LeftHand->m_HandBoneIndex[14]);
    // Flattening the copy gives the same bytes again.
    EXPECT_EQ(FlattenBlob(*copy), flat.bytes);
}

TEST(BlobFlatten, OpenBlobRefusesOffsetsAndCountsOutsideTheBlob)
{
    AvatarData avatar;
    AvatarConstant* constant = animation_test::BuildTestAvatar(avatar);
    const std::vector<std::uint8_t> good = FlattenBlob(*constant);
    const std::size_t skeletonField = offsetof(AvatarConstant, m_AvatarSkeleton);
    std::int32_t skeletonOffset;
    std::memcpy(&skeletonOffset, good.data() + skeletonField, 4);
    const std::size_t countField = skeletonField + skeletonOffset + offsetof(Skeleton, m_Count);

    struct Case
    {
        const char* what;
        std::size_t at;
        std::int32_t value;
    };
    const Case cases[] = {
        {"offset past the end", skeletonField, static_cast<std::int32_t>(good.size())},
        {"offset pointing backwards", skeletonField, -16},
        {"offset misaligned", skeletonField, skeletonOffset + 1},
        {"node count beyond the blob", countField, 0x10000000},
    };
    for (const Case& c : cases)
    {
        FlatBlob flat{good};
        std::memcpy(flat.bytes.data() + c.at, &c.value, 4);
        std::vector<std::uint8_t> storage;
        std::uint8_t* bytes = flat.CopyTo(storage);
        EXPECT_EQ(OpenBlob<AvatarConstant>(bytes, flat.bytes.size()), nullptr) << c.what;
    }
    // A blob cut short loses records its offsets reach.
    FlatBlob flat{good};
    std::vector<std::uint8_t> storage;
    std::uint8_t* bytes = flat.CopyTo(storage);
    EXPECT_EQ(OpenBlob<AvatarConstant>(bytes, good.size() - 16), nullptr);
    EXPECT_NE(OpenBlob<AvatarConstant>(bytes, good.size()), nullptr);
}

TEST(BlobRead, StoredBoolBytesBecomeTrueOrFalse)
{
    // A value array of three bools stored as 40, 1 and 0, then five empty arrays.
    std::vector<std::uint8_t> stream = {3, 0, 0, 0, 40, 1, 0, 0};
    stream.resize(stream.size() + 5 * 4, 0);
    MemoryCacheReader reader(stream);
    BinaryReadTransfer transfer;
    transfer.GetCursor().Begin(reader, 0, stream.size());
    ChainedAllocator allocator(4096);
    BlobReadVisitor visitor(transfer, allocator);
    // Offsets are relative: the record lives in the allocator's block too.
    ValueArray& values = *allocator.Construct<ValueArray>();
    visitor.Field(values);
    transfer.GetCursor().End();
    ASSERT_FALSE(visitor.IsInvalid());
    ASSERT_EQ(values.m_BoolCount, 3u);
    std::uint8_t stored[3];
    std::memcpy(stored, values.m_BoolValues.Get(), sizeof stored);
    EXPECT_EQ(stored[0], 1);
    EXPECT_EQ(stored[1], 1);
    EXPECT_EQ(stored[2], 0);
}
