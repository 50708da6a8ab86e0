/*
 * Checks three separate host pieces: two-way links between user lists and nodes, merging of equal
 * vertex positions, and script notifications held back until a dispatch. The link tests create
 * four engine objects each, connect them and inspect both ends of the links after removal,
 * clearing and messaging. Their object class is registered through a global test environment,
 * which has to run before objects can be produced. Two shared logs record, in order, which
 * receivers and which script methods were called. The notification test expects no flag to be
 * raised when it starts.
 */
#include "engine/base/math/geometry/VertexWelding.h"
#include "host/messages/DeferredScriptNotifications.h"
#include "host/plugins/UserList.h"

#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/object/EditorExtension.h"
#include "engine/player/PlayerClasses.h"
#include "engine/textures/TexturesModule.h"
#include "tests/support/engine/EngineClassesEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Orvex
{
namespace
{

std::vector<std::string> gEvents;

// An engine object that owns a user list and records the messages it gets.
class ListOwner : public EditorExtension
{
    ORVEX_OBJECT_CLASS(ListOwner, EditorExtension, 205)
public:
    ListOwner(MemoryLabel label, ObjectCreationMode mode) : EditorExtension(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Ties the message to OnMessage for the whole class. It runs as a class callback, handed over
    // in RegisterHostTestClasses.
    static void InitializeClass() { RegisterMessageHandler<ListOwner, &ListOwner::OnMessage>(kTransformParentChanged); }
    // Logs the tag before running the hook, so the log shows the order of arrival even when the
    // hook changes the links.
    void OnMessage()
    {
        gEvents.push_back(m_Tag);
        if (onMessage)
            onMessage();
    }

    std::string m_Tag;
    std::function<void()> onMessage;
    // Both ends get the owner, which is how a message sent along a link reaches OnMessage. A
    // link's peer is the address of this list or of the node below, not that of the owner.
    UserList list{this};
    UserListNode node{this};
};

} // namespace

ORVEX_TRANSFER_BASE_FIELDS_ONLY(ListOwner)
ORVEX_IMPLEMENT_CLASS(ListOwner)

namespace
{

void RegisterHostTestClasses()
{
    RegisterClassWithCallbacks<ListOwner>(&ListOwner::InitializeClass);
}

// The variable exists to make this call run during static initialization, before the tests start.
// GoogleTest takes ownership of the environment, so nothing here deletes it.
[[maybe_unused]] const auto* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new engine_test::EngineClassesEnvironment(
        {&RegisterHostTestClasses, &RegisterPlayerClassCallbacks, &RegisterTexturesClasses}));

// Every link's counterpart points back at it.
void ExpectConsistent(const UserList& list)
{
    for (int j = 0; j < list.GetLinkCount(); ++j)
    {
        const UserList::Link& link = list.GetLink(j);
        // The peer pointer carries no type; an index of -1 marks a node, and any other value is
        // the position of the counterpart in another list. This has to be decided before the cast.
        if (link.peerIndex == -1)
        {
            const auto* node = static_cast<const UserListNode*>(link.peer);
            EXPECT_EQ(node->GetTarget(), &list);
            EXPECT_EQ(node->GetIndex(), j);
        }
        else
        {
            const auto* peer = static_cast<const UserList*>(link.peer);
            EXPECT_EQ(peer->GetLink(link.peerIndex).peer, &list);
            EXPECT_EQ(peer->GetLink(link.peerIndex).peerIndex, j);
        }
    }
}

class UserListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gEvents.clear();
        const char* tags[] = {"hub", "a", "b", "c"};
        // Owner 0 is the hub that the others link to; the tags identify the receivers in gEvents.
        for (int i = 0; i < 4; ++i)
        {
            m_Owners[i] = ProduceObject<ListOwner>();
            m_Owners[i]->m_Tag = tags[i];
        }
    }
    void TearDown() override
    {
        for (ListOwner* owner : m_Owners)
            DestroySingleObject(owner);
    }
    ListOwner& Hub() { return *m_Owners[0]; }
    ListOwner* m_Owners[4] = {};
};

