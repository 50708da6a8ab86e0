#pragma once

// How native plug-ins follow the application shell without subclassing it:
// listeners observe the life-cycle and main-view notifications, and a render
// delegate hears when the main surface exists, is rebuilt, changes
// orientation and has a resolved frame. Every hook is optional: a listener
// sets only the handlers it wants.

#include "platform/uikit/NotificationCenter.h"

#include <functional>
#include <vector>

namespace Orvex
{
class DisplaySurface;

// Posted by the application delegate and the main view.
inline constexpr const char* kOrvexDidReceiveLocalNotification = "kOrvexDidReceiveLocalNotification";
inline constexpr const char* kOrvexDidReceiveRemoteNotification = "kOrvexDidReceiveRemoteNotification";
inline constexpr const char* kOrvexDidRegisterForRemoteNotificationsWithDeviceToken =
    "kOrvexDidRegisterForRemoteNotificationsWithDeviceToken";
inline constexpr const char* kOrvexDidFailToRegisterForRemoteNotificationsWithError =
    "kOrvexDidFailToRegisterForRemoteNotificationsWithError";
inline constexpr const char* kOrvexOnOpenURL = "kOrvexOnOpenURL";
inline constexpr const char* kOrvexMainViewDidDisappear = "kOrvexMainViewDidDisappear";
inline constexpr const char* kOrvexMainViewWillDisappear = "kOrvexMainViewWillDisappear";
inline constexpr const char* kOrvexMainViewDidAppear = "kOrvexMainViewDidAppear";
inline constexpr const char* kOrvexMainViewWillAppear = "kOrvexMainViewWillAppear";

using NotificationHandler = platform::uikit::NotificationCenter::Handler;

struct LifeCycleListener
{
    NotificationHandler didFinishLaunching;
    NotificationHandler didBecomeActive;
    NotificationHandler willResignActive;
    NotificationHandler didEnterBackground;
    NotificationHandler willEnterForeground;
    NotificationHandler willTerminate;
};

struct AppDelegateListener : LifeCycleListener
{
    NotificationHandler didRegisterForRemoteNotificationsWithDeviceToken;
    NotificationHandler didFailToRegisterForRemoteNotificationsWithError;
    NotificationHandler didReceiveRemoteNotification;
    NotificationHandler didReceiveLocalNotification;
    NotificationHandler onOpenURL;
    NotificationHandler applicationDidReceiveMemoryWarning;
    NotificationHandler applicationSignificantTimeChange;
    NotificationHandler applicationWillChangeStatusBarFrame;
    NotificationHandler applicationWillChangeStatusBarOrientation;
};

struct MainViewControllerListener
{
    NotificationHandler viewDidDisappear;
    NotificationHandler viewWillDisappear;
    NotificationHandler viewDidAppear;
    NotificationHandler viewWillAppear;
};

// Each observes the notifications of the handlers it has set. A listener
// must be unregistered before it goes away.
void RegisterLifeCycleListener(LifeCycleListener& listener);
void RegisterAppDelegateListener(AppDelegateListener& listener);
void RegisterMainViewControllerListener(MainViewControllerListener& listener);
void UnregisterMainViewControllerListener(MainViewControllerListener& listener);
void UnregisterListener(const void* listener);

// Rendering hooks of a native plug-in. MainDisplayInited keeps the surface
// and registers the delegate's own life-cycle handlers.
class RenderPluginDelegate : public LifeCycleListener
{
public:
    RenderPluginDelegate() = default;
    virtual ~RenderPluginDelegate();
    RenderPluginDelegate(const RenderPluginDelegate&) = delete;
    RenderPluginDelegate& operator=(const RenderPluginDelegate&) = delete;

    virtual void MainDisplayInited(DisplaySurface* surface);
    DisplaySurface* MainDisplaySurface() const { return m_MainDisplaySurface; }

    std::function<void(const void* surfaceParameters)> onBeforeMainDisplaySurfaceRecreate;
    std::function<void()> onAfterMainDisplaySurfaceRecreate;
    std::function<void(int orientation)> onOrientationChange;
    std::function<void()> onFrameResolved;

private:
    DisplaySurface* m_MainDisplaySurface = nullptr;
    bool m_Registered = false;
};

// Hands every hook to each delegate of its list, in order, when that delegate has it.
class RenderPluginArrayDelegate : public RenderPluginDelegate
{
public:
    explicit RenderPluginArrayDelegate(std::vector<RenderPluginDelegate*> delegates);
    void MainDisplayInited(DisplaySurface* surface) override;
    const std::vector<RenderPluginDelegate*>& Delegates() const { return m_Delegates; }

private:
    std::vector<RenderPluginDelegate*> m_Delegates;
};

} // namespace Orvex
