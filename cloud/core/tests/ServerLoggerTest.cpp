/*
 * Follows log entries from the log call through the level filter and the batch to the POST that
 * the fake server receives. A batch leaves when it holds ten entries or when five seconds of
 * update time have passed, and the answer decides whether the logger stays registered. Sending
 * finishes in the background, so tests pump until a count or a state is reached and then read the
 * batches back from the received bodies.
 */
#include "CloudTestSupport.h"

#include "cloud/core/session/Herdlink.h"
#include "cloud/core/session/ServerLogger.h"
#include "tests/fake_cloud/FakeCloud.h"

namespace
{

using cloudtest::CLIENT_ID;
using cloudtest::CLIENT_SECRET;
using fakecloud::Answer;
using fakecloud::FakeCloud;

TEST(ServerLoggerLevelsTest, LevelTables)
{
    // Names must match exactly, including case: "warn" and "WARNING" are unknown and switch
    // logging off instead of falling back to a near level.
    const std::pair<const char*, int> parsed[] = {{"DEBUG", 4}, {"INFO", 3}, {"WARN", 2},    {"ERROR", 1},
                                                  {"OFF", 0},   {"warn", 0}, {"WARNING", 0}, {"", 0}};
    for (const auto& [text, level] : parsed)
        EXPECT_EQ(tmv::ServerLogger::parseLevel(text), level) << text;
    // Numbers outside the table, such as 5, are named "OFF" too.
    const std::pair<int, const char*> names[] = {{0, "OFF"},  {1, "ERROR"}, {2, "WARN"},
                                                 {3, "INFO"}, {4, "DEBUG"}, {5, "OFF"}};
    for (const auto& [level, name] : names)
        EXPECT_EQ(tmv::ServerLogger::levelName(level), name) << level;
}

TEST(ServerLoggerLevelsTest, EntryIsWrittenWithSortedKeysAndAnIntegerTime)
{
    lang::log::Entry entry;
    // Too large for 32 bits, so a narrowed value or one printed with an exponent would show up in
    // the text below.
    entry.time = 1400000000123LL;
    entry.level = lang::log::INFO;
    entry.message = "hello";
    entry.tag = "Cloud";
    EXPECT_EQ(tmv::ServerLogger::makeEntry(entry).toString(),
              R"({"level":"INFO","message":"hello","tag":"Cloud","time":1400000000123})");
}

// Supplies a user whose tokens are already in place, so the requests counted on the log path are
// the logger's own.
class ServerLoggerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.serveIdentity("api", CLIENT_ID, CLIENT_SECRET);
        user = new cloudtest::UserIdentity(cloudtest::newDeviceIdentity(cloud.baseUrl("api")));
        tmv::Tokens tokens;
        tokens.accessToken = "user-token";
        tokens.refreshToken = "user-refresh";
        // One hour ahead, so the token stays valid throughout a test and "user-token" is what the
        // server gets to see.
        tokens.expiresAt = tmv::nowSeconds() + 3600;
        user->updateTokens(tokens);
        path = "/api/session/1/apps/client-1/test_devices/" + tmv::Herdlink::getDeviceShortName() + "/logs";
    }

    // Each batch's entries as (level, message).
    std::vector<std::vector<std::pair<std::string, std::string>>> batches()
    {
        // Keeps the order in which the server received the batches and the order of entries inside
        // each, so tests can address a batch by its index.
        std::vector<std::vector<std::pair<std::string, std::string>>> result;
        for (const auto& request : cloud.received("POST", path))
        {
            util::JSON body;
            body.parse(request.body);
            std::vector<std::pair<std::string, std::string>> entries;
            for (const util::JSON& entry : body.getArray("logs"))
                entries.emplace_back(entry.getString("level"), entry.getString("message"));
            result.push_back(entries);
        }
        return result;
    }

    // The text goes through "%s", so a percent sign in a message is not read as a format.
    static void logAt(int level, const std::string& message)
    {
        lang::log::log("Test", "cloud/core/tests/ServerLoggerTest", "logAt", __LINE__, level, "%s", message.c_str());
    }

    cloudtest::TempHome home;
    FakeCloud cloud;
    lang::Ptr<cloudtest::UserIdentity> user;
    std::string path;
};

TEST_F(ServerLoggerTest, TenEntriesAtOrBelowTheLevelAreSentAtOnce)
{
    cloud.script("POST", path, {Answer()});
    tmv::ServerLogger logger(user.get());
    logger.setLevel("WARN");
    ASSERT_TRUE(logger.isRegistered());
    std::vector<std::pair<std::string, std::string>> expected;
    // AUDIT passes the filter although its name in the batch is "OFF": the name table has no entry
    // of its own for it.
    const std::pair<int, const char*> levels[] = {
        {lang::log::ERROR, "ERROR"}, {lang::log::WARNING, "WARN"}, {lang::log::AUDIT, "OFF"}};
    for (int i = 0; i < 10; ++i)
    {
        // i % 3 walks through the levels: i = 0 gives ERROR, 1 WARN, 2 AUDIT, and i = 9 ERROR
        // again.
        const auto [level, name] = levels[i % 3];
        // These three lie above the WARN level and must not count towards the ten. If they did,
        // the batch would leave during the third round with fewer than ten of the expected
        // entries.
        logAt(lang::log::INFO, "info");
        logAt(lang::log::DEBUG, "debug");
        logAt(lang::log::VERBOSE, "verbose");
        logAt(level, "m" + std::to_string(i));
        expected.emplace_back(name, "m" + std::to_string(i));
    }
    // No update is pumped: the size trigger alone sends.
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return cloud.count("POST", path) == 1; }));
    EXPECT_EQ(batches().at(0), expected);
    const auto request = cloud.received("POST", path).at(0);
    EXPECT_EQ(request.header("X-Access-Token"), "user-token");
    EXPECT_EQ(request.header("Content-type"), "application/json");
}

