#include "cloud/core/CloudCoreModule.h"
#include "cloud/framework/net/HttpRequest.h"
#include "cloud/storage/LocalStorage.h"
#include "cloud/storage/Storage.h"
#include "cloud/storage/internal/StorageImpl.h"
#include "cloud/storage/tests/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{

using storagetest::pumpUntil;
using tmv::Storage;

const char STATE[] = "/api/storage/1.0/state";
const char SCOPED[] = "[my]/[client]/score";

struct Outcome
{
    int successes = 0;
    std::vector<std::pair<std::string, Storage::ErrorCode>> failures;
    std::string value;
    bool done() const { return successes + failures.size() > 0; }
};

class StorageServiceTest : public storagetest::SignedInFixture
{
protected:
    StorageServiceTest() : client(user(), Storage::Client) {}

    Outcome read(const std::string& key)
    {
        Outcome out;
        client.get(
            key,
            [&out](const std::string&, const std::string& value)
            {
                out.value = value;
                ++out.successes;
            },
            [&out](const std::string& k, Storage::ErrorCode code) { out.failures.emplace_back(k, code); });
        EXPECT_TRUE(pumpUntil([&out] { return out.done(); }));
        return out;
    }

    Outcome write(const std::string& key, const std::string& value, const Storage::ConflictResolver& resolver = {},
                  Storage::StorageUploadMode mode = Storage::Plain)
    {
        Outcome out;
        client.set(
            key, value, [&out](const std::string&) { ++out.successes; },
            [&out](const std::string& k, Storage::ErrorCode code) { out.failures.emplace_back(k, code); }, resolver,
            mode);
        EXPECT_TRUE(pumpUntil([&out] { return out.done(); }));
        return out;
    }

    std::vector<fakecloud::Pairs> writesSent() const
    {
        std::vector<fakecloud::Pairs> forms;
        for (const auto& r : cloud.received("POST", STATE))
            forms.push_back(r.form());
        return forms;
    }

    std::string cachedHash(const std::string& scopedKey)
    {
        return tmv::StorageImpl::loadHash(tmv::StorageImpl::getHashCacheName(user()), scopedKey);
    }

    Storage client;
};

TEST_F(StorageServiceTest, FirstWriteSendsNoHashAndTheNextSendsTheCachedOne)
{
    ASSERT_EQ(write("score", "10").successes, 1);
    ASSERT_EQ(write("score", "11").successes, 1);
    const auto forms = writesSent();
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[0], (fakecloud::Pairs{
                            {"key", SCOPED}, {"value", "10"}, {"encoding", "SDKv1"}, {"hash", ""}, {"force", "false"}}));
    fakecloud::FakeStorage::State state;
    ASSERT_TRUE(storage.find(ACCOUNT, SCOPED, state));
    EXPECT_EQ(forms[1][3], (std::pair<std::string, std::string>("hash", "h1")));
    EXPECT_EQ(cachedHash(SCOPED), state.hash);
    EXPECT_TRUE(std::filesystem::exists(home.documents() + "/halvery_storage_hashes_acc-1"));
}

TEST_F(StorageServiceTest, BothEncodingsRoundTripThroughTheService)
{
    const std::string value = "level data " + std::string(500, 'z');
    for (auto mode : {Storage::Plain, Storage::Compressed, static_cast<Storage::StorageUploadMode>(0)})
    {
        ASSERT_EQ(write("blob", value, {}, mode).successes, 1);
        fakecloud::FakeStorage::State state;
        ASSERT_TRUE(storage.find(ACCOUNT, "[my]/[client]/blob", state));
        EXPECT_EQ(state.encoding, mode == Storage::Plain ? "SDKv1" : "SDKv2");
        EXPECT_EQ(read("blob").value, value);
    }
}

TEST_F(StorageServiceTest, ReadsMapStatusesAndStoreTheHash)
{
    const std::string hash = storage.put(ACCOUNT, SCOPED, "7", "SDKv1");
    client.get("score", {}, {});
    ASSERT_TRUE(pumpUntil([&] { return cachedHash(SCOPED) == hash; })) << "stored without a success callback";
    const Outcome empty = read("");
    ASSERT_EQ(empty.failures.size(), 1u);
    EXPECT_EQ(empty.failures[0], (std::pair<std::string, Storage::ErrorCode>("", Storage::BadRequest)));
    EXPECT_EQ(cloud.count("GET", STATE), 1u);
    EXPECT_EQ(read("missing").failures[0].second, Storage::NotFound);
    storage.put(ACCOUNT, "[my]/[client]/garbled", "%%%", "SDKv2");
    EXPECT_EQ(read("garbled").failures[0].second, Storage::OtherError);
}

