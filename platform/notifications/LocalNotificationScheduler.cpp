#include "platform/notifications/LocalNotificationScheduler.h"

#include "platform/foundation/DataHome.h"
#include "platform/notifications/internal/PropertyListJson.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform
{
namespace
{
std::unique_ptr<LocalNotificationScheduler> s_Shared;

// Far beyond any schedule a game keeps; a larger file is not a schedule.
constexpr std::size_t kFileLimit = 16u << 20;

nlohmann::json ToJson(const LocalNotification& n)
{
    nlohmann::json json = {{"fireDate", n.fireDate},
                           {"hasAction", n.hasAction},
                           {"badgeNumber", n.badgeNumber},
                           {"soundName", n.soundName},
                           {"userInfo", PropertyListToJson(n.userInfo)}};
    if (n.alertBody)
        json["alertBody"] = *n.alertBody;
    return json;
}

LocalNotification FromJson(const nlohmann::json& json)
{
    LocalNotification n;
    n.fireDate = json.value("fireDate", 0.0);
    if (json.contains("alertBody") && json["alertBody"].is_string())
        n.alertBody = json["alertBody"].get<std::string>();
    n.hasAction = json.value("hasAction", true);
    n.badgeNumber = json.value("badgeNumber", 0);
    n.soundName = json.value("soundName", std::string());
    if (json.contains("userInfo"))
        n.userInfo = PropertyListFromJson(json["userInfo"]);
    return n;
}

// Reads the notifications of `text` into `scheduled`; the number of those
// that could not be read (the whole file counts one when it is not a list).
std::size_t Parse(const std::string& text, std::vector<LocalNotification>& scheduled, std::string& why)
{
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_array())
    {
        why = json.is_discarded() ? "not JSON" : "not a list";
        return 1;
    }
    std::size_t damaged = 0;
    for (const auto& entry : json)
    {
        try
        {
            if (!entry.is_object())
                throw std::invalid_argument("not an object");
            scheduled.push_back(FromJson(entry));
        }
        catch (const std::exception&)
        {
            why = "an entry is not a notification";
            ++damaged;
        }
    }
    return damaged;
}

bool SameNotification(const LocalNotification& a, const LocalNotification& b)
{
    return a.fireDate == b.fireDate && a.alertBody == b.alertBody && a.badgeNumber == b.badgeNumber;
}
} // namespace

LocalNotificationScheduler::LocalNotificationScheduler(std::filesystem::path file) : m_File(std::move(file))
{
    std::string text;
    std::string why;
    const KeptFileRead read = ReadKeptFile(m_File, kFileLimit, text, why);
    if (read == KeptFileRead::kMissing)
        return;
    if (read == KeptFileRead::kRead && text.find_first_not_of(" \t\r\n") == std::string::npos)
        return; // an empty file holds nothing to keep
    std::size_t damaged = 0;
    if (read == KeptFileRead::kRead)
        damaged = Parse(text, m_Scheduled, why);
    if (read == KeptFileRead::kRefused || damaged > 0)
        KeepDamagedFileAside(why, damaged);
}

// The schedule the file held is the user's: rewriting it from what could be
// read would lose the rest for good, so it is moved aside whole and told once.
void LocalNotificationScheduler::KeepDamagedFileAside(const std::string& why, std::size_t damaged)
{
    const std::string what = damaged > 0 && !m_Scheduled.empty()
                                 ? std::to_string(damaged) + (damaged == 1 ? " entry" : " entries") +
                                       " could not be read (" + why + "); the other " +
                                       std::to_string(m_Scheduled.size()) + " stay scheduled"
                                 : "it could not be read (" + why + "); nothing of it is scheduled";
    const std::optional<std::filesystem::path> aside = KeepUnreadableFileAside(m_File);
    m_Damaged = !aside.has_value();
    if (aside)
        std::fprintf(stderr, "The scheduled notifications in %s are damaged: %s. The file is kept as %s\n",
                     m_File.string().c_str(), what.c_str(), aside->string().c_str());
    else
        std::fprintf(stderr,
                     "The scheduled notifications in %s are damaged: %s. The file cannot be moved aside (%s) and "
                     "is not written over\n",
                     m_File.string().c_str(), what.c_str(), std::strerror(errno));
}

LocalNotificationScheduler& LocalNotificationScheduler::Shared()
{
    if (s_Shared == nullptr)
        s_Shared = std::make_unique<LocalNotificationScheduler>(PreferencesFolder() / "LocalNotifications.json");
    return *s_Shared;
}

void LocalNotificationScheduler::ResetShared()
{
    s_Shared.reset();
}

void LocalNotificationScheduler::Schedule(const LocalNotification& notification)
{
    m_Scheduled.push_back(notification);
    Save();
}

void LocalNotificationScheduler::Cancel(const LocalNotification& notification)
{
    m_Scheduled.erase(std::remove_if(m_Scheduled.begin(), m_Scheduled.end(),
                                     [&](const LocalNotification& n) { return SameNotification(n, notification); }),
                      m_Scheduled.end());
    Save();
}

void LocalNotificationScheduler::CancelAll()
{
    m_Scheduled.clear();
    Save();
}

std::vector<LocalNotification> LocalNotificationScheduler::TakeDue(double now)
{
    std::vector<LocalNotification> due;
    auto firstLater = std::stable_partition(m_Scheduled.begin(), m_Scheduled.end(),
                                            [now](const LocalNotification& n) { return n.fireDate <= now; });
    if (firstLater == m_Scheduled.begin())
        return due;
    due.assign(m_Scheduled.begin(), firstLater);
    m_Scheduled.erase(m_Scheduled.begin(), firstLater);
    std::stable_sort(due.begin(), due.end(),
                     [](const LocalNotification& a, const LocalNotification& b) { return a.fireDate < b.fireDate; });
    Save();
    return due;
}

void LocalNotificationScheduler::Save() const
{
    if (m_Damaged || !EnsureFolder(m_File.parent_path()))
        return;
    nlohmann::json json = nlohmann::json::array();
    for (const auto& n : m_Scheduled)
        json.push_back(ToJson(n));
    const std::string text = json.dump();
    WritePrivateFile(m_File, text.data(), text.size());
}

} // namespace platform
