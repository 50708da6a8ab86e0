#pragma once

// The application's life cycle and its main run loop. A front end (desktop
// window or headless driver) feeds platform events in and paces the display
// refresh; the delegate reacts to the life-cycle callbacks. The callbacks
// keep the device's order whatever order a window system reports its changes
// in: an active application resigns before it enters the background, one in
// the background enters the foreground before it becomes active, and a
// repeated change is told once.

#include "platform/uikit/DisplayLink.h"
#include "platform/uikit/InputEvents.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::uikit
{

class ApplicationDelegate
{
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool DidFinishLaunching() = 0;
    virtual void DidBecomeActive() = 0;
    virtual void WillResignActive() = 0;
    virtual void DidEnterBackground() {}
    virtual void WillEnterForeground() {}
    virtual void DidReceiveMemoryWarning() {}
    virtual void WillTerminate() = 0;
};

// An OpenGL ES drawable with its context: the main display's surface.
class GlSurface
{
public:
    virtual ~GlSurface() = default;
    virtual int ApiVersion() const = 0; // 3 or 2
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool MakeCurrent() = 0;
    virtual bool IsCurrent() const = 0;
    virtual bool Present() = 0;
    // Width and Height take the size the surface's window has now, should
    // it have been resized since the window's events were last read (the
    // driver sizes its buffers by the window, so a frame drawn to the old
    // size would show half drawn). A surface of no window keeps its size.
    virtual void FollowWindowSize() {}
    // The window this surface draws into is gone (destroyed under the game):
    // nothing may be drawn into it any more, as the driver's buffers for it
    // are gone too; the front end ends the run at its next events.
    virtual bool Lost() const { return false; }
    // Finds OpenGL ES functions of this surface's context by name.
    using ProcAddressFunction = void* (*)(const char* name);
    virtual ProcAddressFunction ProcAddressLoader() const = 0;
};

enum class ApplicationEvent
{
    kBecomeActive,
    kResignActive,
    kEnterBackground,
    kEnterForeground,
    kMemoryWarning,
    kTerminate,
};

// A hardware key went down or up, by its lower-case name ("a", "space",
// "left shift", "up").
struct KeyEvent
{
    std::string name;
    bool down = false;
};

// What differs between the desktop window and the headless driver.
class FrontEnd
{
public:
    virtual ~FrontEnd() = default;
    virtual const char* Name() const = 0;
    // The main surface at the requested size, with an OpenGL ES 3 context
    // (falling back to 2) or, for apiVersion 2, an OpenGL ES 2 context; null
    // with the reason in error.
    virtual std::unique_ptr<GlSurface> CreateMainSurface(int width, int height, int apiVersion, std::string* error) = 0;
    // Starts what the main surface needs that takes time, off the calling
    // thread, for the caller to do other work before CreateMainSurface (with
    // the same size, as the caller means to). drawAhead, when the platform
    // can run it, runs once on a context of its own beside the caller's work:
    // what it draws warms the driver's shader cache for the main surface.
    virtual void PrepareMainSurface(int /*width*/, int /*height*/, std::function<void()> /*drawAhead*/ = {}) {}
    // Platform events since the last call, in order.
    virtual void PollEvents(std::vector<ApplicationEvent>& events) = 0;
    // Key events gathered by PollEvents since the last call, in order.
    virtual void TakeKeyEvents(std::vector<KeyEvent>& events) { events.clear(); }
    // Touch callbacks gathered by PollEvents since the last call, in order.
    virtual void TakeTouchBatches(std::vector<TouchBatch>& batches) { batches.clear(); }
    // The on-screen keyboard: text input starts and stops with it; its events
    // gathered by PollEvents since the last call, in order.
    virtual void StartTextInput() {}
    virtual void StopTextInput() {}
    virtual void TakeTextInput(std::vector<TextInputEvent>& events) { events.clear(); }
    // The connected game controllers; null when the front end has none.
    virtual GameControllerSource* GameControllers() { return nullptr; }
    // The screens now connected, the main one first, and the changes gathered by PollEvents.
    virtual std::vector<ScreenInfo> Screens() const { return {{1, 0, 0, 1.0f}}; }
    virtual void TakeScreenEvents(std::vector<ScreenEvent>& events) { events.clear(); }
    // A drawable of its own on an external screen, at the screen's size; null
    // with the reason in error.
    virtual std::unique_ptr<GlSurface> CreateScreenSurface(const ScreenInfo& screen, int apiVersion, std::string* error)
    {
        (void)screen;
        (void)apiVersion;
        if (error != nullptr)
            *error = "this front end draws to no external screen";
        return nullptr;
    }
    // Blocks until the next display refresh; false when the front end has ended.
    virtual bool WaitForRefresh() = 0;
    // The display link's action ran (one engine frame).
    virtual void DisplayLinkFired() {}
    // Seconds of the front end's clock (the headless driver's advances by its fixed step).
    virtual double Now() const = 0;
    // Dots per inch of the main screen; 0 when the front end cannot tell.
    virtual float Dpi() const { return 0.0f; }
    // The name the window carries, where there is one.
    virtual void SetTitle(const std::string& /*title*/) {}
    // Whether the window lost what it showed since the last call (shown again
    // or uncovered): a paused game, which draws nothing, draws its picture again.
    virtual bool TakeContentsLost() { return false; }
};

// Runs the application until it terminates: launch, first activation, then
// one display refresh after another, delivering platform events between.
class Application
{
public:
    Application(FrontEnd& frontEnd, ApplicationDelegate& delegate);
    // The process's application while Run is running; null otherwise.
    static Application* Shared();

    // 0 after a clean termination, 1 when launching failed.
    int Run();
    // Ends the run loop after the current refresh; the delegate hears WillTerminate.
    void Terminate();
    // Runs the call on the run loop before the next refresh.
    void PerformSoon(std::function<void()> call);

    DisplayLink& CreateDisplayLink(DisplayLink::Action action);
    DisplayLink* GetDisplayLink() { return m_DisplayLink.get(); }
    FrontEnd& GetFrontEnd() { return m_FrontEnd; }
    bool IsActive() const { return m_Active; }

private:
    void Deliver(ApplicationEvent event);
    void Post(const char* name);
    void RunPerformed();

    FrontEnd& m_FrontEnd;
    ApplicationDelegate& m_Delegate;
    std::unique_ptr<DisplayLink> m_DisplayLink;
    std::vector<std::function<void()>> m_Performed;
    bool m_Active = false;
    bool m_Background = false;
    bool m_Terminating = false;
};

} // namespace platform::uikit
