#include "CloudTestSupport.h"

#include "cloud/core/analytics/AnalyticsEventDispatcher.h"
#include "cloud/core/analytics/AnalyticsLogFormat.h"
#include "cloud/core/analytics/AnalyticsSession.h"
#include "cloud/framework/pf/DeviceID.h"
#include "tests/fake_cloud/AnalyticsCollector.h"
#include "tests/fake_cloud/FakeCloud.h"

#include <atomic>
#include <ctime>

namespace
{

using cloudtest::CLIENT_ID;
using cloudtest::CLIENT_SECRET;
using fakecloud::Answer;
using fakecloud::FakeCloud;
using namespace tmv::analytics;
namespace fs = std::filesystem;

const char COLLECTOR_PATH[] = "/api/collector/1.0/events";
const char TIME_PATH[] = "/api/identity/2.0/time";
const int64_t EVENT_TIME = 1394028429045LL;

Answer answer(int status, const std::string& body = "")
{
    Answer a;
    a.status = status;
    a.body = body;
    return a;
}

lang::analytics::Event makeEvent(const std::string& name, int64_t time = EVENT_TIME)
{
    lang::analytics::Event event;
    event.time = time;
    event.name = name;
    event.parameters = {{"k", name}};
    return event;
}

StoredLogs storedLogs()
{
    StoredLogs logs;
    loadStoredLogs(logs);
    return logs;
}

fs::path storedFile()
{
    return fs::path(io::getAppDataPath()) / STORED_FILE_NAME;
}

struct CountingListener : EventQueueListener
{
    void onQueueChanged(bool removed) override { (removed ? pops : pushes)++; }
    int pushes = 0;
    int pops = 0;
};

TEST(AnalyticsEventQueueTest, BoundedAndNotifiesEveryStep)
{
    lang::Ptr<EventQueue> queue = new EventQueue(30);
    CountingListener listener;
    queue->addListener(&listener);
    for (int i = 0; i < 1001; ++i)
        queue->push(makeEvent("e" + std::to_string(i)));
    EXPECT_EQ(queue->size(), 1000u);
    EXPECT_EQ(listener.pushes, 33); // 1001 / 30
    EXPECT_EQ(listener.pops, 0);    // the dropped event is no pop
    EXPECT_EQ(queue->pop().name, "e1");
    for (int i = 0; i < 29; ++i)
        queue->pop();
    EXPECT_EQ(listener.pops, 1);
    queue->removeListener(&listener);
    while (!queue->isEmpty())
        queue->pop();
    try
    {
        queue->pop();
        ADD_FAILURE();
    }
    catch (const tmv::CloudServiceException& e)
    {
        EXPECT_STREQ(e.what(), "Tried to pop empty queue");
        EXPECT_EQ(e.getCode(), -1);
    }
}

class AnalyticsDispatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.serveIdentity("api", CLIENT_ID, CLIENT_SECRET);
        user = new cloudtest::UserIdentity(cloudtest::newDeviceIdentity(cloud.baseUrl("api")));
        queue = new EventQueue(30);
    }

    std::string deviceToken() { return user->getIdentityLevel1()->getCurrentAccessToken(); }
    std::vector<fakecloud::CollectedLog> collected()
    {
        std::vector<fakecloud::CollectedLog> logs;
        for (const auto& request : cloud.received("POST", COLLECTOR_PATH))
            logs.push_back(fakecloud::decodeEventLog(request));
        return logs;
    }
    void serveTime(int64_t offsetSeconds)
    {
        cloud.handle("GET", TIME_PATH,
                     [offsetSeconds](const fakecloud::ReceivedRequest&)
                     { return answer(200, "{\"time\":" + std::to_string(std::time(nullptr) + offsetSeconds) + "}"); });
    }

    cloudtest::TempHome home;
    FakeCloud cloud;
    lang::Ptr<cloudtest::UserIdentity> user;
    lang::Ptr<EventQueue> queue;
};

