/*
 * Binds the handlers a listener has set to the default NotificationCenter, using the listener's
 * address as the key under which they are later removed. Registration runs through one helper that
 * leaves out empty handlers, so a handler has to be set before its listener is registered. A
 * render delegate registers itself when the main display is ready and unregisters in its
 * destructor. The array delegate is itself such a delegate, whose rendering hooks fan out to a
 * list of others.
 */
#include "host/plugins/PluginHooks.h"

namespace Orvex
{
namespace
{
using platform::uikit::NotificationCenter;

void Observe(const void* listener, const char* name, const NotificationHandler& handler)
{
    // An empty handler gets no observer at all, so filling it in after registration has no effect
    // until the listener is registered again.
    if (handler)
        NotificationCenter::Default().AddObserver(listener, name, handler);
}
} // namespace

void RegisterLifeCycleListener(LifeCycleListener& listener)
{
    Observe(&listener, platform::uikit::kDidFinishLaunchingNotification, listener.didFinishLaunching);
    Observe(&listener, platform::uikit::kDidBecomeActiveNotification, listener.didBecomeActive);
    Observe(&listener, platform::uikit::kWillResignActiveNotification, listener.willResignActive);
    Observe(&listener, platform::uikit::kDidEnterBackgroundNotification, listener.didEnterBackground);
    Observe(&listener, platform::uikit::kWillEnterForegroundNotification, listener.willEnterForeground);
    Observe(&listener, platform::uikit::kWillTerminateNotification, listener.willTerminate);
}

void RegisterAppDelegateListener(AppDelegateListener& listener)
{
    // The base part registers the six life-cycle handlers, so a caller must not also pass the same
    // listener to RegisterLifeCycleListener, or they would be added twice.
    RegisterLifeCycleListener(listener);
    Observe(&listener, kOrvexDidRegisterForRemoteNotificationsWithDeviceToken,
            listener.didRegisterForRemoteNotificationsWithDeviceToken);
    Observe(&listener, kOrvexDidFailToRegisterForRemoteNotificationsWithError,
            listener.didFailToRegisterForRemoteNotificationsWithError);
    Observe(&listener, kOrvexDidReceiveRemoteNotification, listener.didReceiveRemoteNotification);
    Observe(&listener, kOrvexDidReceiveLocalNotification, listener.didReceiveLocalNotification);
    Observe(&listener, kOrvexOnOpenURL, listener.onOpenURL);
    Observe(&listener, platform::uikit::kDidReceiveMemoryWarningNotification,
            listener.applicationDidReceiveMemoryWarning);
    Observe(&listener, platform::uikit::kSignificantTimeChangeNotification, listener.applicationSignificantTimeChange);
    Observe(&listener, platform::uikit::kWillChangeStatusBarFrameNotification,
            listener.applicationWillChangeStatusBarFrame);
    Observe(&listener, platform::uikit::kWillChangeStatusBarOrientationNotification,
            listener.applicationWillChangeStatusBarOrientation);
}

void RegisterMainViewControllerListener(MainViewControllerListener& listener)
{
    Observe(&listener, kOrvexMainViewDidDisappear, listener.viewDidDisappear);
    Observe(&listener, kOrvexMainViewWillDisappear, listener.viewWillDisappear);
    Observe(&listener, kOrvexMainViewDidAppear, listener.viewDidAppear);
    Observe(&listener, kOrvexMainViewWillAppear, listener.viewWillAppear);
}

void UnregisterMainViewControllerListener(MainViewControllerListener& listener)
{
    // Names the same four notifications as the registration above; one added there must be added
    // here too, or its observer would remain.
    for (const char* name :
         {kOrvexMainViewDidDisappear, kOrvexMainViewWillDisappear, kOrvexMainViewDidAppear, kOrvexMainViewWillAppear})
        NotificationCenter::Default().RemoveObserver(&listener, name);
}

void UnregisterListener(const void* listener)
{
    NotificationCenter::Default().RemoveObserver(listener);
}

RenderPluginDelegate::~RenderPluginDelegate()
{
    // The cast matters: registration used the address of the LifeCycleListener part, which can
    // differ from this because only the derived class has virtual functions. Removing by plain
    // this could then match nothing and leave observers pointing at a dead object.
    if (m_Registered)
        UnregisterListener(static_cast<LifeCycleListener*>(this));
}

void RenderPluginDelegate::MainDisplayInited(DisplaySurface* surface)
{
    // The surface is replaced on each call, but the handlers are registered on the first one only;
    // a second call with a new surface just updates the pointer.
    m_MainDisplaySurface = surface;
    if (!m_Registered)
    {
        RegisterLifeCycleListener(*this);
        m_Registered = true;
    }
}

namespace
{
// Calls the hook on each delegate that has it, in list order.
template <class Hook, class... Args>
void ForwardHook(const std::vector<RenderPluginDelegate*>& delegates, Hook RenderPluginDelegate::*hook, Args... args)
{
    for (RenderPluginDelegate* delegate : delegates)
    {
        // Tested at call time, so a delegate may set or clear a rendering hook after the array was
        // built.
        if (delegate->*hook)
            (delegate->*hook)(args...);
    }
}
} // namespace

// The hooks capture this, which stays valid because the base class forbids copying. The listed
// delegates are not owned: they must be non-null and outlive their use here.
RenderPluginArrayDelegate::RenderPluginArrayDelegate(std::vector<RenderPluginDelegate*> delegates)
    : m_Delegates(std::move(delegates))
{
    onBeforeMainDisplaySurfaceRecreate = [this](const void* parameters)
    { ForwardHook(m_Delegates, &RenderPluginDelegate::onBeforeMainDisplaySurfaceRecreate, parameters); };
    onAfterMainDisplaySurfaceRecreate = [this]
    { ForwardHook(m_Delegates, &RenderPluginDelegate::onAfterMainDisplaySurfaceRecreate); };
    onOrientationChange = [this](int orientation)
    { ForwardHook(m_Delegates, &RenderPluginDelegate::onOrientationChange, orientation); };
    onFrameResolved = [this] { ForwardHook(m_Delegates, &RenderPluginDelegate::onFrameResolved); };
}

void RenderPluginArrayDelegate::MainDisplayInited(DisplaySurface* surface)
{
    // The array's own surface and life-cycle handlers come first. Each delegate then registers its
    // own, which is why life-cycle events are not forwarded by the array.
    RenderPluginDelegate::MainDisplayInited(surface);
    for (RenderPluginDelegate* delegate : m_Delegates)
        delegate->MainDisplayInited(surface);
}

} // namespace Orvex
