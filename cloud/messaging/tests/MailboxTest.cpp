#include "cloud/core/CloudCoreModule.h"
#include "cloud/messaging/Mailbox.h"
#include "cloud/messaging/tests/MessagingTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using messagingtest::answer;
using messagingtest::pumpUntil;
using messagingtest::servicePath;
using tmv::messaging::Mailbox;
using tmv::messaging::Message;

const std::string UNREAD = servicePath("actor/u/message/unread");
const std::string OWN = servicePath("actor/u/message");

std::string messages(const std::vector<std::pair<std::string, std::string>>& idsAndCursors)
{
    std::string text = R"({"messages":[)";
    for (size_t i = 0; i < idsAndCursors.size(); ++i)
    {
        if (i > 0)
            text += ",";
        text += R"({"cursor":")" + idsAndCursors[i].second + R"(","message":{"class":"mail","id":")" +
                idsAndCursors[i].first + R"(","from":"f","content":"c"}})";
    }
    return text + "]}";
}

std::vector<std::string> ids(const std::vector<Message>& list)
{
    std::vector<std::string> out;
    for (const Message& m : list)
        out.push_back(m.getId());
    return out;
}

class MailboxTest : public messagingtest::MessagingFixture
{
protected:
    void watch(Mailbox& mailbox)
    {
        mailbox.setStateChangedCallback([this](Mailbox::State s) { states.push_back(s); });
        mailbox.setMessagesReceivedCallback([this](const std::vector<Message>& m) { received.push_back(ids(m)); });
    }

    std::vector<Mailbox::State> states;
    std::vector<std::vector<std::string>> received;
};

