#include "cloud/bindings/HalveryExports.h"
#include "cloud/bindings/MessagingExports.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/identity/HalveryIdentity.h"
#include "cloud/identity/tests/IdentityTestSupport.h"
#include "cloud/messaging/Mailbox.h"
#include "tests/fake_cloud/FakeMessaging.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

using identitytest::answer;

struct Recorded
{
    std::vector<std::string> events;
};
Recorded g_recorded;

void record(const std::string& event)
{
    g_recorded.events.push_back(event);
}

void registerRecorders()
{
    static const HalveryActorCallbacks actor{
        [](void*, intptr_t key, const char* id) { record("created " + std::to_string(key) + " " + id); },
        [](intptr_t key, int32_t code) { record("creation error " + std::to_string(key) + " " + std::to_string(code)); },
        [](intptr_t key) { record("deleted " + std::to_string(key)); },
        [](intptr_t key, int32_t code) { record("deletion error " + std::to_string(key) + " " + std::to_string(code)); },
    };
    _halvery_messaging_set_actor_callbacks(&actor);
    auto error = [](intptr_t, intptr_t request, int32_t code)
    { record("error " + std::to_string(request) + " " + std::to_string(code)); };
    _halvery_messaging_set_fetch_callbacks(
        [](intptr_t, intptr_t request, const char* text) { record("fetched " + std::to_string(request) + " " + text); },
        error);
    _halvery_messaging_set_tell_callbacks(
        [](intptr_t, intptr_t request, const char* text) { record("told " + std::to_string(request) + " " + text); },
        error);
    _halvery_messaging_set_ask_callbacks(
        [](intptr_t, intptr_t request, const char* text) { record("received " + std::to_string(request) + " " + text); },
        [](intptr_t, intptr_t request, const char* text) { record("sent " + std::to_string(request) + " " + text); },
        error);
    _halvery_messaging_set_actor_query_callbacks(
        [](intptr_t, intptr_t request, const char* text) { record("queried " + std::to_string(request) + " " + text); },
        error);
}

class MessagingBridgeTest : public identitytest::IdentityFixture
{
protected:
    MessagingBridgeTest() : messaging(cloud, "api") {}

    void SetUp() override
    {
        g_recorded = Recorded();
        registerRecorders();
        cloud.setSessionProfile(R"({"accountId":"acc-1","publicAccountId":"pub-1"})");
        serverUrl = cloud.baseUrl("api");
        IdentityParams params{serverUrl.c_str(), identitytest::CLIENT_ID, identitytest::CLIENT_SECRET, "", "", "", "",
                              ""};
        _halvery_initializeSdk(&params, false, "", "", home.documents().c_str());
        _halvery_identity_login_by_method(1);
        ASSERT_TRUE(pumpFor([this] { return cloud.count("POST", sessionPath()) == 1; }));
        // The login's result is queued once its worker ends, and delivered here, not in a later test.
        ASSERT_TRUE(tmv::HalveryIdentity::waitForWorkers(20000));
        for (int i = 0; i < 20; ++i)
            _halvery_update(0.0f);
    }

    void TearDown() override
    {
        _halvery_messaging_destroy();
        _halvery_destroySdk();
        lang::event::process(0.0f);
    }

    static bool pumpFor(const std::function<bool()>& done)
    {
        return cloudtest::pumpUntil(
            [&]
            {
                _halvery_update(0.0f);
                return done();
            });
    }

    static bool pumpEvents(std::size_t count)
    {
        return pumpFor([count] { return g_recorded.events.size() >= count; });
    }

    HalveryActorDescriptor descriptor(const char* name, const char* service, const char* id, intptr_t key)
    {
        return HalveryActorDescriptor{name, service, id, "", nullptr, key};
    }

    fakecloud::FakeMessaging messaging;
    std::string serverUrl;
};

TEST_F(MessagingBridgeTest, RequestsOfABoundActorReachTheirCallbacksAsJson)
{
    messaging.deliver("rooms", "room-1", "hello");
    HalveryActorDescriptor room = descriptor("room", "rooms", "1", 7);
    tmv::messaging::ActorHandle* handle = _halvery_messaging_create_actor_handle(&room);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(room.nativeHandle, handle);
    // Binding the key again keeps the first holder but still gives a handle.
    HalveryActorDescriptor again = descriptor("other", "rooms", "2", 7);
    EXPECT_NE(_halvery_messaging_create_actor_handle(&again), handle);

    _halvery_messaging_fetch_message(7, 101, "", 0, 0);
    ASSERT_TRUE(pumpEvents(1));
    EXPECT_EQ(g_recorded.events[0],
              R"(fetched 101 [{"content":"hello","creatorId":"sender","cursor":"c1","messageId":"m1",)"
              R"("senderId":"sender","timestamp":1,"type":"message"}])");

    _halvery_messaging_ask_message(7, 102, R"({"content":"?","type":"question","x":"y"})");
    ASSERT_TRUE(pumpEvents(3));
    EXPECT_EQ(g_recorded.events[1], "sent 102 m2");
    EXPECT_EQ(g_recorded.events[2].rfind("received 102 {", 0), 0u) << g_recorded.events[2];

    _halvery_messaging_query_actor(7, 103);
    ASSERT_TRUE(pumpEvents(4));
    EXPECT_EQ(g_recorded.events[3], R"(queried 103 {"messageCount":2,"ownerAccountId":"owner"})");
}

