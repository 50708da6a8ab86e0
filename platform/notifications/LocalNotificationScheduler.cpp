#include "platform/notifications/LocalNotificationScheduler.h"

#include "platform/foundation/DataHome.h"
#include "platform/notifications/internal/PropertyListJson.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>

namespace platform
{
namespace
{
std::unique_ptr<LocalNotificationScheduler> s_Shared;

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

bool SameNotification(const LocalNotification& a, const LocalNotification& b)
{
    return a.fireDate == b.fireDate && a.alertBody == b.alertBody && a.badgeNumber == b.badgeNumber;
}
} // namespace

LocalNotificationScheduler::LocalNotificationScheduler(std::filesystem::path file) : m_File(std::move(file))
{
    std::ifstream in(m_File);
    if (!in)
        return;
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_array())
        return;
    for (const auto& entry : json)
        if (entry.is_object())
            m_Scheduled.push_back(FromJson(entry));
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
    if (!EnsureFolder(m_File.parent_path()))
        return;
    nlohmann::json json = nlohmann::json::array();
    for (const auto& n : m_Scheduled)
        json.push_back(ToJson(n));
    const std::string text = json.dump();
    WritePrivateFile(m_File, text.data(), text.size());
}

} // namespace platform
