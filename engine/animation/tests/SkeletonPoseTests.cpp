/*
 * Checks pose creation, conversion between local and global space, and the index maps that link
 * two skeletons. Most tests build small chains of nodes whose expected values can be worked out by
 * hand, while one fills a whole test avatar with random transforms and converts it both ways. In
 * the round trips, the global pose computed from the local one is the input for the way back.
 */
#include "engine/animation/SkeletonPose.h"
#include "engine/animation/tests/AnimationTestMath.h"
#include "engine/animation/tests/support/TestAvatar.h"

#include <gtest/gtest.h>

#include <random>

using namespace Orvex;
using namespace Orvex::animation_test;

namespace
{
// A chain skeleton 0 -> 1 -> ... -> n-1 in a chained allocator.
struct Chain
{
    kinemora::memory::ChainedAllocator allocator{4096};
    Skeleton* skeleton = nullptr;
    SkeletonPose* local = nullptr;
    SkeletonPose* global = nullptr;

    explicit Chain(std::uint32_t count)
    {
        skeleton = allocator.Construct<Skeleton>();
        skeleton->m_Count = count;
        skeleton->m_Node = allocator.ConstructArray<Node>(count);
        skeleton->m_ID = allocator.ConstructArray<std::uint32_t>(count);
        for (std::uint32_t i = 0; i < count; ++i)
        {
            // Node 0 gets parent -1, which marks the root; every other node comes right after its
            // parent in the array.
            skeleton->m_Node[i].m_ParentId = static_cast<std::int32_t>(i) - 1;
            // The ids start at 100 in every chain, so nodes of two chains can be matched by id.
            skeleton->m_ID[i] = 100 + i;
        }
        local = CreateSkeletonPose(*skeleton, allocator);
        global = CreateSkeletonPose(*skeleton, allocator);
    }
};
} // namespace

TEST(SkeletonPose, CreatedPosesAreIdentityAndEmptySkeletonsGetNoArray)
{
    Chain chain(3);
    EXPECT_EQ(chain.local->m_Count, 3u);
    EXPECT_EQ(chain.local->m_X[2], xform());
    // A default skeleton has no nodes. The pose record is still created, with a null array, and
    // has to be destroyed by hand since it comes from the heap and not from a chain's allocator.
    Skeleton empty;
    kinemora::memory::KinemoraAllocator heap;
    SkeletonPose* pose = CreateSkeletonPose(empty, heap);
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(pose->m_Count, 0u);
    EXPECT_TRUE(pose->m_X.IsNull());
    DestroySkeletonPose(pose, heap);
}

TEST(SkeletonPose, LocalToGlobalComposesRotationsAndTranslations)
{
    Chain chain(3);
    for (int i = 1; i < 3; ++i)
    {
        // Node 1 moves to (1, 0, 0) and turns 90 degrees about z. Its turn carries node 2's x
        // offset onto y, giving (1, 1, 0), and the two turns add up to 180 degrees, the quaternion
        // (0, 0, 1, 0).
        chain.local->m_X[i].t = {1.0f, 0.0f, 0.0f, 0.0f};
        chain.local->m_X[i].q = AxisAngleQ(0, 0, 1, 1.5707964f);
    }
    LocalToGlobalPose(*chain.skeleton, *chain.local, *chain.global);
    EXPECT_TRUE(Near(chain.global->m_X[2].t, {1.0f, 1.0f, 0.0f, 0.0f}, 1e-6f, 3));
    EXPECT_TRUE(SameRotation(chain.global->m_X[2].q, {0.0f, 0.0f, 1.0f, 0.0f}, 1e-6f));
}

