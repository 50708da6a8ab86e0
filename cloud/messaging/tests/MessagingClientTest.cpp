#include "cloud/core/CloudCoreModule.h"
#include "cloud/messaging/internal/MessagingClientImpl.h"
#include "cloud/messaging/tests/MessagingTestSupport.h"
#include "cloud/storage/LocalStorage.h"

#include <gtest/gtest.h>

namespace
{

using messagingtest::answer;
using messagingtest::pumpUntil;
using messagingtest::servicePath;
using tmv::messaging::ActorHandle;
using tmv::messaging::ActorInfo;
using tmv::messaging::ActorPermissions;
using tmv::messaging::Message;
using tmv::messaging::MessagingClient;
using tmv::messaging::MessagingClientImpl;

const std::string OWN_MESSAGES = servicePath("actor/u/message");

class MessagingClientTest : public messagingtest::MessagingFixture
{
protected:
    struct Outcome
    {
        std::vector<std::string> events;
        std::vector<std::pair<long long, MessagingClient::ErrorCode>> errors;
    };

    MessagingClient::ErrorCallback errorInto(Outcome& out)
    {
        return [&out](long long id, MessagingClient::ErrorCode code)
        {
            out.errors.emplace_back(id, code);
            out.events.push_back("error " + std::to_string(code));
        };
    }

    std::string nodeStore()
    {
        tmv::LocalStorage store("halvery_messaging_acc-1");
        return store.getContent();
    }
};

TEST_F(MessagingClientTest, TellPostsTheContentAndStoresTheServiceId)
{
    cloud.script("POST", OWN_MESSAGES, {answer(202, R"({"id":"m1"})")}, true);
    MessagingClient client(level2(), "messaging");
    Message message("hi");
    Outcome out;
    Message* told = nullptr;
    EXPECT_EQ(client.tell(ActorHandle("u", ""), &message, [&](long long id, Message& m)
                          {
                              EXPECT_EQ(id, 1);
                              told = &m;
                          },
                          errorInto(out)),
              1);
    ASSERT_TRUE(pumpUntil([&] { return told != nullptr; }));
    EXPECT_EQ(told, &message);
    EXPECT_EQ(message.getId(), "m1");
    const auto sent = cloud.received("POST", OWN_MESSAGES);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "hi");
    EXPECT_EQ(sent[0].header("Content-type"), "text/plain");
    EXPECT_EQ(sent[0].header("Node-Key"), "_index");

    // Another 2xx than 202 is not a success; the id stays.
    cloud.script("POST", OWN_MESSAGES, {answer(200, R"({"id":"m2"})")}, true);
    client.tell(ActorHandle("u", ""), &message, [&](long long, Message&) { out.events.push_back("told"); },
                errorInto(out));
    ASSERT_TRUE(pumpUntil([&] { return !out.errors.empty(); }));
    EXPECT_EQ(out.errors[0], (std::pair<long long, MessagingClient::ErrorCode>(2, MessagingClient::OtherError)));
    EXPECT_EQ(message.getId(), "m1");
}

