/*
 * Checks the offline matchmaker against a scripted cloud: the bodies and paths it sends, the
 * result codes it derives, and its silence after destruction. Each test scripts the answers for a
 * route, starts requests, and pumps until the collected results reach an expected count. Answers
 * are used in the order listed, so the order of the calls decides which answer each one gets.
 * Callbacks write to locals by reference, so those locals are declared before the matchmaker or
 * outside its scope where results could still arrive.
 */
#include "cloud/matchmaking/OfflineMatchmaker.h"
#include "cloud/storage/tests/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tmv::matchmaking::AttributeMap;
using tmv::matchmaking::OfflineMatchmaker;
using tmv::matchmaking::Variant;

namespace
{

using storagetest::pumpUntil;

const char ATTRIBUTES[] = "/api/matchmaking/1.0/attributes";

class OfflineMatchmakerTest : public storagetest::SignedInFixture
{
protected:
    // Gives an empty text when nothing was posted, so a missing request shows up as a failed
    // comparison and not as a read from an empty list.
    std::string lastBody(const std::string& path)
    {
        const auto requests = cloud.received("POST", path);
        return requests.empty() ? "" : requests.back().body;
    }
};

} // namespace

TEST_F(OfflineMatchmakerTest, StoresAndReadsAttributes)
{
    OfflineMatchmaker matchmaker(identity.get());
    // Two answers for three setAttributes calls, because the one with the empty map sends nothing.
    cloud.script("POST", ATTRIBUTES, {identitytest::answer(200, "{}"), identitytest::answer(200, "{}")});
    // In order: mixed kinds with a null, an object without "attributes", text that is not JSON,
    // and an empty 204.
    cloud.script("GET", ATTRIBUTES,
                 {identitytest::answer(200, R"({"attributes": {"a": 3, "b": false, "c": "t", "d": null}})"),
                  identitytest::answer(200, R"({"other": 1})"), identitytest::answer(200, "not json"),
                  identitytest::answer(204, "")});

    std::vector<OfflineMatchmaker::ResultCode> sets;
    std::vector<std::pair<OfflineMatchmaker::ResultCode, AttributeMap>> gets;
    const auto onGet = [&](OfflineMatchmaker::ResultCode code, const AttributeMap& map) {
        gets.emplace_back(code, map);
    };

    matchmaker.setAttributes({{"n", Variant("text")}, {"f", Variant(true)}},
                             [&](OfflineMatchmaker::ResultCode code) { sets.push_back(code); });
    // Queued after the write: the POST completes before the GET is sent.
    matchmaker.getAttributes(onGet);
    // Holds even if the worker is already done, since results wait for the cloud update.
    EXPECT_TRUE(sets.empty());
    ASSERT_TRUE(pumpUntil([&] { return gets.size() == 1; }));
    EXPECT_EQ(sets, (std::vector<OfflineMatchmaker::ResultCode>{OfflineMatchmaker::Success}));
    // Keys are expected in sorted order, "f" before "n", although "n" was given first.
    EXPECT_EQ(lastBody(ATTRIBUTES), R"({"attributes":{"f":true,"n":"text"}})");
    EXPECT_EQ(gets[0].first, OfflineMatchmaker::Success);
    // Four members were sent, but "d" is null and is dropped.
    ASSERT_EQ(gets[0].second.size(), 3u);
    EXPECT_EQ(gets[0].second.at("a").getDouble(), 3.0);
    EXPECT_FALSE(gets[0].second.at("b").getBool());
    EXPECT_EQ(gets[0].second.at("c").getString(), "t");

    matchmaker.getAttributes(onGet);
    matchmaker.getAttributes(onGet);
    matchmaker.getAttributes(onGet);
    ASSERT_TRUE(pumpUntil([&] { return gets.size() == 4; }));
    // A missing "attributes" member counts as success with an empty map; the unparsable body and
    // the 204 below count as failures.
    EXPECT_EQ(gets[1].first, OfflineMatchmaker::Success);
    EXPECT_TRUE(gets[1].second.empty());
    EXPECT_EQ(gets[2].first, OfflineMatchmaker::RequestFailed);
    EXPECT_EQ(gets[3].first, OfflineMatchmaker::RequestFailed);

    // Only None values: "attributes" is null. An empty map sends nothing.
    matchmaker.setAttributes({{"x", Variant()}}, [&](OfflineMatchmaker::ResultCode code) { sets.push_back(code); });
    ASSERT_TRUE(pumpUntil([&] { return sets.size() == 2; }));
    EXPECT_EQ(lastBody(ATTRIBUTES), R"({"attributes":null})");
    matchmaker.setAttributes({}, [&](OfflineMatchmaker::ResultCode code) { sets.push_back(code); });
    // Success without a request is still delivered by the update: the count stays 2 right after
    // the call and becomes 3 only after pumping.
    EXPECT_EQ(sets.size(), 2u);
    ASSERT_TRUE(pumpUntil([&] { return sets.size() == 3; }));
    EXPECT_EQ(sets[2], OfflineMatchmaker::Success);
    EXPECT_EQ(cloud.received("POST", ATTRIBUTES).size(), 2u);
}

