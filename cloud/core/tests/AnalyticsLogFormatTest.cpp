#include "CloudTestSupport.h"

#include "cloud/core/analytics/AnalyticsEventDispatcher.h"
#include "cloud/core/analytics/AnalyticsLogFormat.h"
#include "tests/fake_cloud/AnalyticsCollector.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>

namespace
{

namespace fs = std::filesystem;
using namespace tmv::analytics;

fs::path storedFile()
{
    return fs::path(io::getAppDataPath()) / STORED_FILE_NAME;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// `logs` logs of `events` events each, with values that do not compress.
StoredLogs makeLogs(int logs, int events, std::size_t valueSize = 8)
{
    std::mt19937 random(7);
    StoredLogs stored;
    for (int l = 0; l < logs; ++l)
    {
        EventLog* log = stored.add_logs();
        log->set_access_token("token-" + std::to_string(l));
        for (int e = 0; e < events; ++e)
        {
            Event* event = log->add_events();
            event->set_name("event-" + std::to_string(l) + "-" + std::to_string(e));
            event->set_timestamp("2014-03-05T14:07:09.045+0000");
            Parameter* parameter = event->add_parameters();
            parameter->set_key("noise");
            std::string value(valueSize, ' ');
            for (char& c : value)
                c = static_cast<char>('a' + random() % 26);
            parameter->set_value(value);
        }
    }
    return stored;
}

std::vector<std::string> eventNames(const StoredLogs& logs)
{
    std::vector<std::string> names;
    for (const auto& log : logs.logs())
        for (const auto& event : log.events())
            names.push_back(event.name());
    return names;
}

class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone)
    {
        const char* old = getenv("TZ");
        if (old)
            m_old = old;
        m_had = old != nullptr;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string m_old;
    bool m_had = false;
};

TEST(AnalyticsLogFormatTest, TimestampTable)
{
    ScopedTimeZone zone("EET-2"); // two hours east of UTC, no daylight saving
    const std::pair<int64_t, const char*> cases[] = {
        {1394028429045LL, "2014-03-05T16:07:09.045+0200"},
        {1394028429005LL, "2014-03-05T16:07:09.005+0200"},
        {1394028429999LL, "2014-03-05T16:07:09.999+0200"},
        {0, "1970-01-01T02:00:00.000+0200"},
    };
    for (const auto& [millis, text] : cases)
        EXPECT_EQ(formatTimestamp(millis), text) << millis;
}

TEST(AnalyticsLogFormatTest, EventFieldsAndParametersInOrder)
{
    lang::analytics::Event event;
    event.time = 1394028429045LL;
    event.name = "x";
    event.parameters = {{"b", "2"}, {"a", "1"}};
    Event message;
    makeEventMessage(message, event, 0);
    const std::string time = formatTimestamp(event.time);
    const std::string expected = std::string("\x0A\x01x\x12") + static_cast<char>(time.size()) + time +
                                 "\x1A\x06\x0A\x01"
                                 "a\x12\x01"
                                 "1"
                                 "\x1A\x06\x0A\x01"
                                 "b\x12\x01"
                                 "2";
    EXPECT_EQ(message.SerializeAsString(), expected);

    Event shifted;
    makeEventMessage(shifted, event, 7200);
    EXPECT_EQ(shifted.timestamp(), formatTimestamp(event.time + 7200 * 1000));
}

TEST(AnalyticsLogFormatTest, CompressedEncodingIsOneGzipMemberOfTheMessage)
{
    const StoredLogs logs = makeLogs(1, 3);
    const std::string bytes = EventDispatcher::serializeCompressed(logs.logs(0));
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x1F);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x8B);
    EXPECT_EQ(fakecloud::gunzip(bytes), logs.logs(0).SerializeAsString());
    const fakecloud::CollectedLog collected = fakecloud::decodeEventLog(bytes);
    EXPECT_EQ(collected.accessToken, "token-0");
    ASSERT_EQ(collected.events.size(), 3u);
    EXPECT_EQ(collected.events[2].name, "event-0-2");
}

