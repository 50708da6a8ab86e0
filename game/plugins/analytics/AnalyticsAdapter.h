#pragma once

// The native half of the game's second analytics service. The outside
// service cannot be reached from here, so events go to the cloud client's
// analytics log (lang::analytics), under the service's name prefix so they
// stay apart from the cloud analytics' own events; only while a cloud
// analytics session runs are they recorded and sent. Parameters arrive
// packed: "values///keys", each list joined with "|||". The application key
// is kept in memory only and never written to a log. Main thread only.

#include <chrono>
#include <map>
#include <optional>
#include <string>

namespace game_plugins
{

using AnalyticsParameters = std::map<std::string, std::string>;

// Pairs the i-th value with the i-th key; a text without "///" gives no
// parameters, and extra values or keys are dropped.
AnalyticsParameters UnpackAnalyticsParameters(const std::string& packed);

class AnalyticsAdapter
{
public:
    static constexpr const char* kEventPrefix = "flurry.";
    // Added to the parameters of an ended timed event.
    static constexpr const char* kDurationKey = "duration_ms";

    static AnalyticsAdapter& Shared();

    // Starts the session with the key; an empty key starts nothing.
    void Init(const std::string& apiKey);
    bool SessionStarted() const { return m_SessionStarted; }

    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters);
    // A timed event is logged when it starts and again, with its duration,
    // when it ends; ending one that never started logs nothing.
    void LogTimedEvent(const std::string& name, const AnalyticsParameters& parameters);
    void EndTimedEvent(const std::string& name, const AnalyticsParameters& parameters);

    // Only "M" and "F" are taken; anything else leaves the gender unchanged.
    void SetGender(const std::string& gender);
    void SetAge(int age) { m_Age = age; }
    const std::string& Gender() const { return m_Gender; }
    std::optional<int> Age() const { return m_Age; }

    // Back to a fresh adapter (tests).
    void Reset();

private:
    using Clock = std::chrono::steady_clock;

    std::string m_ApiKey;
    bool m_SessionStarted = false;
    std::map<std::string, Clock::time_point> m_TimedEvents;
    std::string m_Gender;
    std::optional<int> m_Age;
};

} // namespace game_plugins