TEST_F(MailboxTest, AFullSyncPutsOlderMessagesBeforeTheUnreadOnes)
{
    cloud.script("GET", UNREAD, {answer(200, messages({{"U1", "cu1"}, {"U2", "cu2"}})), answer(204)}, true);
    const std::string older = servicePath("actor/u/message/cu1");
    cloud.script("GET", older, {answer(200, messages({{"O1", "co1"}, {"O2", "co2"}}))}, true);
    Mailbox mailbox(level2());
    EXPECT_EQ(mailbox.getState(), Mailbox::NotSynchronized);
    EXPECT_TRUE(mailbox.getMessages().empty());
    watch(mailbox);
    mailbox.sync();
    mailbox.sync(); // ignored while synchronising
    ASSERT_TRUE(pumpUntil([&] { return mailbox.getState() == Mailbox::Synchronized; }));
    EXPECT_EQ(ids(mailbox.getMessages()), (std::vector<std::string>{"O1", "O2", "U1", "U2"}));
    EXPECT_EQ(received, (std::vector<std::vector<std::string>>{{"U1", "U2"}}));
    EXPECT_EQ(states, (std::vector<Mailbox::State>{Mailbox::Synchronizing, Mailbox::Synchronized}));
    EXPECT_EQ(cloud.count("GET", UNREAD), 1u);
    EXPECT_TRUE(cloud.received("GET", UNREAD)[0].query.empty());
    EXPECT_EQ(cloud.received("GET", older)[0].query, (fakecloud::Pairs{{"backwards", "true"}}));

    // Later syncs fetch only the unread ones.
    mailbox.sync();
    ASSERT_TRUE(pumpUntil([&] { return states.size() == 4; }));
    EXPECT_EQ(cloud.count("GET", UNREAD), 2u);
    EXPECT_EQ(cloud.count("GET", older), 1u);
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(MailboxTest, AFailedPhaseIsRepeatedByTheNextSync)
{
    cloud.script("GET", UNREAD, {answer(204)}, true);
    cloud.script("GET", OWN, {answer(500), answer(200, messages({{"O1", "c"}}))}, true);
    Mailbox mailbox(level2());
    watch(mailbox);
    mailbox.sync();
    ASSERT_TRUE(pumpUntil([&] { return states.size() == 2; }));
    EXPECT_EQ(states.back(), Mailbox::NotSynchronized);
    mailbox.sync();
    ASSERT_TRUE(pumpUntil([&] { return states.size() == 4; }));
    EXPECT_EQ(states.back(), Mailbox::Synchronized);
    EXPECT_EQ(cloud.count("GET", UNREAD), 1u) << "phase 1 is not repeated";
    EXPECT_EQ(cloud.count("GET", OWN), 2u) << "an empty cursor fetches from the message path";
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(ids(mailbox.getMessages()), (std::vector<std::string>{"O1"}));
}

TEST_F(MailboxTest, MonitoringSyncsEverySixtySecondsOfUpdateTime)
{
    cloud.script("GET", UNREAD, {answer(204)}, true);
    cloud.script("GET", OWN, {answer(204)}, true);
    Mailbox mailbox(level2());
    mailbox.stopMonitoring(); // nothing to stop
    mailbox.startMonitoring();
    mailbox.startMonitoring();
    ASSERT_TRUE(pumpUntil([&] { return mailbox.getState() == Mailbox::Synchronized; }));
    EXPECT_EQ(cloud.count("GET", UNREAD), 1u);
    tmv::Cloud::update(59.0f);
    settle();
    EXPECT_EQ(cloud.count("GET", UNREAD), 1u);
    tmv::Cloud::update(1.0f);
    ASSERT_TRUE(pumpUntil([&] { return cloud.count("GET", UNREAD) == 2; }));
    ASSERT_TRUE(pumpUntil([&] { return mailbox.getState() == Mailbox::Synchronized; }));
    tmv::Cloud::update(60.0f);
    ASSERT_TRUE(pumpUntil([&] { return cloud.count("GET", UNREAD) == 3; }));
    ASSERT_TRUE(pumpUntil([&] { return mailbox.getState() == Mailbox::Synchronized; }));
    mailbox.stopMonitoring();
    tmv::Cloud::update(120.0f);
    settle();
    EXPECT_EQ(cloud.count("GET", UNREAD), 3u);
}

TEST_F(MailboxTest, SendTellsTheRecipientsActorAndRefusesEmptyContent)
{
    cloud.script("POST", servicePath("actor/u-friend/message"), {answer(202, R"({"id":"m"})"), answer(403)}, true);
    cloud.script("POST", OWN, {answer(202, R"({"id":"m"})")}, true);
    Mailbox mailbox(level2());
    std::vector<std::string> events;
    auto onSuccess = [&] { events.push_back("sent"); };
    auto onError = [&](Mailbox::ErrorCode code) { events.push_back("error " + std::to_string(code)); };
    mailbox.send("friend", "hello", onSuccess, onError);
    mailbox.send("friend", "again", onSuccess, onError);
    mailbox.send("", "self", onSuccess, onError);
    EXPECT_THROW(mailbox.send("friend", "", onSuccess, onError), tmv::CloudServiceException);
    ASSERT_TRUE(pumpUntil([&] { return events.size() == 3; }));
    EXPECT_EQ(events, (std::vector<std::string>{"sent", "error 2", "sent"}));
    EXPECT_EQ(cloud.received("POST", OWN)[0].body, "self");
    EXPECT_TRUE(mailbox.getMessages().empty());
}

TEST_F(MailboxTest, EraseRemovesTheLaterOfTwoEqualIds)
{
    cloud.script("GET", UNREAD, {answer(200, messages({{"A", "1"}, {"B", "2"}, {"A", "3"}}))}, true);
    cloud.script("GET", servicePath("actor/u/message/1"), {answer(204)}, true);
    cloud.script("DELETE", OWN, {answer(200), answer(404)}, true);
    Mailbox mailbox(level2());
    mailbox.sync();
    ASSERT_TRUE(pumpUntil([&] { return mailbox.getState() == Mailbox::Synchronized; }));
    std::vector<std::string> events;
    auto onError = [&](Mailbox::ErrorCode code) { events.push_back("error " + std::to_string(code)); };
    mailbox.erase("", [&] { events.push_back("erased"); }, onError);
    EXPECT_EQ(events, (std::vector<std::string>{"error 1"})) << "refused before erase returns";
    mailbox.erase("A", {}, onError);
    mailbox.erase("B", [&] { events.push_back("erased"); }, onError);
    ASSERT_TRUE(pumpUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events.back(), "error 3");
    EXPECT_EQ(mailbox.getMessages().size(), 2u);
    EXPECT_EQ(mailbox.getMessages()[0].getCursor(), "1") << "the earlier A stays";
    EXPECT_EQ(cloud.received("DELETE", OWN)[0].query, (fakecloud::Pairs{{"id", "A"}}));
}

TEST(MailboxCodes, ClientCodesMapToMailboxCodes)
{
    const std::pair<int, Mailbox::ErrorCode> table[] = {{1, Mailbox::InvalidRequest}, {2, Mailbox::InvalidRequest},
                                                        {3, Mailbox::Forbidden},      {4, Mailbox::OtherError},
                                                        {5, Mailbox::NetworkError},   {0, Mailbox::NetworkError}};
    for (const auto& [client, mailbox] : table)
        EXPECT_EQ(Mailbox::mapErrorCode(client), mailbox) << client;
}

} // namespace