TEST_F(OfflineMatchmakerTest, MatchesByNamedDefinitions)
{
    OfflineMatchmaker matchmaker(identity.get());
    // Routes see the decoded path; the name travels as one encoded segment.
    const std::string path = "/api/matchmaking/1.0/match/by/skill level";
    // In order: two accounts, an empty list, an object without "accounts", and a server error.
    cloud.script("POST", path,
                 {identitytest::answer(200, R"({"accounts": [{"id": "A"}, {"id": "B"}]})"),
                  identitytest::answer(200, R"({"accounts": []})"), identitytest::answer(200, R"({"x": 1})"),
                  identitytest::answer(500, "broken")});
    std::vector<std::pair<OfflineMatchmaker::ResultCode, std::vector<std::string>>> results;
    const auto onMatch = [&](OfflineMatchmaker::ResultCode code, const std::vector<std::string>& ids) {
        results.emplace_back(code, ids);
    };
    matchmaker.matchUsers("by/skill level", {{"skill", Variant(2.5)}}, onMatch, 4);
    ASSERT_TRUE(pumpUntil([&] { return results.size() == 1; }));
    EXPECT_EQ(lastBody(path), R"({"amount":4,"arguments":{"skill":2.5}})");
    // The raw target shows what the decoded route hides: the slash in the name went out as %2F and
    // the space as %20.
    EXPECT_EQ(cloud.received("POST", path)[0].target, "/api/matchmaking/1.0/match/by%2Fskill%20level");
    EXPECT_EQ(results[0].first, OfflineMatchmaker::Success);
    EXPECT_EQ(results[0].second, (std::vector<std::string>{"A", "B"}));

    // Covers two edges at once: -5 is sent as amount 0, and the empty argument map as null.
    matchmaker.matchUsers("by/skill level", {}, onMatch, -5);
    matchmaker.matchUsers("by/skill level", {}, onMatch, 1);
    matchmaker.matchUsers("by/skill level", {}, onMatch, 1);
    ASSERT_TRUE(pumpUntil([&] { return results.size() == 4; }));
    EXPECT_EQ(cloud.received("POST", path)[1].body, R"({"amount":0,"arguments":null})");
    EXPECT_EQ(results[1].first, OfflineMatchmaker::Success);
    // An empty account list is a success without matches, whereas a missing list, checked next, is
    // a failure.
    EXPECT_TRUE(results[1].second.empty());
    EXPECT_EQ(results[2].first, OfflineMatchmaker::RequestFailed);
    // The 500 maps to RequestFailed, not ServiceUnreachable, because the service did answer.
    EXPECT_EQ(results[3].first, OfflineMatchmaker::RequestFailed);
}

TEST_F(OfflineMatchmakerTest, NothingRunsAfterDestruction)
{
    bool called = false;
    fakecloud::Answer slow = identitytest::answer(200, "{}");
    // Long enough for the matchmaker to be destroyed while this request is still being answered.
    slow.delayMs = 200;
    cloud.script("POST", ATTRIBUTES, {slow});
    {
        OfflineMatchmaker matchmaker(identity.get());
        matchmaker.setAttributes({{"a", Variant(true)}}, [&](OfflineMatchmaker::ResultCode) { called = true; });
        // Queued behind the slow POST, so it has not been sent when the matchmaker goes away.
        matchmaker.getAttributes([&](OfflineMatchmaker::ResultCode, const AttributeMap&) { called = true; });
        // Waits for the POST to arrive, so that destruction meets a running request and not just
        // two queued ones.
        ASSERT_TRUE(pumpUntil([&] { return !cloud.received("POST", ATTRIBUTES).empty(); }));
    }
    // Keeps delivering updates for at least 100 x 5 = 500 ms, well past the 200 ms delay, so a
    // late result would have had its chance to show.
    for (int i = 0; i < 100; ++i)
    {
        tmv::Cloud::update(0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(called);
    // The queued read was dropped with the instance, not merely kept from calling back.
    EXPECT_TRUE(cloud.received("GET", ATTRIBUTES).empty());
}