TEST_F(MessagingBridgeTest, UnreadableMessagesAreRefusedWithoutASend)
{
    messaging.serveActor("rooms", "room-1");
    HalveryActorDescriptor room = descriptor("room", "rooms", "1", 8);
    _halvery_messaging_create_actor_handle(&room);
    for (const char* bad : {R"({"type":"t"})", R"({"content":""})", "not json", R"({"content":"x","n":1})"})
        _halvery_messaging_tell_message(8, 200, bad);
    ASSERT_TRUE(pumpEvents(4));
    EXPECT_EQ(g_recorded.events, (std::vector<std::string>(4, "error 200 2")));
    EXPECT_EQ(messaging.messageCount("rooms", "room-1"), 0u);
    _halvery_messaging_tell_message(8, 201, R"({"content":"fine","ID":"local"})");
    ASSERT_TRUE(pumpEvents(5));
    EXPECT_EQ(g_recorded.events[4], "told 201 m1");
}

TEST_F(MessagingBridgeTest, ARemoteActorIsCreatedWithItsPermissionsAndDeleted)
{
    messaging.serveCreation("rooms", "room");
    HalveryActorDescriptor room = descriptor("room", "rooms", "", 9);
    _halvery_messaging_create_remote_actor(&room, R"({"friend":1,"skip":"r","":2,"high":9})");
    ASSERT_TRUE(pumpEvents(1));
    EXPECT_EQ(g_recorded.events[0], "created 9 1");
    const auto posts = cloud.received("POST", "/api/rooms/1.0/actor/room");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, R"({"permissions":[{"accountId":"friend","attributes":"r"}]})");
    _halvery_messaging_delete_remote_actor(9);
    ASSERT_TRUE(pumpEvents(2));
    EXPECT_EQ(g_recorded.events[1], "deleted 9");
    _halvery_messaging_delete_remote_actor(9);
    ASSERT_TRUE(pumpEvents(3));
    EXPECT_EQ(g_recorded.events[2], "deletion error 9 4");
}

TEST_F(MessagingBridgeTest, AReleasedOrDestroyedHolderGetsNoMoreCallbacks)
{
    fakecloud::Answer slow = answer(200, R"({"ownerAccountId":"o"})");
    slow.delayMs = 150;
    cloud.script("GET", "/api/rooms/1.0/actor/room-1", {slow}, true);
    HalveryActorDescriptor room = descriptor("room", "rooms", "1", 10);
    _halvery_messaging_create_actor_handle(&room);
    _halvery_messaging_query_actor(10, 300);
    _halvery_messaging_release_actor(10);
    ASSERT_TRUE(pumpFor([this] { return cloud.count("GET", "/api/rooms/1.0/actor/room-1") == 1; }));
    for (int i = 0; i < 100; ++i)
    {
        _halvery_update(0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    EXPECT_TRUE(g_recorded.events.empty());
    _halvery_messaging_query_actor(10, 301);
    EXPECT_EQ(_halvery_messaging_create_mailbox(10, 0, 0), nullptr);

    _halvery_messaging_create_actor_handle(&room);
    _halvery_messaging_destroy();
    _halvery_messaging_query_actor(10, 302);
    EXPECT_EQ(_halvery_messaging_mailbox_send(10, "x"), 0);
    EXPECT_EQ(cloud.count("GET", "/api/rooms/1.0/actor/room-1"), 1u);
}

TEST_F(MessagingBridgeTest, ActorMailboxesFollowTheirSynchPolicy)
{
    messaging.serveActor("messaging", "u");
    HalveryActorDescriptor room = descriptor("room", "rooms", "1", 11);
    _halvery_messaging_create_actor_handle(&room);
    tmv::messaging::Mailbox* manual = _halvery_messaging_create_mailbox(11, 1, 0);
    ASSERT_NE(manual, nullptr);
    EXPECT_FALSE(manual->isMonitoring());
    EXPECT_EQ(_halvery_messaging_create_mailbox(11, 0, 0), manual);
    EXPECT_FALSE(manual->isMonitoring());
    _halvery_messaging_mailbox_startMonitoring(11);
    EXPECT_TRUE(manual->isMonitoring());
    _halvery_messaging_mailbox_stopMonitoring(11);
    EXPECT_FALSE(manual->isMonitoring());

    HalveryActorDescriptor other = descriptor("room", "rooms", "2", 12);
    _halvery_messaging_create_actor_handle(&other);
    _halvery_messaging_mailbox_stopMonitoring(12);
    tmv::messaging::Mailbox* created = _halvery_messaging_create_mailbox(12, 1, 0);
    ASSERT_NE(created, nullptr);
    EXPECT_FALSE(created->isMonitoring()) << "made monitoring, then stopped";
}

TEST_F(MessagingBridgeTest, ThePlayersMailboxRefusesEmptyInputAtOnce)
{
    static std::vector<std::string> calls;
    calls.clear();
    _halvery_mailbox_initialize();
    _halvery_mailbox_setCallbacks(
        [](intptr_t s, intptr_t e) { calls.push_back("sent " + std::to_string(s) + " " + std::to_string(e)); },
        [](int32_t code, intptr_t s, intptr_t e)
        { calls.push_back("send error " + std::to_string(code) + " " + std::to_string(s) + " " + std::to_string(e)); },
        nullptr,
        [](int32_t code, intptr_t, intptr_t) { calls.push_back("erase error " + std::to_string(code)); }, nullptr,
        nullptr);
    EXPECT_EQ(_halvery_mailbox_state(), 0);
    char* text = _halvery_mailbox_getMessages();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "[]");
    std::free(text);
    _halvery_mailbox_erase_messages("", 1, 2);
    _halvery_mailbox_send("friend", "", 3, 4);
    EXPECT_EQ(calls, (std::vector<std::string>{"erase error 1", "send error 1 3 4"}));
    _halvery_mailbox_cleanup();
}

} // namespace
