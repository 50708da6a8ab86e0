#include "engine/animation/AvatarData.h"
#include "engine/animation/BlobFlatten.h"
#include "engine/animation/tests/support/TestAvatar.h"
#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/BinaryWriteTransfer.h"
#include "engine/transfer/CacheReader.h"
#include "engine/transfer/CacheWriter.h"
#include "engine/transfer/TypeTreeTransfer.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Orvex;

namespace
{
std::vector<std::uint8_t> Write(AvatarData& avatar)
{
    std::vector<std::uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    BinaryWriteTransfer transfer;
    transfer.GetCursor().Begin(writer);
    avatar.TransferWrite(transfer);
    EXPECT_TRUE(transfer.GetCursor().Complete());
    return bytes;
}

void Read(AvatarData& avatar, const std::vector<std::uint8_t>& bytes)
{
    MemoryCacheReader reader(bytes);
    BinaryReadTransfer transfer;
    transfer.GetCursor().Begin(reader, 0, bytes.size());
    avatar.TransferRead(transfer);
    transfer.GetCursor().End();
}
} // namespace

TEST(AvatarData, WriteThenReadGivesAnEqualConstantInOneBlock)
{
    AvatarData original;
    AvatarConstant* constant = animation_test::BuildTestAvatar(original);
    constant->m_RootMotionBoneIndex = 1;
    const std::vector<std::uint8_t> bytes = Write(original);

    AvatarData copy;
    Read(copy, bytes);
    ASSERT_NE(copy.GetAsset(), nullptr);
    EXPECT_TRUE(copy.IsHuman());
    EXPECT_EQ(copy.GetAllocator().GetBlockCount(), 1u) << "the stored size lays the whole constant out in one block";
    EXPECT_EQ(copy.GetAvatarSize(), original.GetAvatarSize());
    EXPECT_EQ(FlattenBlob(*copy.GetAsset()), FlattenBlob(*original.GetAsset()));
    EXPECT_EQ(copy.GetTOS(), original.GetTOS());
    // Writing the copy gives the same stream.
    EXPECT_EQ(Write(copy), bytes);
}

TEST(AvatarData, AStoredSizePastTheDataReservesNoMoreThanTheDataDescribes)
{
    AvatarData original;
    animation_test::BuildTestAvatar(original);
    std::vector<std::uint8_t> bytes = Write(original);
    const std::uint32_t huge = 0xFFFFFFF0u;
    std::memcpy(bytes.data(), &huge, 4);
    AvatarData copy;
    Read(copy, bytes);
    // In-memory records may be larger than their stored form, but never by more than 64 times.
    EXPECT_LE(copy.GetAvatarSize(), 64 * bytes.size() + 4096);
    ASSERT_NE(copy.GetAsset(), nullptr);
    EXPECT_EQ(FlattenBlob(*copy.GetAsset()), FlattenBlob(*original.GetAsset()));
}

TEST(AvatarData, WritingAFreshAvatarWritesACompleteDefaultConstant)
{
    AvatarData fresh;
    const std::vector<std::uint8_t> bytes = Write(fresh);
    AvatarData copy;
    Read(copy, bytes);
    AvatarConstant* constant = copy.GetAsset();
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(constant->m_RootMotionBoneIndex, -1);
    EXPECT_EQ(constant->m_RootMotionBoneX, xform());
    ASSERT_NE(constant->m_Human.Get(), nullptr);
    ASSERT_NE(constant->m_Human->m_LeftHand.Get(), nullptr);
    EXPECT_EQ(constant->m_Human->m_LeftHand->m_HandBoneIndex[0], -1);
    EXPECT_NEAR(constant->m_Human->m_HumanBoneMass[kChest], 24.0f / 82.5f, 1e-6f);
    EXPECT_EQ(constant->m_AvatarSkeleton->m_Count, 0u);
    EXPECT_FALSE(copy.IsHuman());
}

