/*
 * Pins the fixed order of muscle clip channels, the sorted identifier table behind the reverse
 * lookup, and the sizes and finger entries of the human trait name lists. Every test uses a
 * fixture that starts the animation module first and shuts it down afterwards, so names and tables
 * are read only while the module is running.
 */
#include "engine/animation/AnimationModule.h"
#include "engine/animation/HumanTraits.h"
#include "engine/animation/MuscleClipChannels.h"

#include <gtest/gtest.h>

#include <string>

using namespace Orvex;

namespace
{
struct AnimationModuleTest : ::testing::Test
{
    void SetUp() override { StartAnimationModule(); }
    void TearDown() override { ShutdownAnimationModule(); }
};
} // namespace

TEST_F(AnimationModuleTest, ChannelsFollowTheMuscleClipOrder)
{
    EXPECT_EQ(kMuscleClipChannelCount, 7 + 7 + 4 * 7 + 52 + 2 * 20);
    EXPECT_EQ(GetMuscleClipChannelId(0), 0x0934FEA1u) << "CRC-32 of \"MotionT.x\"";
    struct Case
    {
        int channel;
        const char* name;
    };
    // The cases sit on block borders: 14 + 28 - 1 = 41 ends the foot and hand transforms, 42 + 52
    // - 1 = 93 ends the body muscles, and 94 + 20 - 1 = 113 ends the left hand.
    const Case cases[] = {{0, "MotionT.x"},
                          {13, "RootQ.w"},
                          {16, "LeftFootT.z"},
                          {41, "RightHandQ.w"},
                          {42, "Spine Front-Back"},
                          {93, "Right Hand In-Out"},
                          {94, "LeftHand.Thumb.1 Stretched"},
                          {113, "LeftHand.Little.3 Stretched"},
                          {114, "RightHand.Thumb.1 Stretched"},
                          {133, "RightHand.Little.3 Stretched"}};
    for (const Case& c : cases)
        EXPECT_STREQ(GetMuscleClipChannelName(c.channel), c.name) << c.channel;
}

TEST_F(AnimationModuleTest, IdentifierTableIsStrictlyIncreasingAndFindsEveryChannel)
{
    const MuscleClipChannelId* table = GetMuscleClipChannelIdTable();
    // Strict order also rules out two channels sharing an identifier, which would make the reverse
    // lookup ambiguous.
    for (int i = 1; i < kMuscleClipChannelCount; ++i)
        EXPECT_LT(table[i - 1].id, table[i].id);
    for (int channel = 0; channel < kMuscleClipChannelCount; ++channel)
        EXPECT_EQ(FindMuscleClipChannel(GetMuscleClipChannelId(channel)), channel);
    EXPECT_EQ(FindMuscleClipChannel(0x12345678u), -1);
}

TEST_F(AnimationModuleTest, HumanTraitNameListsHaveTheirFingerEntries)
{
    const auto& muscles = HumanMuscleNameList();
    const auto& bones = HumanBoneNameList();
    // The 52 body muscles come first, then 20 per hand, giving 92; the bones have 24 body entries
    // followed by 15 per hand, giving 54.
    ASSERT_EQ(muscles.size(), 92u);
    ASSERT_EQ(bones.size(), 54u);
    EXPECT_EQ(muscles[52], "Left Thumb 1 Stretched");
    EXPECT_EQ(muscles[91], "Right Little 3 Stretched");
    EXPECT_EQ(bones[24], "Left Thumb Proximal");
    EXPECT_EQ(bones[53], "Right Little Distal");
}