TEST_F(StorageServiceTest, AConflictCallsTheResolverOnceAndWritesWithForce)
{
    storage.put(ACCOUNT, SCOPED, "server", "SDKv1");
    int calls = 0;
    const Outcome out = write("score", "local",
                              [&calls](const std::string& key, const std::string& local, const std::string& server)
                              {
                                  ++calls;
                                  EXPECT_EQ(key, "score");
                                  return local + "+" + server;
                              });
    EXPECT_EQ(out.successes, 1);
    EXPECT_EQ(calls, 1);
    const auto forms = writesSent();
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[1][1].second, "local+server");
    EXPECT_EQ(forms[1][4].second, "true");
    fakecloud::FakeStorage::State state;
    ASSERT_TRUE(storage.find(ACCOUNT, SCOPED, state));
    EXPECT_EQ(state.value, "local+server");
    EXPECT_EQ(cachedHash(SCOPED), state.hash);
}

TEST_F(StorageServiceTest, ReadStatusesMapToErrorCodes)
{
    const struct
    {
        int status;
        const char* body;
        Storage::ErrorCode code;
    } cases[] = {
        {400, "{}", Storage::BadRequest},
        {409, "{}", Storage::Conflict},
        {500, "{}", Storage::OtherError},
        {204, "", Storage::OtherError},
        {200, R"([{"hash":"a","value":"1"},{"hash":"b","value":"2"}])", Storage::OtherError},
    };
    for (const auto& c : cases)
    {
        cloud.script("GET", STATE, {identitytest::answer(c.status, c.body)});
        const Outcome out = read("score");
        ASSERT_EQ(out.failures.size(), 1u) << c.status;
        EXPECT_EQ(out.failures[0].second, c.code) << c.status;
    }
}

TEST_F(StorageServiceTest, AConflictWhoseKeyIsGoneWritesTheResolvedValueOrNothing)
{
    // The refused write's key has no state when the follow-up reads it.
    cloud.script("POST", STATE, {identitytest::answer(409, "{}"), identitytest::answer(200, R"([{"hash":"m1"}])")});
    cloud.script("GET", STATE, {identitytest::answer(404, "{}")});
    tmv::StorageImpl::saveHash(tmv::StorageImpl::getHashCacheName(user()), SCOPED, "old");
    const Outcome empty = write("score", "local", [](const std::string&, const std::string&, const std::string& server)
                                { return server; });
    EXPECT_EQ(empty.successes, 1);
    EXPECT_EQ(cloud.count("POST", STATE), 1u) << "an empty resolution writes nothing";
    EXPECT_EQ(cachedHash(SCOPED), "") << "and forgets the key's hash";

    cloud.clearLog();
    cloud.script("POST", STATE, {identitytest::answer(409, "{}"), identitytest::answer(200, R"([{"hash":"m1"}])")});
    const Outcome merged = write("score", "local", [](const std::string&, const std::string& local, const std::string&)
                                 { return local; });
    EXPECT_EQ(merged.successes, 1);
    const auto forms = writesSent();
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[1][4].second, "true");
    EXPECT_EQ(cachedHash(SCOPED), "m1");

    std::vector<std::string> got;
    cloud.script("POST", STATE, {identitytest::answer(409, "{}")});
    client.set(
        "score", "mine", {},
        [&got](const std::string&, Storage::ErrorCode code, const std::string& local, const std::string& server)
        { got = {std::to_string(code), local, server}; },
        Storage::Plain);
    ASSERT_TRUE(pumpUntil([&got] { return !got.empty(); }));
    EXPECT_EQ(got, (std::vector<std::string>{"2", "mine", ""})) << "the deprecated form passes the read's NotFound";
}

TEST_F(StorageServiceTest, AConflictWithoutResolverFailsOnce)
{
    storage.put(ACCOUNT, SCOPED, "server", "SDKv1");
    const Outcome out = write("score", "local");
    ASSERT_EQ(out.failures.size(), 1u);
    EXPECT_EQ(out.failures[0].second, Storage::Conflict);
    EXPECT_EQ(cloud.count("GET", STATE), 0u);
}

TEST_F(StorageServiceTest, TheDeprecatedFormHandsBothValuesOver)
{
    storage.put(ACCOUNT, SCOPED, "server", "SDKv1");
    std::vector<std::string> got;
    client.set(
        "score", "local", [](const std::string&) { ADD_FAILURE() << "no success"; },
        [&got](const std::string& key, Storage::ErrorCode code, const std::string& local, const std::string& server)
        { got = {key, std::to_string(code), local, server}; },
        Storage::Plain);
    ASSERT_TRUE(pumpUntil([&got] { return !got.empty(); }));
    EXPECT_EQ(got, (std::vector<std::string>{"score", "3", "local", "server"}));
    EXPECT_EQ(cloud.count("POST", STATE), 1u) << "no forced write";
    fakecloud::FakeStorage::State state;
    storage.find(ACCOUNT, SCOPED, state);
    EXPECT_EQ(cachedHash(SCOPED), state.hash);

    got.clear();
    client.set(
        "score", "", {},
        [&got](const std::string& key, Storage::ErrorCode code, const std::string& local, const std::string& server)
        { got = {key, std::to_string(code), local, server}; },
        Storage::Plain);
    ASSERT_TRUE(pumpUntil([&got] { return !got.empty(); }));
    EXPECT_EQ(got, (std::vector<std::string>{"score", "1", "", ""}));
}

