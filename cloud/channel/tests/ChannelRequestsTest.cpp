/*
 * Sends each ChannelRequests call to a fake server and checks both the answer handed to the
 * callbacks and the request that arrived. The fixture points the config's base and front URLs at
 * that server through a table. A call returns before its result is known, so a test gives it
 * callbacks that fill an Outcome and then waits for it. Paths, encoding, failure statuses and a
 * missing token are covered.
 */
#include "ChannelTestSupport.h"

#include "cloud/channel/ChannelConfig.h"
#include "cloud/channel/ChannelRequests.h"
#include "cloud/core/requests/CloudServiceException.h"

#include <optional>

namespace
{

using channeltest::answer;
using channeltest::pumpUntil;
using channeltest::queryValue;

// The result of one call. Either callback sets done, so a failed call ends the wait too, and
// success tells which of them ran.
struct Outcome
{
    bool done = false;
    bool success = false;
    std::string body;
};

class ChannelRequestsTest : public channeltest::ChannelFixture
{
protected:
    ChannelRequestsTest()
    {
        configuration.values = {{"channel.base_url", baseUrl()}, {"channel.front_url", frontUrl()}};
        requests = new channel::ChannelRequests(&config, identity.get());
    }
    // Calls still running use the config and the identity, so they have to finish before those
    // members go.
    ~ChannelRequestsTest() override { requests->waitForCalls(); }

    channel::ChannelRequests::BodyFunction onBody(Outcome& outcome)
    {
        // The outcome is captured by reference: it must stay alive until the callback has run,
        // which is why tests wait before they leave.
        return [&outcome](const std::string& body) { outcome = {true, true, body}; };
    }
    // Serves as success or failure callback alike; the flag passed in records which role it had.
    channel::ChannelRequests::PlainFunction onPlain(Outcome& outcome, bool success)
    {
        return [&outcome, success] { outcome = {true, success, ""}; };
    }
    void wait(const Outcome& outcome)
    {
        ASSERT_TRUE(pumpUntil([&] { return outcome.done; }));
    }