TEST_F(MessagingClientTest, RefusedCallsTakeAnIdAndReportAtALaterDrain)
{
    MessagingClient client(level2(), "messaging");
    Outcome out;
    Message message("x");
    EXPECT_EQ(client.tell(ActorHandle("u", ""), nullptr, {}, errorInto(out)), 1);
    EXPECT_EQ(client.fetch(ActorHandle(), "", MessagingClient::Forwards, 0, {}, errorInto(out)), 2);
    EXPECT_EQ(client.deleteMessage(ActorHandle("u", ""), "", {}, errorInto(out)), 3);
    EXPECT_EQ(client.createActor("", ActorPermissions(), "", {}, {}), 4);
    EXPECT_EQ(client.deleteActor(ActorHandle("room", ""), {}, errorInto(out)), 5);
    EXPECT_EQ(client.ask(ActorHandle("", "1"), &message, {}, {}, errorInto(out)), 6);
    EXPECT_EQ(client.queryActor(ActorHandle(), {}, errorInto(out)), 7);
    EXPECT_TRUE(out.errors.empty()) << "never inside the call";
    ASSERT_TRUE(pumpUntil([&] { return out.errors.size() == 6; }));
    const std::vector<std::pair<long long, MessagingClient::ErrorCode>> expected = {
        {1, MessagingClient::BadRequest}, {2, MessagingClient::BadRequest}, {3, MessagingClient::BadRequest},
        {5, MessagingClient::BadRequest}, {6, MessagingClient::BadRequest}, {7, MessagingClient::BadRequest}};
    EXPECT_EQ(out.errors, expected);
    EXPECT_TRUE(cloud.received().size() <= 3u) << "only the sign-in went out";
    MessagingClient other(level2(), "other");
    EXPECT_EQ(other.queryActor(ActorHandle(), {}, {}), 1);
}

TEST_F(MessagingClientTest, ConstructionRefusesAMissingIdentityOrServiceName)
{
    for (const auto& [identity, name, text] :
         {std::tuple<tmv::IdentityLevel2*, std::string, std::string>{
              nullptr, "", "MessagingClient::MessagingClient: Invalid 'identity' argument."},
          {level2(), "", "MessagingClient::MessagingClient: Invalid 'serviceName' argument."}})
    {
        try
        {
            MessagingClient client(identity, name);
            ADD_FAILURE() << "no exception";
        }
        catch (const tmv::CloudServiceException& e)
        {
            EXPECT_EQ(std::string(e.what()), text);
            EXPECT_EQ(e.getCode(), -1);
        }
    }
}

TEST_F(MessagingClientTest, AskDeliversSentBeforeTheReply)
{
    const std::string path = servicePath("actor/u-7/message");
    cloud.script("POST", path,
                 {answer(200, R"({"id":"q1","response":{"class":"c","id":"r1","from":"u7","content":"yes"}})"),
                  answer(200, R"({"id":"q2","response":{"class":"c"}})")},
                 true);
    MessagingClient client(level2(), "messaging");
    Message question("?");
    Outcome out;
    auto onSent = [&](long long id, Message& m) { out.events.push_back("sent " + std::to_string(id) + " " + m.getId()); };
    auto onReply = [&](long long, const Message& m) { out.events.push_back("reply " + m.getContent()); };
    client.ask(ActorHandle("u", "7"), &question, onSent, onReply, errorInto(out));
    ASSERT_TRUE(pumpUntil([&] { return out.events.size() == 2; }));
    EXPECT_EQ(out.events, (std::vector<std::string>{"sent 1 q1", "reply yes"}));
    EXPECT_EQ(cloud.received("POST", path)[0].query, (fakecloud::Pairs{{"wait", "true"}}));

    out.events.clear();
    client.ask(ActorHandle("u", "7"), &question, onSent, onReply, errorInto(out));
    ASSERT_TRUE(pumpUntil([&] { return out.events.size() == 2; }));
    EXPECT_EQ(out.events, (std::vector<std::string>{"sent 2 q2", "error 4"}));
}

