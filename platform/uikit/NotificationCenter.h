#pragma once

// Named notifications posted on the main thread to every observer of the
// name, in the order the observers registered.

#include <functional>
#include <string>
#include <vector>

namespace platform::uikit
{

struct Notification
{
    std::string name;
    const void* sender = nullptr;
    const void* userInfo = nullptr; // what the poster documents for the name
};

class NotificationCenter
{
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& Default();

    // The observer pointer identifies the registration for removal.
    void AddObserver(const void* observer, const std::string& name, Handler handler);
    void RemoveObserver(const void* observer);
    void RemoveObserver(const void* observer, const std::string& name);
    void Post(const std::string& name, const void* sender = nullptr, const void* userInfo = nullptr);
    std::size_t ObserverCount() const { return m_Observers.size(); }

private:
    struct Observer
    {
        const void* observer;
        std::string name;
        Handler handler;
        unsigned id;
    };
    std::vector<Observer> m_Observers;
    unsigned m_NextId = 0;
};

// Posted by the application after each life-cycle callback of its delegate.
inline constexpr const char* kDidFinishLaunchingNotification = "UIApplicationDidFinishLaunchingNotification";
inline constexpr const char* kDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
inline constexpr const char* kWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
inline constexpr const char* kDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
inline constexpr const char* kWillEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";
inline constexpr const char* kWillTerminateNotification = "UIApplicationWillTerminateNotification";
inline constexpr const char* kDidReceiveMemoryWarningNotification = "UIApplicationDidReceiveMemoryWarningNotification";
inline constexpr const char* kSignificantTimeChangeNotification = "UIApplicationSignificantTimeChangeNotification";
inline constexpr const char* kWillChangeStatusBarFrameNotification =
    "UIApplicationWillChangeStatusBarFrameNotification";
inline constexpr const char* kWillChangeStatusBarOrientationNotification =
    "UIApplicationWillChangeStatusBarOrientationNotification";

} // namespace platform::uikit