TEST_F(AnalyticsDispatcherTest, CycleSendsOneGzipProtobufLogAndEmptiesTheFile)
{
    serveTime(0);
    cloud.script("POST", COLLECTOR_PATH, {answer(200)});
    lang::Ptr<EventDispatcher> dispatcher = new EventDispatcher(user.get(), queue.get(), 60000, 5000000);
    queue->push(makeEvent("a"));
    queue->push(makeEvent("b"));
    dispatcher->processPendingEvents(0.8f, 0);

    const auto requests = cloud.received("POST", COLLECTOR_PATH);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("Content-Type"), "application/protobuf");
    EXPECT_EQ(requests[0].header("Content-Encoding"), "gzip");
    EXPECT_EQ(requests[0].header("X-Access-Token"), deviceToken());
    const fakecloud::CollectedLog log = fakecloud::decodeEventLog(requests[0]);
    EXPECT_EQ(log.accessToken, deviceToken());
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[0].name, "a");
    EXPECT_EQ(log.events[1].name, "b");
    EXPECT_EQ(log.events[0].timestamp, formatTimestamp(EVENT_TIME));
    EXPECT_EQ(log.events[1].parameters, (std::vector<std::pair<std::string, std::string>>{{"k", "b"}}));
    EXPECT_TRUE(queue->isEmpty());
    ASSERT_TRUE(fs::exists(storedFile()));
    EXPECT_EQ(fs::file_size(storedFile()), 0u);
}

TEST_F(AnalyticsDispatcherTest, Answer400DropsTheLogAndOthersKeepItForTheNextCycle)
{
    serveTime(0);
    // Two stored logs: the first refused for good, the second kept.
    StoredLogs logs;
    for (const char* token : {"old-token", "other-token"})
    {
        EventLog* log = logs.add_logs();
        log->set_access_token(token);
        makeEventMessage(*log->add_events(), makeEvent(token), 0);
    }
    storeLogs(logs, 5000000);
    cloud.script("POST", COLLECTOR_PATH, {answer(400), answer(500), answer(200)});
    lang::Ptr<EventDispatcher> dispatcher = new EventDispatcher(user.get(), queue.get(), 60000, 5000000);
    queue->push(makeEvent("queued"));

    dispatcher->processPendingEvents(0.8f, 0);
    ASSERT_EQ(cloud.count("POST", COLLECTOR_PATH), 2u);
    const StoredLogs kept = storedLogs();
    ASSERT_EQ(kept.logs_size(), 1);
    EXPECT_EQ(kept.logs(0).access_token(), "other-token");
    EXPECT_EQ(queue->size(), 1u); // stored logs go out first

    dispatcher->processPendingEvents(0.8f, 0);
    const auto sent = collected();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].accessToken, "other-token");
    EXPECT_EQ(storedLogs().logs_size(), 0);

    dispatcher->processPendingEvents(0.8f, 0);
    ASSERT_EQ(collected().size(), 4u);
    EXPECT_EQ(collected()[3].events.at(0).name, "queued");
}

TEST_F(AnalyticsDispatcherTest, AFullQueueJoinsTheStoredLogs)
{
    serveTime(0);
    cloud.script("POST", COLLECTOR_PATH, {answer(503)});
    lang::Ptr<EventDispatcher> dispatcher = new EventDispatcher(user.get(), queue.get(), 60000, 5000000);
    queue->push(makeEvent("first"));
    dispatcher->processPendingEvents(0.8f, 0); // fails: stored
    for (int i = 0; i < 800; ++i)
        queue->push(makeEvent("e"));
    dispatcher->processPendingEvents(0.8f, 0);
    EXPECT_EQ(queue->size(), 800u); // not more than 80 % full
    queue->push(makeEvent("e"));
    dispatcher->processPendingEvents(0.8f, 0);
    EXPECT_TRUE(queue->isEmpty());
    const StoredLogs kept = storedLogs();
    ASSERT_EQ(kept.logs_size(), 1); // same token: one log
    EXPECT_EQ(kept.logs(0).events_size(), 802);
}

TEST_F(AnalyticsDispatcherTest, WithoutAnAccessTokenEventsStayInTheFile)
{
    FakeCloud noIdentity; // device access is refused
    lang::Ptr<cloudtest::UserIdentity> stranger =
        new cloudtest::UserIdentity(cloudtest::newDeviceIdentity(noIdentity.baseUrl("api")));
    lang::Ptr<EventDispatcher> dispatcher = new EventDispatcher(stranger.get(), queue.get(), 60000, 5000000);
    queue->push(makeEvent("a"));
    dispatcher->processPendingEvents(0.8f, 0);
    queue->push(makeEvent("b"));
    dispatcher->persistPendingEvents();
    EXPECT_EQ(noIdentity.count("POST", COLLECTOR_PATH), 0u);
    const StoredLogs kept = storedLogs();
    ASSERT_EQ(kept.logs_size(), 1);
    EXPECT_EQ(kept.logs(0).access_token(), "");
    EXPECT_EQ(kept.logs(0).events_size(), 2);
}

