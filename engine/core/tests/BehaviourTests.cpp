/*
 * Checks the order in which the behaviour manager calls behaviours, and what happens when they are
 * enabled, disabled or moved between walks and during one. The fixture gives each test a host game
 * object; Add puts a behaviour on it, and Walk runs one update and returns what that update
 * logged. The log is shared, so Walk clears it first and events from the setup don't count. Tests
 * change the enabled state from inside a walk through m_OnUpdate.
 */
#include "engine/core/tests/support/CoreTestSupport.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
class BehaviourTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Host = &NewGameObject("host");
        EventLog().clear();
    }
    // The behaviours on the host go with it. A test that makes a second game object has to destroy
    // that one itself.
    void TearDown() override { DestroyHierarchy(*m_Host); }

    TestScriptBehaviour& Add(const char* tag, int order, GameObject* host = nullptr)
    {
        TestScriptBehaviour* behaviour = ProduceObject<TestScriptBehaviour>();
        // Reset runs before the tag and order are written, so it can't overwrite them. The order
        // in turn has to be set before the behaviour is attached, because attaching it to an
        // active host registers it under that order.
        behaviour->Reset();
        behaviour->m_Tag = tag;
        behaviour->m_ExecutionOrder = order;
        (host ? host : m_Host)->AddComponentInternal(*behaviour);
        return *behaviour;
    }
    std::vector<std::string> Walk()
    {
        EventLog().clear();
        GetBehaviourManager().Update();
        return EventLog();
    }

    GameObject* m_Host = nullptr;
};
} // namespace

TEST_F(BehaviourTest, CalledByExecutionOrderThenOrderOfRegistration)
{
    Add("zero-a", 0);
    Add("minus", -1);
    Add("zero-b", 0);
    Add("late-key", 100);
    // "minus" was added second but has the lowest order, -1, so it goes first. The two behaviours
    // with order 0 keep the order in which they were added, and a second walk gives the same
    // result.
    EXPECT_EQ(Walk(), (std::vector<std::string>{"update minus", "update zero-a", "update zero-b", "update late-key"}));
    EXPECT_EQ(Walk(), (std::vector<std::string>{"update minus", "update zero-a", "update zero-b", "update late-key"}));

    EventLog().clear();
    GetLateBehaviourManager().Update();
    EXPECT_EQ(EventLog().front(), "late minus");
    EventLog().clear();
    GetUpdateManager().Update();
    EXPECT_TRUE(EventLog().empty()) << "nothing joins the update manager here";
}

TEST_F(BehaviourTest, RemovalDuringTheWalkSkipsOrStopsTheBehaviour)
{
    auto& first = Add("first", 0);
    auto& second = Add("second", 0);
    auto& third = Add("third", 0);
    first.m_OnUpdate = [&] { third.SetEnabled(false); };   // not yet called: never called
    second.m_OnUpdate = [&] { second.SetEnabled(false); }; // disables itself
    // "third" loses its turn because "first" disables it earlier in the same walk. "second" has
    // already logged its call when it disables itself, so it only drops out of the next walk.
    EXPECT_EQ(Walk(), (std::vector<std::string>{"update first", "update second"}));
    EXPECT_EQ(Walk(), std::vector<std::string>{"update first"});
    EXPECT_FALSE(third.IsAddedToManager());
}

TEST_F(BehaviourTest, AdditionDuringTheWalkWaitsForTheNextWalk)
{
    auto& first = Add("first", 0);
    auto& other = Add("other", 0);
    other.SetEnabled(false);
    first.m_OnUpdate = [&] { other.SetEnabled(true); };
    EXPECT_EQ(Walk(), std::vector<std::string>{"update first"});
    // Without the callback, "other" can only be called because its addition during the first walk
    // has taken effect by now.
    first.m_OnUpdate = nullptr;
    EXPECT_EQ(Walk(), (std::vector<std::string>{"update first", "update other"}));
}

TEST_F(BehaviourTest, ReenablingMovesToTheEndOfItsKey)
{
    auto& first = Add("first", 0);
    Add("second", 0);
    // Disabling takes the behaviour out of the manager and enabling puts it back behind "second",
    // which has the same order 0. Its earlier place is not remembered.
    first.SetEnabled(false);
    first.SetEnabled(true);
    EXPECT_EQ(Walk(), (std::vector<std::string>{"update second", "update first"}));
}

TEST_F(BehaviourTest, EnabledStateFollowsTheGameObject)
{
    GameObject& inactive = NewGameObject("inactive", nullptr, false);
    auto& behaviour = Add("sleeper", 0, &inactive);
    // Add leaves the behaviour enabled, so it is switched off first to make the next call a real
    // change. Even then it isn't registered, as its game object is inactive.
    behaviour.SetEnabled(false);
    behaviour.SetEnabled(true);
    EXPECT_TRUE(behaviour.GetEnabled());
    EXPECT_FALSE(behaviour.IsAddedToManager());
    EXPECT_TRUE(Walk().empty());

    // Activation alone registers the behaviour, using the enabled flag that was set while the game
    // object was inactive.
    inactive.Activate();
    EXPECT_TRUE(behaviour.IsAddedToManager());
    EXPECT_EQ(Walk(), std::vector<std::string>{"update sleeper"});

    inactive.Deactivate(kDeactivateNormal);
    EXPECT_FALSE(behaviour.IsAddedToManager());
    behaviour.SetEnabled(true); // same value: nothing, even though the game object changed
    EXPECT_TRUE(Walk().empty());
    // This game object is not under m_Host, so TearDown would not reach it.
    DestroyHierarchy(inactive);
}

} // namespace Orvex