TEST_F(UserListTest, RemovingTheMiddleLinkRepairsTheMovedOne)
{
    UserList::AddUser(Hub().list, m_Owners[1]->list);
    UserList::AddUser(Hub().list, m_Owners[2]->list);
    m_Owners[3]->node.SetTarget(Hub().list);
    // The hub holds a, b and c's node at 0, 1 and 2. Removing 1 moves the last link into the gap,
    // so the node's stored index has to change from 2 to 1.
    Hub().list.RemoveLink(1);
    ASSERT_EQ(Hub().list.GetLinkCount(), 2);
    EXPECT_EQ(Hub().list.GetLink(1).peer, &m_Owners[3]->node);
    EXPECT_EQ(m_Owners[3]->node.GetIndex(), 1);
    ExpectConsistent(Hub().list);
    // RemoveLink drops one half; the peer drops its own (as Clear does).
    m_Owners[2]->list.RemoveLink(0);
}

TEST_F(UserListTest, ClearingUnlinksListsAndNodes)
{
    UserList::AddUser(Hub().list, m_Owners[1]->list);
    m_Owners[2]->node.SetTarget(Hub().list);
    // This is a's second link, at position 1. Clearing the hub removes a's link 0 and moves this
    // one down, so c's list has to learn the new position.
    UserList::AddUser(m_Owners[3]->list, m_Owners[1]->list);
    Hub().list.Clear();
    EXPECT_EQ(Hub().list.GetLinkCount(), 0);
    EXPECT_EQ(m_Owners[2]->node.GetTarget(), nullptr);
    EXPECT_EQ(m_Owners[2]->node.GetIndex(), -1);
    ASSERT_EQ(m_Owners[1]->list.GetLinkCount(), 1);
    ExpectConsistent(m_Owners[1]->list);
    ExpectConsistent(m_Owners[3]->list);

    // A node moved to another list leaves the first.
    m_Owners[2]->node.SetTarget(m_Owners[3]->list);
    m_Owners[2]->node.SetTarget(Hub().list);
    // The one link left here is the one to a's list; the node's link went when its target changed.
    EXPECT_EQ(m_Owners[3]->list.GetLinkCount(), 1);
    EXPECT_EQ(Hub().list.GetLinkCount(), 1);
    ExpectConsistent(Hub().list);
}

TEST_F(UserListTest, SendMessageVisitsEveryLinkOnceWhileReceiversUnlink)
{
    UserList::AddUser(Hub().list, m_Owners[1]->list);
    UserList::AddUser(Hub().list, m_Owners[2]->list);
    // Linked last, so it sits at position 2 and is reached first: messages go from the last link
    // to the first.
    m_Owners[3]->node.SetTarget(Hub().list);
    // The first receiver (last link) removes the two other links; the unlink
    // moves it to position 0, where a walk by position would reach it again.
    m_Owners[3]->onMessage = [this]
    {
        m_Owners[1]->list.Clear();
        m_Owners[2]->list.Clear();
    };
    Hub().list.SendMessage(kTransformParentChanged);
    EXPECT_EQ(gEvents, std::vector<std::string>{"c"});
    EXPECT_EQ(Hub().list.GetLinkCount(), 1);

    gEvents.clear();
    m_Owners[3]->onMessage = nullptr;
    UserList::AddUser(Hub().list, m_Owners[1]->list);
    // The surviving node is at 0, a at 1 and b at 2, so the walk from the end gives b, a, c.
    UserList::AddUser(Hub().list, m_Owners[2]->list);
    Hub().list.SendMessage(kTransformParentChanged);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"b", "a", "c"}));
}