TEST(AnalyticsLogFormatTest, TrimDropsWholeOldLogsThenOldestEventsOfTheFirstOnly)
{
    struct Case
    {
        float ratio;
        std::vector<std::string> kept;
    };
    // Three logs of three equal-sized events: each log is a third.
    const Case cases[] = {
        {1.0f,
         {"event-0-0", "event-0-1", "event-0-2", "event-1-0", "event-1-1", "event-1-2", "event-2-0", "event-2-1",
          "event-2-2"}},
        {0.6f, {"event-1-0", "event-1-1", "event-1-2", "event-2-0", "event-2-1", "event-2-2"}},
        {0.5f, {"event-1-1", "event-1-2", "event-2-0", "event-2-1", "event-2-2"}},
        {0.1f, {"event-2-2"}},
        {0.0f, {}},
    };
    for (const Case& c : cases)
    {
        StoredLogs logs = makeLogs(3, 3);
        trimLogs(logs, c.ratio);
        EXPECT_EQ(eventNames(logs), c.kept) << c.ratio;
    }
}

class AnalyticsStoreTest : public ::testing::Test
{
protected:
    void TearDown() override { resetStoreKey(); }

    cloudtest::TempHome home;
};

TEST_F(AnalyticsStoreTest, StoredFileIsEncryptedAndLoadsBack)
{
    StoredLogs logs = makeLogs(2, 4);
    storeLogs(logs, 5000000);
    const std::string stored = readFile(storedFile());
    ASSERT_GT(stored.size(), 4u);
    EXPECT_EQ(stored.substr(0, 4), "TMVA");
    EXPECT_EQ(stored.find("event-0-0"), std::string::npos);
    EXPECT_FALSE(fs::exists(storedFile().string() + ".tmp"));

    StoredLogs loaded;
    loadStoredLogs(loaded);
    EXPECT_EQ(loaded.SerializeAsString(), logs.SerializeAsString());

    // Plain content, recognised by the gzip magic, is read as it is.
    writeFile(storedFile(), serializeCompressed(logs));
    StoredLogs plain;
    loadStoredLogs(plain);
    EXPECT_EQ(plain.SerializeAsString(), logs.SerializeAsString());
}

TEST_F(AnalyticsStoreTest, KeyIsASetting)
{
    StoredLogs logs = makeLogs(1, 1);
    std::vector<uint8_t> key(32, 0x42);
    setStoreKey(key);
    storeLogs(logs, 5000000);
    StoredLogs sameKey;
    loadStoredLogs(sameKey);
    EXPECT_EQ(sameKey.logs_size(), 1);

    resetStoreKey();
    cloudtest::LogCapture log;
    StoredLogs otherKey;
    loadStoredLogs(otherKey);
    EXPECT_EQ(otherKey.logs_size(), 0);
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_THROW(setStoreKey(std::vector<uint8_t>(16, 1)), lang::Exception);
}

TEST_F(AnalyticsStoreTest, MissingAndEmptyFilesGiveNoLogs)
{
    {
        // A first start: nothing stored, nothing to say.
        cloudtest::LogCapture log;
        StoredLogs logs;
        loadStoredLogs(logs);
        EXPECT_EQ(logs.logs_size(), 0);
        EXPECT_TRUE(log.entries().empty()) << log.entries()[0].message;
    }
    {
        // Something there that cannot be read is named.
        fs::create_directories(storedFile());
        cloudtest::LogCapture log;
        StoredLogs logs;
        loadStoredLogs(logs);
        EXPECT_EQ(logs.logs_size(), 0);
        const auto entries = log.entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].level, lang::log::WARNING);
        EXPECT_EQ(entries[0].message.rfind("Could not read persisted events: ", 0), 0u) << entries[0].message;
        fs::remove(storedFile());
    }
    clearStoredFile();
    EXPECT_TRUE(fs::exists(storedFile()));
    EXPECT_EQ(fs::file_size(storedFile()), 0u);
    cloudtest::LogCapture log;
    StoredLogs logs;
    loadStoredLogs(logs);
    EXPECT_EQ(logs.logs_size(), 0);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(AnalyticsStoreTest, DamagedFileIsDroppedWithOneErrorLine)
{
    StoredLogs logs = makeLogs(3, 20);
    storeLogs(logs, 5000000);
    const std::string good = readFile(storedFile());
    const std::string plain = serializeCompressed(logs);
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x10;
    std::string flippedPlain = plain;
    flippedPlain[plain.size() / 2] ^= 0x10;
    const std::pair<const char*, std::string> cases[] = {
        {"truncated", good.substr(0, good.size() - 20)},
        {"flipped byte", flipped},
        {"magic only", "TMVA"},
        {"garbage", "not an analytics file at all"},
        {"truncated plain", plain.substr(0, plain.size() / 2)},
        {"flipped plain", flippedPlain},
    };
    for (const auto& [name, bytes] : cases)
    {
        writeFile(storedFile(), bytes);
        cloudtest::LogCapture log;
        StoredLogs loaded;
        loadStoredLogs(loaded);
        EXPECT_EQ(loaded.logs_size(), 0) << name;
        const auto entries = log.entries();
        ASSERT_EQ(entries.size(), 1u) << name << "\n" << log.all();
        EXPECT_EQ(entries[0].level, lang::log::ERROR) << name;
    }
}

