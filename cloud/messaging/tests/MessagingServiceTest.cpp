// The messaging family against the fake cloud's messaging and push
// services rather than scripted answers.
#include "cloud/messaging/Mailbox.h"
#include "cloud/messaging/NotificationService.h"
#include "cloud/messaging/tests/MessagingTestSupport.h"
#include "tests/fake_cloud/FakeMessaging.h"

#include <gtest/gtest.h>

namespace
{

using messagingtest::pumpUntil;
using tmv::messaging::ActorHandle;
using tmv::messaging::ActorInfo;
using tmv::messaging::ActorPermissions;
using tmv::messaging::Mailbox;
using tmv::messaging::Message;
using tmv::messaging::MessagingClient;

class MessagingServiceTest : public messagingtest::MessagingFixture
{
protected:
    MessagingServiceTest() : messaging(cloud, "api") {}

    fakecloud::FakeMessaging messaging;
};

TEST_F(MessagingServiceTest, TheMailboxFollowsItsInbox)
{
    messaging.deliver("messaging", "u", "first");
    messaging.deliver("messaging", "u", "second");
    Mailbox mailbox(level2());
    std::vector<std::string> received;
    mailbox.setMessagesReceivedCallback(
        [&](const std::vector<Message>& batch)
        {
            for (const Message& m : batch)
                received.push_back(m.getContent());
        });
    mailbox.sync();
    ASSERT_TRUE(pumpUntil([&] { return mailbox.getState() == Mailbox::Synchronized; }));
    EXPECT_EQ(received, (std::vector<std::string>{"first", "second"}));
    ASSERT_EQ(mailbox.getMessages().size(), 2u);

    bool sent = false;
    mailbox.send("", "to myself", [&] { sent = true; }, {});
    ASSERT_TRUE(pumpUntil([&] { return sent; }));
    mailbox.sync();
    ASSERT_TRUE(pumpUntil([&] { return received.size() == 3; }));
    ASSERT_TRUE(pumpUntil([&] { return mailbox.getState() == Mailbox::Synchronized; }));
    EXPECT_EQ(mailbox.getMessages().back().getContent(), "to myself");

    bool erased = false;
    mailbox.erase(mailbox.getMessages().front().getId(), [&] { erased = true; }, {});
    ASSERT_TRUE(pumpUntil([&] { return erased; }));
    EXPECT_EQ(mailbox.getMessages().size(), 2u);
    EXPECT_EQ(messaging.messageCount("messaging", "u"), 2u);
}

TEST_F(MessagingServiceTest, AMovedActorIsReachedThroughItsNode)
{
    messaging.serveCreation("rooms", "room");
    MessagingClient client(level2(), "rooms");
    ActorHandle room;
    client.createActor("room", ActorPermissions(), "", [&](long long, const ActorHandle& h) { room = h; }, {});
    ASSERT_TRUE(pumpUntil([&] { return !room.getId().empty(); }));
    messaging.moveActor("rooms", "room-" + room.getId(), "n7");

    Message message("hello");
    std::vector<std::string> events;
    auto onError = [&](long long, MessagingClient::ErrorCode code) { events.push_back("error " + std::to_string(code)); };
    client.tell(room, &message, [&](long long, Message&) { events.push_back("told"); }, onError);
    client.queryActor(room, [&](long long, const ActorInfo& info)
                      { events.push_back("size " + std::to_string(info.getEntitySize())); },
                      onError);
    client.deleteActor(room, [&](long long, const ActorHandle&) { events.push_back("deleted"); }, onError);
    client.queryActor(room, [&](long long, const ActorInfo&) { events.push_back("queried"); }, onError);
    ASSERT_TRUE(pumpUntil([&] { return events.size() == 4; }));
    EXPECT_EQ(events, (std::vector<std::string>{"told", "size 1", "deleted", "error 4"}));
    const std::string path = "/api/rooms/1.0/actor/room-" + room.getId() + "/message";
    const auto tells = cloud.received("POST", path);
    ASSERT_EQ(tells.size(), 2u) << "one redirect, then the node";
    EXPECT_EQ(tells[1].header("Node-Key"), "n7");
}

TEST_F(MessagingServiceTest, PushRegistrationKeepsTheToken)
{
    tmv::NotificationService service(user(), "device-token");
    int done = 0;
    service.registerDevice([&] { ++done; }, [&](int, const std::string&) { ADD_FAILURE(); });
    ASSERT_TRUE(pumpUntil([&] { return done == 1; }));
    EXPECT_EQ(messaging.pushTokens(), (std::vector<std::string>{"device-token"}));
    service.unregisterDevice([&] { ++done; }, [&](int, const std::string&) { ADD_FAILURE(); });
    ASSERT_TRUE(pumpUntil([&] { return done == 2; }));
    EXPECT_TRUE(messaging.pushTokens().empty());
}

} // namespace