TEST_F(AnalyticsDispatcherTest, ServerClockCorrectsEventTimesOnlyBeyondAnHour)
{
    const std::pair<int64_t, int64_t> cases[] = {{3500, 0}, {7200, 7200}, {-7200, -7200}};
    cloud.script("POST", COLLECTOR_PATH, {answer(200)});
    for (const auto& [serverAhead, shift] : cases)
    {
        serveTime(serverAhead);
        cloud.clearLog();
        lang::Ptr<EventDispatcher> dispatcher = new EventDispatcher(user.get(), queue.get(), 60000, 5000000);
        queue->push(makeEvent("t"));
        dispatcher->processPendingEvents(0.8f, 0);
        const auto sent = collected();
        ASSERT_EQ(sent.size(), 1u);
        // Within a few seconds of the expected shift.
        const std::string got = sent[0].events.at(0).timestamp;
        bool matched = false;
        for (int64_t slack = -5; slack <= 5 && !matched; ++slack)
            matched = got == formatTimestamp(EVENT_TIME + (shift + (shift ? slack : 0)) * 1000);
        EXPECT_TRUE(matched) << serverAhead << " gave " << got;
    }
}

TEST_F(AnalyticsDispatcherTest, SizeCapTrimsTheOldestStoredLogs)
{
    serveTime(0);
    cloud.script("POST", COLLECTOR_PATH, {answer(500)});
    StoredLogs logs;
    for (int l = 0; l < 4; ++l)
    {
        EventLog* log = logs.add_logs();
        log->set_access_token("token-" + std::to_string(l));
        for (int e = 0; e < 50; ++e)
        {
            lang::analytics::Event event = makeEvent("log" + std::to_string(l));
            event.parameters["noise"] = std::to_string(std::hash<int>()(l * 1000 + e) * 2654435761u);
            makeEventMessage(*log->add_events(), event, 0);
        }
    }
    const uint32_t cap = static_cast<uint32_t>(serializeCompressed(logs).size() * 0.7);
    storeLogs(logs, 50000000);
    lang::Ptr<EventDispatcher> dispatcher = new EventDispatcher(user.get(), queue.get(), 60000, cap);
    dispatcher->processPendingEvents(0.8f, 0);
    const StoredLogs kept = storedLogs();
    ASSERT_GT(kept.logs_size(), 0);
    EXPECT_LT(kept.logs_size(), 4);
    EXPECT_EQ(kept.logs(kept.logs_size() - 1).access_token(), "token-3");
    EXPECT_EQ(kept.logs(kept.logs_size() - 1).events_size(), 50);
    EXPECT_LE(serializeCompressed(kept).size(), cap);
}

TEST_F(AnalyticsDispatcherTest, WorkerWakesOnPushesAndStoresOnStop)
{
    serveTime(0);
    cloud.script("POST", COLLECTOR_PATH, {answer(200)});
    lang::Ptr<EventDispatcher> dispatcher = new EventDispatcher(user.get(), queue.get(), 600000, 5000000);
    dispatcher->start();
    for (int i = 0; i < 30; ++i) // the 30th push wakes the worker
        queue->push(makeEvent("e" + std::to_string(i)));
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return cloud.count("POST", COLLECTOR_PATH) == 1; }));
    EXPECT_EQ(collected()[0].events.size(), 30u);

    dispatcher->stop(); // wakes the worker, which only stores
    queue->push(makeEvent("after-stop"));
    dispatcher->stop();
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return queue->isEmpty(); }));
    dispatcher = nullptr; // joins
    EXPECT_EQ(cloud.count("POST", COLLECTOR_PATH), 1u);
    const StoredLogs kept = storedLogs();
    ASSERT_EQ(kept.logs_size(), 1);
    EXPECT_EQ(kept.logs(0).events(0).name(), "after-stop");
}

std::atomic<double> g_playerSeconds{0.0};
double playerClock()
{
    return g_playerSeconds;
}