    channeltest::TableConfiguration configuration;
    // Holds a pointer to the table above, so it is declared after it and destroyed before it.
    channel::ChannelConfig config{&configuration};
    lang::Ptr<channel::ChannelRequests> requests;
};

TEST_F(ChannelRequestsTest, ConstructionNeedsConfigThenIdentity)
{
    try
    {
        channel::ChannelRequests bad(nullptr, nullptr);
        FAIL();
    }
    catch (const tmv::CloudServiceException& e)
    {
        EXPECT_STREQ(e.what(), "ChannelRequests::ChannelRequests: Invalid 'config' argument.");
    }
    try
    {
        // The config is checked before the identity: with both null, as above, the message names
        // the config.
        channel::ChannelRequests bad(&config, nullptr);
        FAIL();
    }
    catch (const tmv::CloudServiceException& e)
    {
        EXPECT_STREQ(e.what(), "ChannelRequests::ChannelRequests: Invalid 'identity' in config.");
    }
}

TEST_F(ChannelRequestsTest, ContentPathFollowsTheGamingGroup)
{
    serveChannel("content/videos", {answer(200, R"({"content":[]})")});
    serveChannel("gaming/videos", {answer(200, R"({"content":["g"]})")});
    Outcome plain;
    requests->getVideos("GlimmetsTv", onBody(plain), onPlain(plain, false));
    wait(plain);
    EXPECT_EQ(plain.body, R"({"content":[]})");

    // Changing the table after the requests object was built is enough, as the path is chosen anew
    // for each call. No gaming group id is set, so it defaults to GlimmetsTv and the same call now
    // goes to the gaming path.
    configuration.values["channel.gvc.enabled"] = "1";
    Outcome gaming;
    requests->getVideos("GlimmetsTv", onBody(gaming), onPlain(gaming, false));
    wait(gaming);
    EXPECT_EQ(gaming.body, R"({"content":["g"]})");
    EXPECT_EQ(requests->videosPath("Other"), "content/videos");

    const auto sent = cloud.received("GET", "/channel/content/videos");
    // Only the first call may have come here; the gaming one went to the other path.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(queryValue(sent[0], "on"), "iOS");
    EXPECT_EQ(queryValue(sent[0], "accessToken"), identity->getCurrentAccessToken());
}

TEST_F(ChannelRequestsTest, OneVideoAndAnEmptyIdIsTheList)
{
    serveChannel("content/videos", {answer(200, "list")});
    serveChannel("content/videos/e 1&x", {answer(200, "one")});
    Outcome one;
    requests->getVideo("e 1&x", "GlimmetsTv", onBody(one), onPlain(one, false));
    wait(one);
    EXPECT_EQ(one.body, "one");
    const auto sent = cloud.received("GET", "/channel/content/videos/e 1&x");
    ASSERT_EQ(sent.size(), 1u);
    // The lookup above uses the decoded path, so the raw target is checked as well. The blank and
    // "&" must be escaped, or the id would break up the address.
    EXPECT_NE(sent[0].target.find("/e%201%26x?"), std::string::npos) << sent[0].target;

    Outcome list;
    requests->getVideo("", "GlimmetsTv", onBody(list), onPlain(list, false));
    wait(list);
    EXPECT_EQ(list.body, "list");
}

TEST_F(ChannelRequestsTest, StatusesOtherThan200AndBadAnswersFail)
{
    // Only 200 is a success. Even 204, also a success code in HTTP, and a redirect end in the
    // failure callback.
    for (int status : {204, 301, 404, 500})
    {
        SCOPED_TRACE(status);
        cloud.clearLog();
        serveChannel("content/videos", {answer(status, "")});
        Outcome outcome;
        requests->getVideos("GlimmetsTv", onBody(outcome), onPlain(outcome, false));
        wait(outcome);
        EXPECT_FALSE(outcome.success);
    }
}

TEST_F(ChannelRequestsTest, FrontUrlCarriesDeviceQueryLocaleAndToken)
{
    channel::ChannelViewParameters parameters;
    parameters.locale = "fi_FI";
    config.setViewParameters(parameters);
    Outcome outcome;
    requests->getChannelFrontUrl(onBody(outcome), onPlain(outcome, false));
    wait(outcome);
    ASSERT_TRUE(outcome.success);
    const std::string expected =
        frontUrl() + "?" + config.getDeviceQuery() + "&locale=fi_FI&accessToken=" + identity->getCurrentAccessToken();
    EXPECT_EQ(outcome.body, expected);
    // The call only builds the address, with the token in it; loading the page is left to the
    // caller.
    EXPECT_TRUE(cloud.received("GET", "/front/cinemaPanel").empty());
}

TEST_F(ChannelRequestsTest, FrontUrlFailsWithoutAToken)
{
    // Nothing is served under this path, so the identity cannot get a token and the failure
    // callback has to run.
    lang::Ptr<tmv::Identity> orphan = cloudtest::newDeviceIdentity(cloud.baseUrl("nowhere"));
    lang::Ptr<channel::ChannelRequests> other = new channel::ChannelRequests(&config, orphan.get());
    Outcome outcome;
    other->getChannelFrontUrl(onBody(outcome), onPlain(outcome, false));
    wait(outcome);
    EXPECT_FALSE(outcome.success);
    // The fixture's destructor waits only for its own requests object, so this one is waited for
    // here.
    other->waitForCalls();
}

TEST_F(ChannelRequestsTest, AnalyticsCallsEncodeTheirValues)
{
    serveChannel("analytics/trackingEvent", {answer(200, "ok")});
    serveChannel("analytics/videoPlaybackStarted", {answer(200, "ok")});
    Outcome tracked;
    requests->sendTrackingEvent("e&1", "Q 25", onPlain(tracked, true), onPlain(tracked, false));
    wait(tracked);
    EXPECT_TRUE(tracked.success);
    const auto tracking = cloud.received("GET", "/channel/analytics/trackingEvent");
    ASSERT_EQ(tracking.size(), 1u);
    EXPECT_EQ(queryValue(tracking[0], "id"), "e&1");
    EXPECT_EQ(queryValue(tracking[0], "event"), "Q 25");
    // The first parameter has its "&" as well, hence "?&id=". In "e%261" the escaped "&" is
    // followed by the 1 of the id.
    EXPECT_NE(tracking[0].target.find("trackingEvent?&id=e%261&event=Q%2025&accessToken="), std::string::npos)
        << tracking[0].target;

    Outcome started;
    // The query is passed in unescaped. It is split into its parameters and the values are
    // escaped, so the blank and the "#" arrive intact and do not cut the address short.
    requests->sendVideoPlaybackStarted("id=e1&k=a b#c", onPlain(started, true), onPlain(started, false));
    wait(started);
    EXPECT_TRUE(started.success);
    const auto playback = cloud.received("GET", "/channel/analytics/videoPlaybackStarted");
    ASSERT_EQ(playback.size(), 1u);
    EXPECT_EQ(queryValue(playback[0], "id"), "e1");
    EXPECT_EQ(queryValue(playback[0], "k"), "a b#c");
    EXPECT_EQ(queryValue(playback[0], "on"), "iOS");
}

} // namespace
