#pragma once

// Forwards the cloud SDK's own log entries at or below a level to the session
// service, under this device's test-device entry: "session/1/apps/<client>/
// test_devices/<short name>/logs". Switched on after a login by the
// configuration value "device.logLevel" ("DEBUG", "INFO", "WARN", "ERROR").
// Entries are batched: ten pending entries are sent at once, and a flush
// every 5 s of cloud-update time sends the rest. Each batch goes out on its
// own detached thread; a batch that fails is lost, and an answer of 400 or
// more switches the logger off until the next start names a level.

#include "cloud/framework/lang/Log.h"
#include "cloud/framework/lang/Mutex.h"
#include "cloud/framework/util/JSON.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace tmv
{

class IdentityLevel2;

class ServerLogger : public lang::log::Listener
{
public:
    static constexpr std::size_t BATCH_SIZE = 10;
    static constexpr float FLUSH_SECONDS = 5.0f;

    // Does nothing for an empty level text. Builds the process-wide logger
    // with the first identity given, then sets its level.
    static void start(IdentityLevel2* identity, const std::string& levelText);
    // The process-wide logger; null before the first start with a level.
    static ServerLogger* getInstance();
    // Deletes the process-wide logger when it works for this identity, which
    // is about to go; the next start builds a new one.
    static void stop(IdentityLevel2* identity);

    // The identity (not owned) must outlive the logger; without one the
    // logger never registers.
    explicit ServerLogger(IdentityLevel2* identity);
    ~ServerLogger() override;
    ServerLogger(const ServerLogger&) = delete;
    ServerLogger& operator=(const ServerLogger&) = delete;

    // Takes effect at once; registers and starts the periodic flush when the
    // level is 1 to 4 and the logger is not registered yet.
    void setLevel(const std::string& levelText);
    void onLog(const lang::log::Entry& entry) override;
    // Hands the pending entries to a worker; `repost` schedules the next
    // periodic flush while registered.
    void flush(bool repost);

    bool isRegistered() const { return m_shared->registered; }
    int getLevel() const { return m_level; }
    const std::string& getUrl() const { return m_shared->url; }

    // "DEBUG" 4, "INFO" 3, "WARN" 2, "ERROR" 1, anything else 0.
    static int parseLevel(const std::string& text);
    // 1 "ERROR", 2 "WARN", 3 "INFO", 4 "DEBUG", anything else "OFF".
    static std::string levelName(int level);
    // {"level", "message", "tag", "time"} of one entry.
    static util::JSON makeEntry(const lang::log::Entry& entry);

    // What a batch's worker thread uses; it may outlive the logger.
    struct Shared
    {
        std::string url;
        IdentityLevel2* identity = nullptr;
        lang::Mutex sendMutex;
        std::atomic<bool> registered{false};
        std::atomic<bool> alive{true};
    };

private:
    static void send(std::shared_ptr<Shared> shared, ServerLogger* logger, std::vector<util::JSON> entries);
    void scheduleFlush();

    std::shared_ptr<Shared> m_shared;
    std::vector<util::JSON> m_pending;
    lang::Mutex m_pendingMutex;
    std::atomic<int> m_level{0};
};

} // namespace tmv