TEST_F(MessagingClientTest, FetchNamesCursorAmountAndDirection)
{
    cloud.script("GET", OWN_MESSAGES,
                 {answer(200, R"({"messages":[{"cursor":"c1","message":{"class":"c","id":"m","from":"f"}}]})")},
                 true);
    const std::string fromCursor = servicePath("actor/u/message/c7");
    cloud.script("GET", fromCursor, {answer(204), answer(205)}, true);
    MessagingClient client(level2(), "messaging");
    Outcome out;
    std::vector<std::vector<Message>> fetched;
    auto onFetched = [&](long long, const std::vector<Message>& m) { fetched.push_back(m); };
    client.fetch(ActorHandle("u", ""), "", MessagingClient::Forwards, 0, onFetched, errorInto(out));
    client.fetch(ActorHandle("u", ""), "c7", MessagingClient::Backwards, 20, onFetched, errorInto(out));
    client.fetch(ActorHandle("u", ""), "c7", MessagingClient::Backwards, 20, onFetched, errorInto(out));
    ASSERT_TRUE(pumpUntil([&] { return fetched.size() == 2 && out.errors.size() == 1; }));
    ASSERT_EQ(fetched[0].size(), 1u);
    EXPECT_EQ(fetched[0][0].getCursor(), "c1");
    EXPECT_TRUE(fetched[1].empty());
    EXPECT_EQ(out.errors[0].second, MessagingClient::ResetContent);
    EXPECT_TRUE(cloud.received("GET", OWN_MESSAGES)[0].query.empty());
    EXPECT_EQ(cloud.received("GET", fromCursor)[0].query, (fakecloud::Pairs{{"amount", "20"}, {"backwards", "true"}}));
}

TEST_F(MessagingClientTest, DeleteMessageSucceedsOnlyOn200)
{
    cloud.script("DELETE", OWN_MESSAGES, {answer(200), answer(204), answer(400)}, true);
    MessagingClient client(level2(), "messaging");
    Outcome out;
    for (int i = 0; i < 3; ++i)
        client.deleteMessage(ActorHandle("u", ""), "m1", [&](long long) { out.events.push_back("deleted"); },
                             errorInto(out));
    ASSERT_TRUE(pumpUntil([&] { return out.events.size() == 3; }));
    EXPECT_EQ(out.events, (std::vector<std::string>{"deleted", "error 4", "error 2"}));
    EXPECT_EQ(cloud.received("DELETE", OWN_MESSAGES)[0].query, (fakecloud::Pairs{{"id", "m1"}}));
}

TEST_F(MessagingClientTest, ActorsAreCreatedQueriedAndDeleted)
{
    cloud.script("POST", servicePath("actor/room"), {answer(201, R"({"id":"9"})"), answer(200, R"({"id":"9"})"),
                                                     answer(201, "{}")},
                 true);
    cloud.script("GET", servicePath("actor/room-9"),
                 {answer(200, R"({"ownerAccountId":"acc-1","entitySize":2,"properties":{"k":"v"}})")}, true);
    cloud.script("DELETE", servicePath("actor/room-9"), {answer(205), answer(200)}, true);
    MessagingClient client(level2(), "messaging");
    Outcome out;
    ActorHandle created;
    ActorPermissions permissions;
    permissions.setPermission("friend", ActorPermissions::Read);
    client.createActor("room", permissions, "", [&](long long, const ActorHandle& h)
                       {
                           created = h;
                           out.events.push_back("created");
                       },
                       errorInto(out));
    ASSERT_TRUE(pumpUntil([&] { return out.events.size() == 1; }));
    ASSERT_EQ(out.events[0], "created");
    EXPECT_EQ(created.getType(), "room");
    EXPECT_EQ(created.getId(), "9");
    EXPECT_EQ(cloud.received("POST", servicePath("actor/room"))[0].body,
              R"({"permissions":[{"accountId":"friend","attributes":"r"}]})");

    client.createActor("room", ActorPermissions(), "meta", [&](long long, const ActorHandle&) {}, errorInto(out));
    client.createActor("room", ActorPermissions(), "", [&](long long, const ActorHandle&) {}, errorInto(out));
    client.queryActor(created, [&](long long, const ActorInfo& info)
                      { out.events.push_back("queried " + info.getOwnerAccountId() + " " +
                                             std::to_string(info.getEntitySize())); },
                      errorInto(out));
    client.deleteActor(created, [&](long long, const ActorHandle& h) { out.events.push_back("deleted " + h.getId()); },
                       errorInto(out));
    client.deleteActor(created, [&](long long, const ActorHandle&) { out.events.push_back("deleted"); },
                       errorInto(out));
    ASSERT_TRUE(pumpUntil([&] { return out.events.size() == 6; }));
    EXPECT_EQ(out.events, (std::vector<std::string>{"created", "error 4", "error 4", "queried acc-1 2", "deleted 9",
                                                    "error 4"}));
    EXPECT_EQ(cloud.received("POST", servicePath("actor/room"))[1].body, R"({"metadata":"meta","permissions":[]})");
}