TEST_F(StorageServiceTest, AccountQueriesReturnValuesPerAccount)
{
    storage.put("a1", SCOPED, "x", "SDKv1");
    storage.put("a2", SCOPED, tmv::StorageImpl::encodeValue("y", "SDKv2"), "SDKv2");
    std::map<std::string, std::string> values;
    bool done = false;
    client.getFromAccounts(
        {"a1", "a2", "a3"}, "score",
        [&](const std::string&, const std::map<std::string, std::string>& v)
        {
            values = v;
            done = true;
        },
        [&](const std::string&, Storage::ErrorCode) { done = true; });
    ASSERT_TRUE(pumpUntil([&done] { return done; }));
    EXPECT_EQ(values, (std::map<std::string, std::string>{{"a1", "x"}, {"a2", "y"}}));
    const auto sent = cloud.received("POST", "/api/storage/1.0/states/query");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, R"({"accountIds":["a1","a2","a3"],"keys":["[my]\/[client]\/score"]})");

    Storage::ErrorCode code = Storage::OtherError;
    done = false;
    client.getFromAccounts({}, "score", {}, [&](const std::string&, Storage::ErrorCode c) { code = c, done = true; });
    ASSERT_TRUE(pumpUntil([&done] { return done; }));
    EXPECT_EQ(code, Storage::BadRequest);
}

TEST_F(StorageServiceTest, ATamperedHashCacheReadsAsEmptyAndIsRewrittenFresh)
{
    ASSERT_EQ(write("score", "1").successes, 1);
    const std::string file = home.documents() + "/halvery_storage_hashes_acc-1";
    std::ofstream(file, std::ios::binary | std::ios::app) << "tamper";
    EXPECT_EQ(cachedHash(SCOPED), "");
    storage.erase(ACCOUNT, SCOPED);
    ASSERT_EQ(write("score", "2").successes, 1);
    EXPECT_EQ(writesSent()[1][3].second, "") << "sent with an empty hash";
    fakecloud::FakeStorage::State state;
    storage.find(ACCOUNT, SCOPED, state);
    EXPECT_EQ(cachedHash(SCOPED), state.hash);
    EXPECT_EQ(tmv::LocalStorage("halvery_storage_hashes_acc-1").getContent(),
              R"({"hashes":{"[my]\/[client]\/score":")" + state.hash + "\"}}");
}

class HostileAccountTest : public storagetest::SignedInFixture
{
protected:
    HostileAccountTest() : SignedInFixture("../evil") {}
};

TEST_F(HostileAccountTest, AnAccountIdWithAPathIsEscapedInTheCacheFileName)
{
    Storage client(user(), Storage::Client);
    bool done = false;
    client.set("k", "v", [&done](const std::string&) { done = true; },
               [&done](const std::string&, Storage::ErrorCode) { done = true; }, {}, Storage::Plain);
    ASSERT_TRUE(pumpUntil([&done] { return done; }));
    EXPECT_EQ(tmv::StorageImpl::getHashCacheName(user()), "halvery_storage_hashes_%2E%2E%2Fevil");
    EXPECT_TRUE(std::filesystem::exists(home.documents() + "/halvery_storage_hashes_%2E%2E%2Fevil"));
    EXPECT_FALSE(std::filesystem::exists(home.documents() + "/../evil"));
}

TEST(StorageHandle, ANullIdentityIsRefused)
{
    try
    {
        Storage storage(nullptr, Storage::Client);
        FAIL();
    }
    catch (const tmv::CloudServiceException& e)
    {
        EXPECT_STREQ(e.what(), "Storage::Storage: Invalid 'identity' argument.");
    }
}


// A client shutting down waits for the operations still on their workers,
// since they read the identity: a held one keeps the wait from ending until
// the shutdown ends its exchange.
TEST_F(StorageServiceTest, TheWaitForRunningOperationsEndsWhenTheShutdownEndsTheirExchanges)
{
    fakecloud::Answer never;
    never.never = true;
    cloud.script("GET", STATE, {never});
    Outcome out;
    client.get(
        "score", [&out](const std::string&, const std::string&) { ++out.successes; },
        [&out](const std::string& k, Storage::ErrorCode code) { out.failures.emplace_back(k, code); });
    ASSERT_TRUE(pumpUntil([this] { return cloud.count("GET", STATE) == 1; }));
    EXPECT_FALSE(Storage::waitForRunningOperations(200));
    {
        const net::HttpRequest::ShutdownScope shutdown;
        EXPECT_TRUE(Storage::waitForRunningOperations(10000));
    }
    EXPECT_TRUE(pumpUntil([&out] { return out.done(); }));
    EXPECT_EQ(out.successes, 0);
    ASSERT_EQ(out.failures.size(), 1u);
    EXPECT_EQ(out.failures[0].first, "score");
    EXPECT_TRUE(Storage::waitForRunningOperations(0));
}

} // namespace
