/*
 * Keeps the observers of the social notifications and calls them, formats errors as text and
 * queues calls for a later update. One lock guards the observer list and is released before
 * observers run, so they may add or remove observers or post again.
 */
#include "cloud/socialnetwork/BaseSocialService.h"

#include "cloud/framework/lang/Event.h"

#include <mutex>

namespace social
{

const char* const SocialServiceLoggedInNotification = "com.norvash.halvery:SocialServiceLoggedInNotification";
const char* const SocialServiceDidLogoutNotification = "com.norvash.halvery:SocialServiceDidLogoutNotification";

namespace
{
std::mutex centerLock;
}

std::string SocialError::description() const
{
    std::string text = "Error Domain=" + domain + " Code=" + std::to_string(code);
    // The map yields its keys in sorted order, so equal errors give equal text, such as "Error
    // Domain=D Code=2 description=x".
    for (const auto& [key, value] : userInfo)
        text += " " + key + "=" + value;
    return text;
}

SocialError makeError(const std::string& domain, int32_t code)
{
    SocialError error;
    error.domain = domain;
    error.code = code;
    return error;
}

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

int NotificationCenter::addObserver(const std::string& name, Observer observer)
{
    std::lock_guard<std::mutex> lock(centerLock);
    m_entries.push_back({m_next, name, std::move(observer)});
    // Read and raised under the lock, so two threads cannot get the same id.
    return m_next++;
}

void NotificationCenter::removeObserver(int id)
{
    std::lock_guard<std::mutex> lock(centerLock);
    std::erase_if(m_entries, [id](const Entry& e) { return e.id == id; });
}

void NotificationCenter::post(const std::string& name, BaseSocialService* object)
{
    // Works on copies, so an observer removed during this round may still be called once more.
    std::vector<Observer> observers;
    {
        std::lock_guard<std::mutex> lock(centerLock);
        for (const Entry& entry : m_entries)
            if (entry.name == name)
                observers.push_back(entry.observer);
    }
    for (const Observer& observer : observers)
        observer(name, object);
}

void dispatchMain(std::function<void()> call)
{
    lang::event::post(lang::event::EXECUTE, std::move(call));
}

} // namespace social