TEST_F(ServerLoggerTest, PeriodicFlushEveryFiveSecondsOfUpdateTime)
{
    cloud.script("POST", path, {Answer()});
    tmv::ServerLogger logger(user.get());
    logger.setLevel("ERROR");
    logAt(lang::log::ERROR, "one");
    logAt(lang::log::ERROR, "two");
    tmv::Cloud::update(4.9f);
    // Two entries are waiting, but neither ten entries nor five seconds have been reached.
    EXPECT_EQ(cloud.count("POST", path), 0u);
    tmv::Cloud::update(0.1f); // 5 s reached
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return cloud.count("POST", path) == 1; }));
    EXPECT_EQ(batches().at(0), (std::vector<std::pair<std::string, std::string>>{{"ERROR", "one"}, {"ERROR", "two"}}));

    tmv::Cloud::update(5.0f); // empty: nothing sent, next flush scheduled
    // Logged after the empty flush, so it waits for the next interval of five seconds.
    logAt(lang::log::ERROR, "three");
    tmv::Cloud::update(5.0f);
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return cloud.count("POST", path) == 2; }));
    EXPECT_EQ(batches().at(1), (std::vector<std::pair<std::string, std::string>>{{"ERROR", "three"}}));
}

TEST_F(ServerLoggerTest, RefusedBatchUnregistersUntilTheNextLevel)
{
    Answer forbidden;
    forbidden.status = 403;
    cloud.script("POST", path, {forbidden, Answer()});
    tmv::ServerLogger logger(user.get());
    logger.setLevel("DEBUG");
    for (int i = 0; i < 10; ++i)
        logAt(lang::log::INFO, "refused");
    // Waits for the state and not for the request count: the server counts the request before the
    // logger has dealt with the answer.
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return !logger.isRegistered(); }));
    tmv::Cloud::update(0.0f); // the update thread takes it out of the log
    for (int i = 0; i < 10; ++i)
        logAt(lang::log::INFO, "ignored");
    tmv::Cloud::update(5.0f);
    // Neither ten more entries nor a full interval brings a second request after the refusal.
    EXPECT_EQ(cloud.count("POST", path), 1u);

    logger.setLevel("INFO"); // a later login names a level again
    EXPECT_TRUE(logger.isRegistered());
    for (int i = 0; i < 10; ++i)
        logAt(lang::log::INFO, "accepted");
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return cloud.count("POST", path) == 2; }));
    // Looking at the first entry shows that the refused batch was not sent again and that the
    // ignored entries were not saved up.
    EXPECT_EQ(batches().at(1).at(0).second, "accepted");
}

TEST_F(ServerLoggerTest, FailureBelow400LosesOnlyThatBatch)
{
    Answer notModified;
    // A failure, yet below 400: the batch is lost, but the logger must not unregister as it does
    // for a 403.
    notModified.status = 304;
    cloud.script("POST", path, {notModified, Answer()});
    tmv::ServerLogger logger(user.get());
    logger.setLevel("WARN");
    for (int i = 0; i < 10; ++i)
        logAt(lang::log::WARNING, "first");
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return cloud.count("POST", path) == 1; }));
    for (int i = 0; i < 10; ++i)
        logAt(lang::log::WARNING, "second");
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return cloud.count("POST", path) == 2; }));
    EXPECT_TRUE(logger.isRegistered());
    // The second request starts with new entries, so the failed batch was dropped and not put back
    // in the queue.
    EXPECT_EQ(batches().at(1).at(0).second, "second");
}

TEST_F(ServerLoggerTest, WithoutAnIdentityOrALevelNothingRegisters)
{
    // Without an identity there is no server to send to, so even a valid level leaves the logger
    // unregistered and its URL empty.
    tmv::ServerLogger anonymous(nullptr);
    anonymous.setLevel("DEBUG");
    EXPECT_FALSE(anonymous.isRegistered());
    EXPECT_EQ(anonymous.getUrl(), "");

    tmv::ServerLogger off(user.get());
    off.setLevel("OFF");
    EXPECT_FALSE(off.isRegistered());
    EXPECT_EQ(off.getLevel(), 0);

    // An empty level creates no instance at all, while "OFF" creates one that stays unregistered.
    // Callers of getInstance() therefore have to expect null.
    tmv::ServerLogger::start(user.get(), "");
    EXPECT_EQ(tmv::ServerLogger::getInstance(), nullptr);
    tmv::ServerLogger::start(user.get(), "OFF");
    ASSERT_NE(tmv::ServerLogger::getInstance(), nullptr);
    EXPECT_FALSE(tmv::ServerLogger::getInstance()->isRegistered());
}

} // namespace