TEST_F(AnalyticsStoreTest, SizeCapTrimsOnlyAboveTheCap)
{
    const StoredLogs logs = makeLogs(5, 10, 200);
    const uint32_t size = static_cast<uint32_t>(serializeCompressed(logs).size());

    StoredLogs atCap = logs;
    storeLogs(atCap, size);
    EXPECT_EQ(atCap.SerializeAsString(), logs.SerializeAsString());

    StoredLogs overCap = logs;
    storeLogs(overCap, size - 1);
    const std::vector<std::string> before = eventNames(logs);
    const std::vector<std::string> after = eventNames(overCap);
    ASSERT_LT(after.size(), before.size());
    // The newest events survive, in order.
    EXPECT_TRUE(std::equal(after.rbegin(), after.rend(), before.rbegin()));
    EXPECT_EQ(overCap.logs(overCap.logs_size() - 1).events_size(), 10);
    EXPECT_LE(serializeCompressed(overCap).size(), size * 0.85);
    StoredLogs loaded;
    loadStoredLogs(loaded);
    EXPECT_EQ(loaded.SerializeAsString(), overCap.SerializeAsString());
}

TEST_F(AnalyticsStoreTest, UnknownFieldsSurviveLoadAndStore)
{
    const StoredLogs logs = makeLogs(1, 1);
    // Field 5, length-delimited, unknown to this schema.
    const std::string raw = logs.SerializeAsString() + std::string("\x2A\x03"
                                                                   "abc");
    StoredLogs withUnknown;
    ASSERT_TRUE(withUnknown.ParseFromString(raw));
    storeLogs(withUnknown, 5000000);
    StoredLogs loaded;
    loadStoredLogs(loaded);
    storeLogs(loaded, 5000000);
    StoredLogs again;
    loadStoredLogs(again);
    EXPECT_EQ(again.SerializeAsString(), raw);
}

TEST_F(AnalyticsStoreTest, KillWhileWritingLeavesTheOldOrTheNewLog)
{
    const StoredLogs first = makeLogs(4, 200, 50);
    const StoredLogs second = makeLogs(3, 250, 60);
    std::mt19937 random(11);
    for (int round = 0; round < 8; ++round)
    {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            close(ready[0]);
            for (int i = 0;; ++i)
            {
                StoredLogs logs = (i % 2) ? second : first;
                storeLogs(logs, 5000000);
                const char done = 1;
                if (write(ready[1], &done, 1) != 1)
                    _exit(1);
            }
        }
        close(ready[1]);
        const int writes = 1 + static_cast<int>(random() % 4);
        char byte;
        for (int i = 0; i < writes; ++i)
            ASSERT_EQ(read(ready[0], &byte, 1), 1);
        kill(child, SIGKILL); // somewhere inside the next write
        int status = 0;
        waitpid(child, &status, 0);
        close(ready[0]);

        cloudtest::LogCapture log;
        StoredLogs loaded;
        loadStoredLogs(loaded);
        const std::string text = loaded.SerializeAsString();
        EXPECT_TRUE(text == first.SerializeAsString() || text == second.SerializeAsString()) << "round " << round;
        EXPECT_TRUE(log.entries().empty()) << log.all();
    }
}

} // namespace
