#include "engine/animation/legacy/Animation.h"
#include "engine/animation/legacy/AnimationClip.h"
#include "engine/animation/legacy/AnimationState.h"
#include "engine/network/AnimationStateNetworkProvider.h"
#include "engine/network/NetworkView.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
using engine_test::AddNew;

AnimationClip& NewClip(const char* name)
{
    auto* clip = ProduceObject<AnimationClip>();
    clip->Reset();
    clip->SetName(name);
    clip->AwakeAfterLoad(kAwakeDefault);
    return *clip;
}

// Two copies of one animated object, as on two peers.
class AnimationSyncTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateAnimationStateNetworkProvider();
        for (GameObject*& object : m_Objects)
        {
            object = &engine_test::NewGameObject("Runner");
            Animation& animation = AddNew<Animation>(*object);
            animation.AddClip(m_Walk, "walk", 0, 0, false);
            animation.AddClip(m_Run, "run", 0, 0, false);
            AddNew<NetworkView>(*object).SetObserved(&animation);
        }
    }
    void TearDown() override
    {
        for (GameObject* object : m_Objects)
            engine_test::DestroyHierarchy(*object);
        DestroySingleObject(&m_Walk);
        DestroySingleObject(&m_Run);
        DestroyAnimationStateNetworkProvider();
    }

    // Sends the first copy's states to the second.
    void Send()
    {
        BitStream stream;
        StatePacker writer(stream, false, nullptr, nullptr);
        m_Objects[0]->QueryComponent<NetworkView>()->SerializeState(writer, {});
        stream.SetReadOffset(0);
        StatePacker reader(stream, true, nullptr, nullptr);
        m_Objects[1]->QueryComponent<NetworkView>()->SerializeState(reader, {});
        ASSERT_TRUE(reader.ReadOK());
    }

    AnimationState& State(int copy, const char* name)
    {
        return *m_Objects[copy]->QueryComponent<Animation>()->FindState(name);
    }

    AnimationClip& m_Walk = NewClip("walk");
    AnimationClip& m_Run = NewClip("run");
    GameObject* m_Objects[2] = {};
};

TEST_F(AnimationSyncTest, ObservedAnimationStatesArriveOnTheOtherCopy)
{
    State(0, "run").SetEnabled(true);
    State(0, "run").SetWeightDirect(0.75f);
    State(0, "run").SetTime(1e9f); // survives to float precision only
    Send();
    EXPECT_TRUE(State(1, "run").IsEnabled());
    EXPECT_FALSE(State(1, "walk").IsEnabled());
    EXPECT_FLOAT_EQ(State(1, "run").GetWeight(), 0.75f);
    EXPECT_EQ(State(1, "run").GetTime(), double(1e9f));
}

TEST_F(AnimationSyncTest, NothingIsSyncedWithoutAProvider)
{
    DestroyAnimationStateNetworkProvider();
    State(0, "run").SetEnabled(true);
    Send();
    EXPECT_FALSE(State(1, "run").IsEnabled());
}

} // namespace
} // namespace Orvex