TEST(SkeletonPose, ParentScaleScalesTheChildAndGlobalToLocalUndoesIt)
{
    Chain chain(3);
    chain.local->m_X[1].s = {2.0f, 2.0f, 2.0f, 1.0f};
    chain.local->m_X[2].t = {0.0f, 1.0f, 0.0f, 0.0f};
    chain.local->m_X[2].s = {1.5f, 1.0f, 1.0f, 1.0f};
    LocalToGlobalPose(*chain.skeleton, *chain.local, *chain.global);
    // Node 1's scale of 2 doubles node 2's offset from 1 to 2 and its x scale from 1.5 to 3. The
    // fourth component is left out of the comparison.
    EXPECT_TRUE(Near(chain.global->m_X[2].t, {0.0f, 2.0f, 0.0f, 0.0f}, 1e-6f, 3));
    EXPECT_TRUE(Near(chain.global->m_X[2].s, {3.0f, 2.0f, 2.0f, 0.0f}, 1e-6f, 3));

    SkeletonPose* back = CreateSkeletonPose(*chain.skeleton, chain.allocator);
    GlobalToLocalChain(*chain.skeleton, *chain.global, *back, 2, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(NearXform(back->m_X[i], chain.local->m_X[i], 1e-6f)) << i;
}

TEST(SkeletonPose, LocalGlobalRoundTripOfAWholeAvatarStaysWithinTolerance)
{
    AvatarData avatar;
    AvatarConstant* constant = BuildTestAvatar(avatar);
    const Skeleton& skeleton = *constant->m_AvatarSkeleton;
    auto& allocator = avatar.GetAllocator();
    SkeletonPose* local = CreateSkeletonPose(skeleton, allocator);
    SkeletonPose* global = CreateSkeletonPose(skeleton, allocator);
    SkeletonPose* back = CreateSkeletonPose(skeleton, allocator);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (std::uint32_t i = 0; i < skeleton.m_Count; ++i)
    {
        local->m_X[i].t = {u(random), u(random), u(random), 0.0f};
        local->m_X[i].q = QuatNormalize({u(random), u(random), u(random), u(random)});
        // Scales stay between 0.8 and 1.2, well away from zero, since undoing a parent scale means
        // dividing by it.
        local->m_X[i].s = {1.0f + 0.2f * u(random), 1.0f + 0.2f * u(random), 1.0f + 0.2f * u(random), 1.0f};
    }
    LocalToGlobalPose(skeleton, *local, *global);
    // Index and stop are equal, so each call converts one node from the finished global pose, and
    // the order of the calls does not matter.
    for (std::uint32_t i = 0; i < skeleton.m_Count; ++i)
        GlobalToLocalChain(skeleton, *global, *back, static_cast<std::int32_t>(i), static_cast<std::int32_t>(i));
    for (std::uint32_t i = 0; i < skeleton.m_Count; ++i)
        EXPECT_TRUE(NearXform(back->m_X[i], local->m_X[i], 1e-5f)) << i;

    // Recomputing one chain from its stop node reproduces the whole-pose result.
    SkeletonPose* again = CreateSkeletonPose(skeleton, allocator);
    CopySkeletonPose(*global, *again);
    // The avatar lists its nodes after their parents, so the last one can have no children.
    const std::int32_t leaf = static_cast<std::int32_t>(skeleton.m_Count) - 1;
    // Reset first, so a call that did nothing would be caught. The other nodes keep their valid
    // globals from the copy.
    again->m_X[leaf] = xform();
    LocalToGlobalChain(skeleton, *local, *again, leaf, ParentOf(skeleton, leaf));
    EXPECT_TRUE(NearXform(again->m_X[leaf], global->m_X[leaf], 1e-6f));
}

TEST(SkeletonPose, ChainWithIndexEqualToStopConvertsExactlyOneNode)
{
    Chain chain(4);
    for (int i = 0; i < 4; ++i)
        chain.global->m_X[i].t = {float(i), 0.0f, 0.0f, 0.0f};
    SkeletonPose* local = chain.local;
    local->m_X[1].t = {9.0f, 9.0f, 9.0f, 0.0f};
    // Globals 2 and 1 are one unit apart, so node 2 gets the local offset 2 - 1 = 1. The 9s in
    // node 1 must survive.
    GlobalToLocalChain(*chain.skeleton, *chain.global, *local, 2, 2);
    EXPECT_TRUE(Near(local->m_X[2].t, {1.0f, 0.0f, 0.0f, 0.0f}, 1e-6f, 3));
    EXPECT_TRUE(Near(local->m_X[1].t, {9.0f, 9.0f, 9.0f, 0.0f}, 0.0f, 3));
    // This walk passes through node 1 and replaces its 9s with 1 - 0 = 1.
    GlobalToLocalChain(*chain.skeleton, *chain.global, *local, 3, 0);
    EXPECT_TRUE(Near(local->m_X[0].t, {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f, 3));
    EXPECT_TRUE(Near(local->m_X[1].t, {1.0f, 0.0f, 0.0f, 0.0f}, 1e-6f, 3));
}

TEST(SkeletonPose, IndexMapsAndCopies)
{
    Chain source(3), target(4);
    // The target ids become 102, 999, 102, 100. Id 102 is there twice and the first match, index
    // 0, is taken; source id 101 has no match and maps to -1.
    target.skeleton->m_ID[0] = 102;
    target.skeleton->m_ID[1] = 999;
    target.skeleton->m_ID[3] = 100;
    std::int32_t map[3];
    BuildSkeletonIndexMap(map, *source.skeleton, *target.skeleton);
    EXPECT_EQ(map[0], 3);
    EXPECT_EQ(map[1], -1);
    EXPECT_EQ(map[2], 0);

    // Sources 0 and 2 both point at target 1, so the reverse map has to choose one.
    const std::int32_t twoToOne[3] = {1, -1, 1};
    std::int32_t reverse[4];
    BuildReverseIndexMap(reverse, twoToOne, 3, *target.skeleton);
    EXPECT_EQ(reverse[0], -1);
    EXPECT_EQ(reverse[1], 2) << "the later source node wins";
    EXPECT_EQ(reverse[2], -1);

    Chain ten(10), seven(7);
    for (int i = 0; i < 10; ++i)
        ten.local->m_X[i].t.x = float(i + 1);
    // Copying is bounded by the shorter pose: seven entries go across in either direction, the
    // target's count stays as it was, and its entries past the seventh are not touched.
    CopySkeletonPose(*ten.local, *seven.local);
    EXPECT_EQ(seven.local->m_X[6].t.x, 7.0f);
    EXPECT_EQ(seven.local->m_Count, 7u);
    CopySkeletonPose(*seven.local, *ten.global);
    EXPECT_EQ(ten.global->m_X[6].t.x, 7.0f);
    EXPECT_EQ(ten.global->m_X[7].t.x, 0.0f);
}
