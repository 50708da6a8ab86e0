#pragma once

// Shared pieces of the cloud core tests: a temporary data home, the pump
// that drives the cloud update, a log capture, and a user identity standing
// in for the identity service's facade.

#include "cloud/core/CloudCoreModule.h"
#include "cloud/core/identity/IdentityLevel1.h"
#include "cloud/core/identity/IdentityLevel2.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/framework/io/AppData.h"
#include "cloud/framework/lang/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cloudtest
{

// A fresh data home with its own application-data folder (and so its own
// registry file), removed afterwards.
class TempHome
{
public:
    TempHome()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "cloud-core-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
        setenv("ORVEX_DATA_HOME", m_path.c_str(), 1);
        std::filesystem::create_directories(m_path + "/Documents");
        io::setAppDataPath(m_path + "/Documents");
        io::setCachePath(m_path + "/Caches/");
    }
    ~TempHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    std::string documents() const { return m_path + "/Documents"; }

private:
    std::string m_path;
};

// Pins the local time zone ("TZ") while it lives.
class PinnedTimeZone
{
public:
    explicit PinnedTimeZone(const char* zone)
    {
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        if (old)
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~PinnedTimeZone()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    PinnedTimeZone(const PinnedTimeZone&) = delete;
    PinnedTimeZone& operator=(const PinnedTimeZone&) = delete;

private:
    bool m_had = false;
    std::string m_old;
};

// Pumps the cloud update with `step` seconds per call until `done` holds.
// Results of worker threads arrive only inside these calls; the bound on
// wall-clock time only keeps a broken test from hanging.
inline bool pumpUntil(const std::function<bool()>& done, float step = 0.0f)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        tmv::Cloud::update(step);
        std::this_thread::yield();
    }
    return true;
}

class LogCapture : public lang::log::Listener
{
public:
    LogCapture() { lang::log::addListener(this); }
    ~LogCapture() override { lang::log::removeListener(this); }
    void onLog(const lang::log::Entry& entry) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_entries.push_back(entry);
    }
    std::vector<lang::log::Entry> entries()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_entries;
    }
    std::string all()
    {
        std::string text;
        for (const auto& e : entries())
            text += e.message + "\n";
        return text;
    }

private:
    std::mutex m_lock;
    std::vector<lang::log::Entry> m_entries;
};

const char CLIENT_ID[] = "client-1";
const char CLIENT_SECRET[] = "secret-1";

inline tmv::NorvashDeviceIdentity* newDeviceIdentity(const std::string& serverUrl,
                                                     const std::string& secret = CLIENT_SECRET)
{
    return new tmv::NorvashDeviceIdentity(serverUrl, CLIENT_ID, "1.0", secret, "", "", "", "");
}

// The facade's two abstract operations; owns its device identity.
class UserIdentity : public tmv::IdentityLevel2
{
public:
    explicit UserIdentity(tmv::Identity* device) : tmv::IdentityLevel2(device), m_device(device) {}

    std::string getRefreshTokenKey() override { return "NorvashIdentityRefreshToken"; }
    void onLoginRequired() override
    {
        ++loginRequired;
        throw tmv::CloudServiceNorvashLoginRequiredException(
            "Missing or invalid refresh token, automatic login not available");
    }

    int loginRequired = 0;

private:
    lang::Ptr<tmv::Identity> m_device;
};

} // namespace cloudtest
