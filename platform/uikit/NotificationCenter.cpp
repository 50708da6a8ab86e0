#include "platform/uikit/NotificationCenter.h"

#include <algorithm>

namespace platform::uikit
{

NotificationCenter& NotificationCenter::Default()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::AddObserver(const void* observer, const std::string& name, Handler handler)
{
    m_Observers.push_back({observer, name, std::move(handler), m_NextId++});
}

void NotificationCenter::RemoveObserver(const void* observer)
{
    std::erase_if(m_Observers, [&](const Observer& entry) { return entry.observer == observer; });
}

void NotificationCenter::RemoveObserver(const void* observer, const std::string& name)
{
    std::erase_if(m_Observers, [&](const Observer& entry) { return entry.observer == observer && entry.name == name; });
}

void NotificationCenter::Post(const std::string& name, const void* sender, const void* userInfo)
{
    const Notification notification{name, sender, userInfo};
    // Handlers may add or remove observers: deliver to the registrations that
    // exist now and are still registered at their turn.
    std::vector<unsigned> ids;
    for (const Observer& entry : m_Observers)
    {
        if (entry.name == name)
            ids.push_back(entry.id);
    }
    for (unsigned id : ids)
    {
        auto found =
            std::find_if(m_Observers.begin(), m_Observers.end(), [&](const Observer& e) { return e.id == id; });
        if (found == m_Observers.end())
            continue;
        Handler handler = found->handler; // the registration may go away during the call
        handler(notification);
    }
}

} // namespace platform::uikit
