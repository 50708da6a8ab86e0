/*
 * Drives the application from launch to termination on the thread that calls Run. Each pass runs
 * the scheduled calls, delivers the front end's events, waits for the refresh and then fires the
 * display link. Deliver turns events into state changes, telling the delegate first and the
 * notification's observers second.
 */
#include "platform/uikit/Application.h"

#include "platform/uikit/NotificationCenter.h"

namespace platform::uikit
{
namespace
{
Application* g_Shared = nullptr;
}

Application::Application(FrontEnd& frontEnd, ApplicationDelegate& delegate) : m_FrontEnd(frontEnd), m_Delegate(delegate)
{
}

Application* Application::Shared()
{
    return g_Shared;
}

void Application::Terminate()
{
    m_Terminating = true;
}

void Application::PerformSoon(std::function<void()> call)
{
    m_Performed.push_back(std::move(call));
}

DisplayLink& Application::CreateDisplayLink(DisplayLink::Action action)
{
    // A second call destroys the earlier link, so references to that one must no longer be used.
    m_DisplayLink = std::make_unique<DisplayLink>(std::move(action));
    return *m_DisplayLink;
}

void Application::RunPerformed()
{
    // Calls may schedule more calls; those run on the next pass.
    std::vector<std::function<void()>> calls;
    // The swap also keeps the loop valid: a call that schedules another appends to m_Performed,
    // not to the vector being walked.
    calls.swap(m_Performed);
    for (auto& call : calls)
        call();
}

void Application::Post(const char* name)
{
    NotificationCenter::Default().Post(name, this);
}

void Application::Deliver(ApplicationEvent event)
{
    switch (event)
    {
    case ApplicationEvent::kBecomeActive:
        if (!m_Active)
        {
            // A window that takes the focus is on the screen again.
            Deliver(ApplicationEvent::kEnterForeground);
            // Set before the callbacks, so they see the new state and a nested repeat does
            // nothing.
            m_Active = true;
            m_Delegate.DidBecomeActive();
            Post(kDidBecomeActiveNotification);
        }
        break;
    case ApplicationEvent::kResignActive:
        if (m_Active)
        {
            m_Active = false;
            m_Delegate.WillResignActive();
            Post(kWillResignActiveNotification);
        }
        break;
    case ApplicationEvent::kEnterBackground:
        if (!m_Background)
        {
            // Minimising an active application gives WillResignActive, then DidEnterBackground; a
            // focus loss reported afterwards finds m_Active false and is dropped.
            Deliver(ApplicationEvent::kResignActive);
            m_Background = true;
            m_Delegate.DidEnterBackground();
            Post(kDidEnterBackgroundNotification);
        }
        break;
    case ApplicationEvent::kEnterForeground:
        if (m_Background)
        {
            m_Background = false;
            m_Delegate.WillEnterForeground();
            Post(kWillEnterForegroundNotification);
        }
        break;
    case ApplicationEvent::kMemoryWarning:
        m_Delegate.DidReceiveMemoryWarning();
        Post(kDidReceiveMemoryWarningNotification);
        break;
    case ApplicationEvent::kTerminate:
        m_Terminating = true;
        break;
    }
}

int Application::Run()
{
    g_Shared = this;
    if (!m_Delegate.DidFinishLaunching())
    {
        // A failed launch ends here without WillTerminate or any notification.
        g_Shared = nullptr;
        return 1;
    }
    Post(kDidFinishLaunchingNotification);
    Deliver(ApplicationEvent::kBecomeActive);
    std::vector<ApplicationEvent> events;
    while (!m_Terminating)
    {
        RunPerformed();
        events.clear();
        m_FrontEnd.PollEvents(events);
        for (ApplicationEvent event : events)
            Deliver(event);
        // Tested again so that termination by an event does not wait for a refresh or run another
        // frame.
        if (m_Terminating)
            break;
        if (!m_FrontEnd.WaitForRefresh())
            break;
        if (m_DisplayLink != nullptr && m_DisplayLink->Refresh())
            m_FrontEnd.DisplayLinkFired();
    }
    m_Delegate.WillTerminate();
    Post(kWillTerminateNotification);
    // Cleared last, so Shared still works inside WillTerminate and its observers.
    g_Shared = nullptr;
    return 0;
}

} // namespace platform::uikit
