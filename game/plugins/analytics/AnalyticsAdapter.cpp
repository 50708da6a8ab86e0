/*
 * Forwards analytics events to the cloud log under a common name prefix and measures timed ones.
 * LogTimedEvent sends the event and keeps its start by name; EndTimedEvent takes that start out
 * and sends the name again with the duration added. Sending does not depend on the session state
 * Init sets.
 */
#include "game/plugins/analytics/AnalyticsAdapter.h"

#include "cloud/framework/lang/Analytics.h"
#include "engine/base/Log.h"

#include <vector>

namespace game_plugins
{
using namespace Orvex; // the log macros name the engine's log functions unqualified

namespace
{
std::vector<std::string> Split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    // A text without the separator comes back as one part, so the result is never empty.
    // Neighbouring separators give an empty part, which keeps later positions aligned. The
    // separator must not be empty, or the loop would not advance.
    for (;;)
    {
        const std::string::size_type cut = text.find(separator, start);
        if (cut == std::string::npos)
        {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, cut - start));
        start = cut + separator.size();
    }
}

void Send(const std::string& name, const AnalyticsParameters& parameters)
{
    lang::analytics::log(AnalyticsAdapter::kEventPrefix + name, parameters);
}
} // namespace

AnalyticsParameters UnpackAnalyticsParameters(const std::string& packed)
{
    AnalyticsParameters parameters;
    const std::vector<std::string> halves = Split(packed, "///");
    if (halves.size() < 2)
        return parameters;
    // Values come before keys: "1|||2///a|||b" gives a=1 and b=2.
    const std::vector<std::string> values = Split(halves[0], "|||");
    const std::vector<std::string> keys = Split(halves[1], "|||");
    // Entries without a partner are dropped, and a repeated key keeps its last value.
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i)
        parameters[keys[i]] = values[i];
    return parameters;
}

AnalyticsAdapter& AnalyticsAdapter::Shared()
{
    static AnalyticsAdapter adapter;
    return adapter;
}

void AnalyticsAdapter::Init(const std::string& apiKey)
{
    // The key is the application's secret: only its length is logged.
    LogStringFormat("FLURRY INIT WITH ID (%zu characters)", apiKey.size());
    if (apiKey.empty())
    {
        WarningString("Analytics: no application key, the session does not start");
        return;
    }
    m_ApiKey = apiKey;
    m_SessionStarted = true;
}

void AnalyticsAdapter::LogEvent(const std::string& name)
{
    LogStringFormat("LOGGING EVENT: %s", name.c_str());
    Send(name, {});
}

void AnalyticsAdapter::LogEvent(const std::string& name, const AnalyticsParameters& parameters)
{
    LogStringFormat("LOGGING EVENT: %s WITH %u PARAMETERS", name.c_str(), static_cast<unsigned>(parameters.size()));
    Send(name, parameters);
}

void AnalyticsAdapter::LogTimedEvent(const std::string& name, const AnalyticsParameters& parameters)
{
    // Starting a name again replaces its start, so the duration runs from the latest one.
    m_TimedEvents[name] = Clock::now();
    Send(name, parameters);
}

void AnalyticsAdapter::EndTimedEvent(const std::string& name, const AnalyticsParameters& parameters)
{
    const auto started = m_TimedEvents.find(name);
    if (started == m_TimedEvents.end())
        return;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started->second);
    // Erased after the start has been read, as this invalidates the iterator; a second end for the
    // name then sends nothing.
    m_TimedEvents.erase(started);
    AnalyticsParameters ended = parameters;
    // Whole milliseconds as text; it replaces a value the caller gave under this key.
    ended[kDurationKey] = std::to_string(elapsed.count());
    Send(name, ended);
}

void AnalyticsAdapter::SetGender(const std::string& gender)
{
    // Any other text leaves the earlier value in place.
    if (gender == "M" || gender == "F")
        m_Gender = gender;
}

void AnalyticsAdapter::Reset()
{
    *this = AnalyticsAdapter();
}

} // namespace game_plugins