TEST_F(MessagingClientTest, FailedStatusesMapToTheClientsCodes)
{
    cloud.script("GET", servicePath("actor/u"), {answer(403), answer(500), answer(410, "not json")}, true);
    MessagingClient client(level2(), "messaging");
    Outcome out;
    for (int i = 0; i < 3; ++i)
        client.queryActor(ActorHandle("u", ""), [](long long, const ActorInfo&) {}, errorInto(out));
    ASSERT_TRUE(pumpUntil([&] { return out.errors.size() == 3; }));
    EXPECT_EQ(out.events, (std::vector<std::string>{"error 3", "error 4", "error 4"}));
    EXPECT_EQ(cloud.count("GET", servicePath("actor/u")), 3u) << "an unreadable 410 is not retried";
    EXPECT_EQ(nodeStore(), "");
    const std::pair<int, MessagingClient::ErrorCode> table[] = {
        {205, MessagingClient::ResetContent}, {400, MessagingClient::BadRequest}, {403, MessagingClient::Forbidden},
        {-1, MessagingClient::NetworkError},  {-2, MessagingClient::OtherError},  {401, MessagingClient::OtherError}};
    for (const auto& [code, mapped] : table)
        EXPECT_EQ(MessagingClientImpl::mapErrorCode(code), mapped) << code;
}

TEST_F(MessagingClientTest, ARedirectIsRecordedAndTheRetryCarriesTheNode)
{
    const std::string path = servicePath("actor/u-42/message");
    cloud.script("POST", path, {answer(410, R"({"node":"n2"})"), answer(202, R"({"id":"m"})")}, true);
    MessagingClient client(level2(), "messaging");
    Message message("hello");
    bool told = false;
    client.tell(ActorHandle("u", "42"), &message, [&](long long, Message&) { told = true; }, {});
    ASSERT_TRUE(pumpUntil([&] { return told; }));
    const auto sent = cloud.received("POST", path);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].header("Node-Key"), "_index");
    EXPECT_EQ(sent[1].header("Node-Key"), "n2");
    EXPECT_EQ(nodeStore(), R"({"nodes":{"u42":"n2"}})");
    // The name u4 with the id 2 shares the entry.
    EXPECT_EQ(client.impl().getNodeHeader(ActorHandle("u4", "2")), "Node-Key: n2");
    // Another client of the account, whatever its service, reads it too.
    MessagingClient other(level2(), "rooms");
    EXPECT_EQ(other.impl().getNodeHeader(ActorHandle("u", "42")), "Node-Key: n2");
}

TEST_F(MessagingClientTest, ElevenRedirectsInARowFailWithPausesOfUpdateTime)
{
    const std::string path = servicePath("actor/u/message");
    cloud.script("GET", path, {answer(410, R"({"node":"n1"})")}, true);
    MessagingClient client(level2(), "messaging");
    Outcome out;
    client.fetch(ActorHandle("u", ""), "", MessagingClient::Forwards, 0, {}, errorInto(out));
    ASSERT_TRUE(pumpUntil([&] { return cloud.count("GET", path) == 2; }));
    settle();
    EXPECT_EQ(cloud.count("GET", path), 2u) << "the third try waits for update time";
    // Every later try comes only after a second of update time; update time
    // pumped before the worker began its pause does not count, so more may
    // pass.
    for (size_t tries = 3; tries <= 11; ++tries)
    {
        float pumped = 0.0f;
        ASSERT_TRUE(pumpUntil(
            [&]
            {
                if (cloud.count("GET", path) == tries)
                    return true;
                tmv::Cloud::update(0.125f);
                pumped += 0.125f;
                return false;
            }))
            << tries;
        EXPECT_GE(pumped, 1.0f) << tries;
    }
    ASSERT_TRUE(pumpUntil([&] { return !out.errors.empty(); }));
    EXPECT_EQ(out.errors[0].second, MessagingClient::OtherError);
    EXPECT_EQ(cloud.count("GET", path), 11u);
    EXPECT_EQ(cloud.received("GET", path)[10].header("Node-Key"), "n1");
}