// On the application's clock (the headless player's) the first minute's
// ten-second interval is of that clock: nothing is sent before it has
// passed there, and the log goes once it has, however little wall time
// went by.
TEST_F(AnalyticsDispatcherTest, OnTheApplicationsClockTheIntervalIsOfThatClock)
{
    serveTime(0);
    cloud.script("POST", COLLECTOR_PATH, {answer(200)});
    g_playerSeconds = 100.0;
    lang::setTimerClock(&playerClock);
    struct Restore
    {
        ~Restore() { lang::setTimerClock(nullptr); }
    } restore;
    lang::Ptr<EventDispatcher> dispatcher = new EventDispatcher(user.get(), queue.get(), 600000, 5000000);
    dispatcher->start();
    queue->push(makeEvent("first"));
    // The worker's wait starts at an advance after it asked for it, so
    // however late it asks, nothing goes in the first ten seconds. The clock
    // moves once it has asked: a worker slow to start would otherwise see
    // the fast minute end first.
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return dispatcher->waitsForTheClock(); }));
    while (g_playerSeconds < 109.85)
    {
        g_playerSeconds = g_playerSeconds + 0.1;
        tmv::Cloud::update(0.1f);
        ASSERT_EQ(cloud.count("POST", COLLECTOR_PATH), 0u) << "sent at " << g_playerSeconds << " s";
    }
    // Seconds of the clock for each pump, up to the end of the first minute.
    ASSERT_TRUE(cloudtest::pumpUntil(
        [&]
        {
            if (g_playerSeconds < 159.0)
                g_playerSeconds = g_playerSeconds + 1.0;
            return cloud.count("POST", COLLECTOR_PATH) == 1;
        }));
    EXPECT_EQ(collected()[0].events[0].name, "first");
}

class AnalyticsSessionTest : public AnalyticsDispatcherTest
{
protected:
    void SetUp() override
    {
        AnalyticsDispatcherTest::SetUp();
        saved = pf::detail::deviceSources();
        // The address every device reports when it hides its own.
        pf::detail::deviceSources() = {[] { return std::string("02:00:00:00:00:00"); },
                                       [] { return std::string("VENDOR-ID"); },
                                       [] { return std::string("unavailable"); }};
    }
    void TearDown() override { pf::detail::deviceSources() = saved; }

    std::vector<std::string> storedNames()
    {
        std::vector<std::string> names;
        const StoredLogs logs = storedLogs();
        for (const auto& log : logs.logs())
            for (const auto& event : log.events())
                names.push_back(event.name());
        return names;
    }

    pf::detail::DeviceSources saved;
};

TEST_F(AnalyticsSessionTest, EventsAreRecordedOnlyInsideASession)
{
    {
        SessionManager session(user.get());
        log("before", {});
        session.endSession(); // without a start: nothing
        session.startSession();
        session.startSession(); // once
        log("inside", {{"a", "1"}});
        session.endSession();
        session.endSession();
        log("between", {});
        session.startSession();
        log("again", {});
    } // ends, stores and joins
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"PlatformIDs", "inside", "PlatformIDs", "again"}));
    const StoredLogs logs = storedLogs();
    const Event& platform = logs.logs(0).events(0);
    ASSERT_EQ(platform.parameters_size(), 1);
    EXPECT_EQ(platform.parameters(0).key(), "IOS_IDFV");
    EXPECT_EQ(platform.parameters(0).value(), "VENDOR-ID");
}

TEST_F(AnalyticsSessionTest, NoPlatformIdentifiersNoPlatformEvent)
{
    pf::detail::deviceSources() = {[] { return std::string("02:00:00:00:00:00"); },
                                   [] { return std::string("unavailable"); },
                                   [] { return std::string("unavailable"); }};
    {
        SessionManager session(user.get());
        session.startSession();
        log("only", {});
    }
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"only"}));
}

TEST_F(AnalyticsSessionTest, BaseEventParametersFillInWithoutOverriding)
{
    lang::Ptr<EventQueue> own = new EventQueue(30);
    AnalyticsLogListener listener(own.get());
    lang::analytics::Event base;
    base.parameters = {{"a", "1"}};
    listener.setBaseEvent(base);
    lang::analytics::Event event = makeEvent("x");
    event.parameters = {{"a", "2"}, {"b", "3"}};
    listener.onEvent(event);
    listener.onEvent(makeEvent("y"));
    EXPECT_EQ(own->pop().parameters, (std::map<std::string, std::string>{{"a", "2"}, {"b", "3"}}));
    EXPECT_EQ(own->pop().parameters, (std::map<std::string, std::string>{{"a", "1"}, {"k", "y"}}));
}

TEST(AnalyticsSessionConstantsTest, SessionValues)
{
    EXPECT_EQ(SessionManager::NOTIFY_STEP, 30u);
    EXPECT_EQ(SessionManager::INTERVAL_MS, 60000);
    EXPECT_EQ(SessionManager::MAX_STORED_BYTES, 5000000u);
}

} // namespace