TEST(AvatarData, TheFirstTextOfADuplicatedIdentifierWins)
{
    AvatarData avatar;
    avatar.GetTOS()[7] = "first";
    std::vector<std::uint8_t> bytes = Write(avatar);
    // Append a second pair with identifier 7 by hand: count 1 -> 2.
    const std::size_t tableStart = bytes.size() - (4 + 4 + 4 + 8);
    std::int32_t count = 2;
    std::memcpy(bytes.data() + tableStart, &count, 4);
    const std::uint8_t second[] = {7, 0, 0, 0, 6, 0, 0, 0, 's', 'e', 'c', 'o', 'n', 'd', 0, 0};
    bytes.insert(bytes.end(), std::begin(second), std::end(second));

    AvatarData copy;
    Read(copy, bytes);
    ASSERT_EQ(copy.GetTOS().size(), 1u);
    EXPECT_EQ(copy.GetTOS()[7], "first");
}

namespace
{
// Position of the first run of 4-byte values equal to needle.
std::size_t FindWords(const std::vector<std::uint8_t>& bytes, const std::vector<std::int32_t>& needle)
{
    const std::size_t length = needle.size() * 4;
    for (std::size_t i = 0; i + length <= bytes.size(); i += 4)
        if (std::memcmp(bytes.data() + i, needle.data(), length) == 0)
            return i;
    return bytes.size();
}

void ExpectDropped(const std::vector<std::uint8_t>& bytes, const char* what)
{
    engine_test::ConsoleCapture capture;
    AvatarData copy;
    Read(copy, bytes);
    EXPECT_EQ(copy.GetAsset(), nullptr) << what;
    EXPECT_FALSE(copy.IsHuman()) << what;
    EXPECT_TRUE(capture.Contains("Avatar data is corrupted")) << what;
}
} // namespace

TEST(AvatarData, CorruptCountsAreReportedAndTheConstantDropped)
{
    AvatarData original;
    AvatarConstant* constant = animation_test::BuildTestAvatar(original);
    const Hand& hand = *constant->m_Human->m_LeftHand;
    const std::vector<std::uint8_t> good = Write(original);
    // The stream opens with the size, then the avatar skeleton's node count.
    const std::size_t nodeCount = 4;
    const std::size_t idCount = nodeCount + 4 + 60 * sizeof(Node);
    const std::size_t handCount = FindWords(good, {15, hand.m_HandBoneIndex[0], hand.m_HandBoneIndex[1]});
    ASSERT_LT(handCount, good.size());

    struct Case
    {
        const char* what;
        std::size_t at;
        std::int32_t value;
    };
    const Case cases[] = {
        {"node count larger than the stream", nodeCount, 0x7FFFFFF0},
        {"negative node count", nodeCount, -3},
        {"staticvector count above its capacity", handCount, 16},
    };
    for (const Case& c : cases)
    {
        std::vector<std::uint8_t> bytes = good;
        std::memcpy(bytes.data() + c.at, &c.value, 4);
        ExpectDropped(bytes, c.what);
    }

    // A well-formed stream whose identifier array is one shorter than its node array.
    std::vector<std::uint8_t> shorter = good;
    const std::int32_t fewer = 59;
    std::memcpy(shorter.data() + idCount, &fewer, 4);
    shorter.erase(shorter.begin() + idCount + 4 + 59 * 4, shorter.begin() + idCount + 4 + 60 * 4);
    ExpectDropped(shorter, "node and identifier counts differ");
}

TEST(AvatarData, AParentIndexOutsideTheSkeletonIsRefused)
{
    AvatarData original;
    AvatarConstant* constant = animation_test::BuildTestAvatar(original);
    constant->m_AvatarSkeleton->m_Node[5].m_ParentId = 40; // not before its child
    const std::vector<std::uint8_t> bytes = Write(original);
    engine_test::ConsoleCapture capture;
    AvatarData copy;
    Read(copy, bytes);
    EXPECT_EQ(copy.GetAsset(), nullptr);
}

