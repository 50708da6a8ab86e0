#pragma once

// The application delegate: boots the engine at launch and on the first
// activation, runs the frame loop from the display link, and carries focus,
// pause and termination to the engine.

#include "host/display/DisplaySurface.h"
#include "host/display/SurfaceImagePainter.h"
#include "host/input/TouchInput.h"
#include "host/plugins/PluginHooks.h"
#include "host/views/ViewHierarchy.h"
#include "platform/notifications/LocalNotification.h"
#include "platform/uikit/Application.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Orvex
{
struct OrvexFrameStats;

struct AppControllerOptions
{
    std::string applicationFolder;
    int width = 640;
    int height = 480;
    // PNG screenshots of the frames of these display-link ticks (1 is the
    // first; 0 is the start-up screen as the engine starts).
    std::multimap<int, std::string> screenshots; // a frame may have several
    // Quit after this many display-link frames, as a script's quit request would (0: never).
    int quitAfterFrames = 0;
    // The super-size factor of those screenshots (0 or 1: the render size).
    int screenshotSuperSize = 0;
    // The loading activity indicator's style; below 0: none.
    int activityIndicatorStyle = -1;
    // Opened as if another application asked, once launching has finished.
    std::vector<std::string> openURLs;
    // When set, the draw states of the run are written to this file, as a
    // game's data folder ships them.
    std::string recordFirstDrawStates;
};

class OrvexAppController : public platform::uikit::ApplicationDelegate
{
public:
    OrvexAppController(platform::uikit::FrontEnd& frontEnd, AppControllerOptions options);
    ~OrvexAppController() override;
    OrvexAppController(const OrvexAppController&) = delete;
    OrvexAppController& operator=(const OrvexAppController&) = delete;

    // The controller of the running application, or null.
    static OrvexAppController* Shared();

    bool DidFinishLaunching() override;
    void DidBecomeActive() override;
    void WillResignActive() override;
    void DidEnterBackground() override;
    void WillEnterForeground() override;
    void WillTerminate() override;
    void DidReceiveMemoryWarning() override;

    // Another application asks this one to open a URL: posts "kOrvexOnOpenURL"
    // with the given parts (absent ones left out) and answers true. A plug-in
    // layer may take the call over instead.
    bool OpenURL(const std::string& url, const std::string* sourceApplication, const std::string* annotation);
    using OpenURLHandler = std::function<bool(const std::string& url)>;
    void ReplaceOpenURL(OpenURLHandler handler) { m_OpenURLHandler = std::move(handler); }

    // The system's notification callbacks: each posts its "kOrvexDid..."
    // notification with the argument as user info and hands the argument to
    // the notification lists or registration state scripts read.
    void DidReceiveLocalNotification(const platform::LocalNotification& notification);
    void DidReceiveRemoteNotification(const platform::PropertyListValue& payload);
    void DidRegisterForRemoteNotifications(const std::vector<std::uint8_t>& deviceToken);
    void DidFailToRegisterForRemoteNotifications(const std::string& errorDescription);
    // Once per frame: local notifications due at `now` (reference seconds)
    // and a remote registration's answer become the callbacks above.
    void PollPlatformNotifications(double now);

    // The render plug-in delegate that hears the rendering hooks; may be null.
    void SetRenderDelegate(RenderPluginDelegate* delegate) { m_RenderDelegate = delegate; }
    RenderPluginDelegate* GetRenderDelegate() const { return m_RenderDelegate; }

    bool IsEngineStarted() const { return m_EngineStarted; }
    bool IsHostPaused() const { return m_HostPaused; }
    int FramesRun() const { return m_Ticks; }
    DisplaySurface* MainSurface() { return m_MainSurface.get(); }

    // The main view, its window and root controller (null before launch).
    ViewHierarchy* Views() { return m_Views.get(); }
    // Every orientation: the root controller restricts them.
    static int SupportedInterfaceOrientationsForWindow() { return 30; }

protected:
    // For subclasses: after launch, and once the graphics device exists
    // (the place to attach a render delegate).
    virtual void PreStartOrvex() {}
    virtual void ShouldAttachRenderDelegate() {}

private:
    void StartOrvex();
    void CallbackGfxInited();
    void ShowGameUI();
    void CreateDisplayLink();
    void RepaintDisplayLink();
    bool PrepareBackBuffer();
    void RepaintPausedPicture();
    void Repaint();
    void CallbackPresent(const OrvexFrameStats& stats);
    void CallbackFramerateChange(int framesPerSecond);
    // Orientation: the screen manager's request carried out on the views.
    void CheckOrientationRequest();
    void OrientOrvex(int orientation);
    void OnForcedOrientation(int orientation);
    void UpdateOrientationFromController(const OrvexViewController& controller);
    void TransitionToViewController(std::unique_ptr<OrvexViewController> controller);
    // The main view follows the drawable's size (a resized window).
    void LayoutMainViewIfNeeded();
    void RecreateGLESSurface();
    // Keys pressed and released since the last frame, unless the player is paused.
    void SampleInputBeforeFrame();
    // Rebuilds the main surface when the rendering size, sample count or depth
    // asked for, or the view's size, changed.
    void RecreateSurfaceIfNeeded();
    RenderingSurfaceParams WantedSurfaceParams() const;
    void RequestPendingScreenshot();
    void PresentMovieFrame();
    void PresentSplashScreen();
    // Splash screen and activity indicator until the first game frame.
    void CreateViewHierarchy();
    void ReleaseViewHierarchy();
    // Touches, keyboard text and screen changes since the last frame.
    void DeliverPlatformInput();

    platform::uikit::FrontEnd& m_FrontEnd;
    AppControllerOptions m_Options;
    std::unique_ptr<platform::uikit::GlSurface> m_Drawable;
    std::unique_ptr<DisplaySurface> m_MainSurface;
    // The launch image and movie frames drawn outside the engine's frames.
    SurfaceImagePainter m_ScreenPainter;
    bool m_EngineStarted = false;
    bool m_HostPaused = false;
    bool m_RepaintingPaused = false; // the paused picture is drawn again: it is presented
    int m_PausedRepaints = 0;        // refreshes that draw the paused picture again
    bool m_PresentSuppressed = false;
    bool m_GraphicsInitialized = false;
    int m_Ticks = 0;
    bool m_StartupScreenshotTaken = false;
    double m_LastTickTime = -1;
    bool m_SurfaceConfigured = false;
    std::unique_ptr<ViewHierarchy> m_Views;
    RenderPluginDelegate* m_RenderDelegate = nullptr;
    std::vector<platform::uikit::KeyEvent> m_KeyEvents;
    TouchView m_MainView;
    OpenURLHandler m_OpenURLHandler;
};

} // namespace Orvex