TEST_F(MessagingClientTest, ANodeWithControlCharactersIsDroppedWithOneError)
{
    const std::string path = servicePath("actor/u/message");
    cloud.script("DELETE", path, {answer(410, R"({"node":"n2\r\nX-Evil: 1"})"), answer(200)}, true);
    cloudtest::LogCapture log;
    MessagingClient client(level2(), "messaging");
    bool deleted = false;
    client.deleteMessage(ActorHandle("u", ""), "m", [&](long long) { deleted = true; }, {});
    ASSERT_TRUE(pumpUntil([&] { return deleted; }));
    const auto sent = cloud.received("DELETE", path);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].header("Node-Key"), "_index");
    EXPECT_FALSE(sent[1].hasHeader("X-Evil"));
    EXPECT_EQ(nodeStore(), "");
    size_t errors = 0;
    for (const auto& entry : log.entries())
        errors += entry.level == lang::log::ERROR ? 1 : 0;
    EXPECT_EQ(errors, 1u);
}

TEST_F(MessagingClientTest, TheNodeStoreToleratesForeignDocuments)
{
    MessagingClient client(level2(), "messaging");
    MessagingClientImpl& impl = client.impl();
    EXPECT_EQ(impl.getNodeStoreName(), "halvery_messaging_acc-1");
    {
        tmv::LocalStorage store(impl.getNodeStoreName());
        store.setContent(R"({"nodes":"n9","keep":1})");
    }
    EXPECT_EQ(impl.getNodeHeader(ActorHandle("u", "")), "Node-Key: _index");
    impl.storeNode(ActorHandle("u", ""), "n3");
    EXPECT_EQ(nodeStore(), R"({"keep":1,"nodes":{"u":"n3"}})");
    {
        tmv::LocalStorage store(impl.getNodeStoreName());
        store.setContent("not json");
    }
    EXPECT_EQ(impl.getNodeHeader(ActorHandle("u", "")), "Node-Key: _index");
    impl.storeNode(ActorHandle("u", ""), "n4");
    EXPECT_EQ(nodeStore(), "not json") << "an unreadable store is left alone";
    {
        tmv::LocalStorage store(impl.getNodeStoreName());
        store.setContent("");
    }
    impl.storeNode(ActorHandle("u", ""), "n4");
    EXPECT_EQ(impl.getNodeHeader(ActorHandle("u", "")), "Node-Key: n4");
}

TEST_F(MessagingClientTest, DestructionWaitsForQueuedRequestsAndDropsTheirResults)
{
    const std::string path = servicePath("actor/u");
    fakecloud::Answer slow = answer(200, R"({"ownerAccountId":"o"})");
    slow.delayMs = 100;
    cloud.script("GET", path, {slow}, true);
    int calls = 0;
    {
        MessagingClient client(level2(), "messaging");
        for (int i = 0; i < 2; ++i)
            client.queryActor(ActorHandle("u", ""), [&](long long, const ActorInfo&) { ++calls; },
                              [&](long long, MessagingClient::ErrorCode) { ++calls; });
    }
    EXPECT_EQ(cloud.count("GET", path), 2u);
    settle();
    EXPECT_EQ(calls, 0);
}

} // namespace