TEST(AvatarData, AHumanWithoutARequiredBoneIsRefusedAndOptionalOnesMayBeMissing)
{
    const struct
    {
        HumanBone bone;
        bool kept;
    } cases[] = {{kLeftFoot, false}, {kHips, false}, {kRightHand, false}, {kHead, false},
                 {kChest, true},     {kJaw, true},   {kLeftToes, true}};
    for (const auto& c : cases)
    {
        AvatarData original;
        AvatarConstant* constant = animation_test::BuildTestAvatar(original);
        constant->m_Human->m_HumanBoneIndex[c.bone] = -1;
        const std::vector<std::uint8_t> bytes = Write(original);
        engine_test::ConsoleCapture capture;
        AvatarData copy;
        Read(copy, bytes);
        EXPECT_EQ(copy.GetAsset() != nullptr, c.kept) << c.bone;
    }
}

TEST(AvatarData, CheckConsistencyRebuildsTheHumanIndexArray)
{
    AvatarData avatar;
    AvatarConstant* constant = animation_test::BuildTestAvatar(avatar);
    // A human skeleton that shares only its first three nodes with the avatar's.
    Skeleton* avatarSkeleton = constant->m_AvatarSkeleton.Get();
    Skeleton* other = avatar.GetAllocator().Construct<Skeleton>();
    constant->m_AvatarSkeleton = other;
    other->m_Count = 3;
    other->m_Node = avatarSkeleton->m_Node.Get();
    std::uint32_t* ids = avatar.GetAllocator().ConstructArray<std::uint32_t>(3);
    ids[0] = avatarSkeleton->m_ID[2];
    ids[1] = 12345;
    ids[2] = avatarSkeleton->m_ID[0];
    other->m_ID = ids;
    constant->m_HumanSkeletonIndexCount = 4;

    avatar.CheckConsistency();
    ASSERT_EQ(constant->m_HumanSkeletonIndexCount, avatarSkeleton->m_Count);
    EXPECT_EQ(constant->m_HumanSkeletonIndexArray[0], 2);
    EXPECT_EQ(constant->m_HumanSkeletonIndexArray[1], -1);
    EXPECT_EQ(constant->m_HumanSkeletonIndexArray[2], 0);
    EXPECT_EQ(constant->m_HumanSkeletonIndexArray[3], -1);
}

TEST(AvatarData, TypeTreeNamesTheConstantAndItsRecords)
{
    AvatarData avatar;
    TypeTree root;
    TypeTreeTransfer transfer(root, 0, nullptr, 0);
    transfer.BeginField("Base", "Avatar", nullptr, kMetaNone);
    avatar.TransferTypeTree(transfer);
    transfer.EndField();
    ASSERT_EQ(root.m_Children.size(), 3u);
    auto child = root.m_Children.begin();
    EXPECT_EQ(child->m_Name, "m_AvatarSize");
    EXPECT_EQ(child->m_Type, "unsigned int");
    ++child;
    EXPECT_EQ(child->m_Type, "AvatarConstant");
    EXPECT_EQ(child->m_Version, 3);
    const TypeTree& skeletonPointer = child->m_Children.front();
    EXPECT_EQ(skeletonPointer.m_Name, "m_AvatarSkeleton");
    EXPECT_EQ(skeletonPointer.m_Type, "OffsetPtr");
    EXPECT_EQ(skeletonPointer.m_Children.front().m_Name, "data");
    EXPECT_EQ(skeletonPointer.m_Children.front().m_Type, "Skeleton");
    const TypeTree& nodes = skeletonPointer.m_Children.front().m_Children.front();
    EXPECT_EQ(nodes.m_Name, "m_Node");
    EXPECT_EQ(nodes.m_Type, "vector");
    EXPECT_EQ(nodes.m_Children.front().m_Type, "Array");
    ++child;
    EXPECT_EQ(child->m_Name, "m_TOS");
    EXPECT_EQ(child->m_Type, "map");
}