TEST(VertexWelding, MergesEqualPositions)
{
    std::vector<Vector3f> positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}};
    std::vector<std::uint16_t> indices = {0, 1, 2, 3, 2, 1};
    std::vector<std::uint16_t> remap;
    // Position 3 repeats position 0, so remap sends old index 3 to 0 and the fourth entry of
    // indices changes from 3 to 0. The other vertices keep their numbers.
    ASSERT_TRUE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(remap, (std::vector<std::uint16_t>{0, 1, 2, 0}));
    EXPECT_EQ(positions.size(), 3u);
    EXPECT_EQ(indices, (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 1}));
}

TEST(VertexWelding, NothingToMergeChangesNothing)
{
    std::vector<Vector3f> positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    std::vector<std::uint16_t> indices = {2, 1, 0};
    std::vector<std::uint16_t> remap;
    // False means nothing was merged, but remap is still filled, with each vertex mapped to
    // itself.
    EXPECT_FALSE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(positions.size(), 3u);
    EXPECT_EQ(indices, (std::vector<std::uint16_t>{2, 1, 0}));
    EXPECT_EQ(remap, (std::vector<std::uint16_t>{0, 1, 2}));

    std::vector<Vector3f> none;
    // Without positions there is nothing to map, and the three entries left in remap from the call
    // above are cleared.
    EXPECT_FALSE(WeldVertices(none, indices, remap));
    EXPECT_TRUE(remap.empty());
}

TEST(VertexWelding, SignedZerosMerge)
{
    // +0 and -0 compare equal; the hash drops the sign bit, so they meet in one chain.
    std::vector<Vector3f> one = {{0.0f, -0.0f, 0}, {-0.0f, 0.0f, -0.0f}};
    std::vector<std::uint16_t> indices;
    std::vector<std::uint16_t> remap;
    EXPECT_TRUE(WeldVertices(one, indices, remap));
    EXPECT_EQ(one.size(), 1u);
}

std::vector<std::string> gCalls;
void RecordCall(const char* className, const char* methodName)
{
    gCalls.push_back(std::string(className) + "." + methodName);
    // Raises flags in the middle of a pass, but just for the first entry of an empty log. A test
    // that puts an entry in gCalls beforehand switches this off.
    if (gCalls.size() == 1)
    {
        NotifyDisplaysUpdated();       // lower flag: next frame
        NotifyInterstitialWasLoaded(); // higher flag: this pass
    }
}

TEST(DeferredScriptNotifications, EachRaisedFlagCallsOncePerFrame)
{
    gCalls.clear();
    DispatchDeferredScriptNotifications(&RecordCall);
    EXPECT_TRUE(gCalls.empty());

    NotifyBannerWasLoaded();
    NotifyDisplaysUpdated();
    NotifyDisplaysUpdated();
    DispatchDeferredScriptNotifications(&RecordCall);
    // Calls follow the order of the flags, not of raising: the banner was raised first but comes
    // second. Two display notices make one call, and the interstitial raised during the pass is
    // still delivered in it.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Display.FireDisplaysUpdated", "ADBannerView.FireBannerWasLoaded",
                                                "ADInterstitialAd.FireInterstitialWasLoaded"}));
    gCalls.clear();
    DispatchDeferredScriptNotifications(&RecordCall);
    // Raised again by the first call of the previous pass.
    EXPECT_EQ(gCalls.front(), "Display.FireDisplaysUpdated");
    // The entry keeps RecordCall from raising flags again, so this pass drains the display notice
    // left by the previous one.
    gCalls = {"done"};
    DispatchDeferredScriptNotifications(&RecordCall);
    gCalls = {"done"};
    NotifyBannerWasClicked();
    DispatchDeferredScriptNotifications(nullptr); // no script runtime: the flag still clears
    DispatchDeferredScriptNotifications(&RecordCall);
    EXPECT_EQ(gCalls, std::vector<std::string>{"done"});
}

} // namespace

} // namespace Orvex
