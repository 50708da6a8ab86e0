/*
 * Carries the application from launch to termination. Launch boots the engine without graphics and
 * builds the main surface and the views; the first activation starts graphics, loads the first
 * level and creates the display link, whose ticks then sample input and run the player loop. Flags
 * for the started engine, the initialized graphics, the host's pause and suppressed presents
 * decide which steps may run or show a picture. Surface rebuilds compare what the engine wants
 * with what was last built. Engine callbacks find the controller through a shared pointer to the
 * one constructed last.
 */
#include "host/start/OrvexAppController.h"

#include "engine/base/Log.h"
#include "engine/gfx/FirstDrawStates.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/player/InputManager.h"
#include "engine/player/PlayerLoop.h"
#include "engine/player/ScreenManager.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "host/display/DisplayManager.h"
#include "host/display/EngineHostInterface.h"
#include "host/input/GameControllers.h"
#include "host/keyboard/KeyboardDelegate.h"
#include "host/movies/MoviePlayer.h"
#include "host/notifications/Notifications.h"
#include "host/splash/ActivityIndicator.h"
#include "host/splash/SplashScreen.h"
#include "host/start/EngineStart.h"
#include "host/start/RunEnding.h"
#include "host/views/UserAuthorizationDialog.h"
#include "platform/notifications/LocalNotificationScheduler.h"
#include "platform/notifications/RemoteNotificationRegistrar.h"
#include "platform/views/BundleResources.h"
#include "platform/views/Screen.h"

#include <cstdio>

namespace Orvex
{
namespace
{
// Set by the constructor and cleared by the destructor. The lambdas given to the engine capture
// nothing and reach the controller through this pointer.
OrvexAppController* g_Shared = nullptr;

void Say(const char* line)
{
    // Standard output is usually buffered in blocks when it is not a terminal, so each line is
    // flushed to appear when the event happens.
    std::puts(line);
    std::fflush(stdout);
}

// The main screen the services lay out on (ad pages, their close buttons)
// is the game's own screen: on the desktop its window, not the display the
// window stands on. Sizes in pixels; the bounds in points.
void ShowGameAsMainScreen(int width, int height)
{
    // A 1920x1080 game at scale 2 gets bounds of 960x540 points. The scale must be set before this
    // runs. A square game counts as landscape.
    const float scale = platform::MainScreenScale();
    platform::SetMainScreenBounds(static_cast<float>(width) / scale, static_cast<float>(height) / scale);
    platform::SetInterfaceLandscape(width >= height);
}

} // namespace

OrvexAppController::OrvexAppController(platform::uikit::FrontEnd& frontEnd, AppControllerOptions options)
    : m_FrontEnd(frontEnd), m_Options(std::move(options))
{
    g_Shared = this;
    // The receiver captures this, so the destructor has to withdraw it. One answer carries either
    // an error text or a device token, and the failed flag picks the handler.
    platform::RemoteNotificationRegistrar::Shared().SetReceiver(
        [this](const platform::RemoteRegistrationAnswer& answer)
        {
            if (answer.failed)
                DidFailToRegisterForRemoteNotifications(answer.errorDescription);
            else
                DidRegisterForRemoteNotifications(answer.deviceToken);
        });
}

OrvexAppController::~OrvexAppController()
{
    // A controller constructed later may have taken the pointer over; destroying the older one
    // must not clear it.
    if (g_Shared == this)
        g_Shared = nullptr;
    platform::RemoteNotificationRegistrar::Shared().SetReceiver(nullptr);
    // The lambdas behind these two callbacks go through g_Shared, so they are withdrawn together
    // with it.
    PlayerHostCallbacks& host = GetPlayerHostCallbacks();
    host.present = nullptr;
    host.framerateChanged = nullptr;
    SetMainDisplaySurface(nullptr);
    SetMainTouchView(nullptr);
    KeyboardDelegate::Destroy();
    DisplayManager::Destroy();
    ForgetGameControllers();
}

OrvexAppController* OrvexAppController::Shared()
{
    return g_Shared;
}

// Returns false when the main surface cannot be created or has no storage, after printing the
// cause and noting the run's end. The order of steps matters: the engine boot supplies the allowed
// orientations for the surface size, and the displays, touch view and view hierarchy take their
// size from the finished drawable.
bool OrvexAppController::DidFinishLaunching()
{
    Say("-> applicationDidFinishLaunching()");
    platform::SetBundleFolder(m_Options.applicationFolder);
    // The graphics driver starts while the script runtime and the engine do;
    // it reads the environment, so the runtime's variables are set first.
    SetScriptRuntimeEnvironment();
    // The game's first draw states, drawn ahead meanwhile, fill the driver's
    // shader cache, so the first picture's draws do not compile.
    const std::string firstDrawStates = FirstDrawStatesPath(GetDataFolder(m_Options.applicationFolder));
    // A run that records the first draw states does not draw the stored ones ahead.
    if (m_Options.recordFirstDrawStates.empty())
        m_FrontEnd.PrepareMainSurface(m_Options.width, m_Options.height,
                                      [firstDrawStates] { DrawFirstDrawStatesAhead(firstDrawStates); });
    else
    {
        m_FrontEnd.PrepareMainSurface(m_Options.width, m_Options.height);
        RecordFirstDrawStates(m_Options.recordFirstDrawStates);
    }
    BootEngineWithoutGraphics(m_Options.applicationFolder);
    // Changes the options in place before the surface is created from them: 1280x720 becomes
    // 720x1280 for a game that allows portrait only.
    TurnSizeToAllowedOrientations(m_Options.width, m_Options.height);
    // Set before the window first shows, so it never carries another name.
    m_FrontEnd.SetTitle(GameName(m_Options.applicationFolder));

    std::string error;
    m_Drawable =
        m_FrontEnd.CreateMainSurface(m_Options.width, m_Options.height, GetHighestAllowedGraphicsApi(), &error);
    if (m_Drawable == nullptr)
    {
        PrintConsole("Could not create the main display surface (%s): %s\n", m_FrontEnd.Name(), error.c_str());
        NoteRunEnd(RunEndReason::kFatalError, "no main display surface");
        return false;
    }
    m_MainSurface = std::make_unique<DisplaySurface>(*m_Drawable);
    if (!m_MainSurface->HasStorage())
    {
        PrintConsole("Could not create the main display surface (%s): the device has no memory for %dx%d pixels\n",
                     m_FrontEnd.Name(), m_Drawable->Width(), m_Drawable->Height());
        NoteRunEnd(RunEndReason::kFatalError, "no main display surface");
        return false;
    }
    // The graphics device is created on this surface's context, so it has to be known before
    // StartOrvex boots the graphics.
    SetMainDisplaySurface(m_Drawable.get());
    DiscoverGameControllers(m_FrontEnd.GameControllers());
    const std::vector<platform::uikit::ScreenInfo> screens = m_FrontEnd.Screens();
    DisplayManager::Initialize(screens);
    DisplayManager::Instance()->AttachFrontEnd(&m_FrontEnd, m_Drawable.get());
    DisplayManager::Instance()->SetMainSurface(m_MainSurface.get());
    // The scale of the first screen listed goes in before ShowGameAsMainScreen divides by it. With
    // no screens listed the scale stays as it was.
    if (!screens.empty())
        platform::SetMainScreenScale(screens.front().scale);
    ShowGameAsMainScreen(m_Drawable->Width(), m_Drawable->Height());
    // The touch input and the keyboard receive the address of this member, so it must outlive
    // their use of it. The destructor resets the touch view and destroys the keyboard delegate for
    // that reason. SampleInputBeforeFrame keeps the size current.
    m_MainView = {static_cast<float>(m_Drawable->Width()), static_cast<float>(m_Drawable->Height())};
    SetMainTouchView(&m_MainView);
    KeyboardDelegate::Initialize();
    KeyboardDelegate::Instance().SetFrontEnd(&m_FrontEnd);
    KeyboardDelegate::Instance().SetMainView(&m_MainView);
    CreateViewHierarchy();

    PlayerHostCallbacks& host = GetPlayerHostCallbacks();
    host.present = [](const OrvexFrameStats& stats) { g_Shared->CallbackPresent(stats); };
    host.framerateChanged = [](int rate) { g_Shared->CallbackFramerateChange(rate); };
    // The hook looks the render delegate up at each call, because the delegate is attached later,
    // in CallbackGfxInited, and may be absent.
    m_MainSurface->SetFrameResolvedHook(
        [this]
        {
            if (m_RenderDelegate != nullptr && m_RenderDelegate->onFrameResolved)
                m_RenderDelegate->onFrameResolved();
        });
    PreStartOrvex();
    for (const std::string& url : m_Options.openURLs)
        OpenURL(url, nullptr, nullptr);
    return true;
}

// The first activation hands the graphics start to PerformSoon. Later ones undo WillResignActive
// in reverse order, the pause first and then the focus, and lift the pause only when a resignation
// had set it.
void OrvexAppController::DidBecomeActive()
{
    Say("-> applicationDidBecomeActive()");
    if (m_EngineStarted)
    {
        if (m_HostPaused)
            SetApplicationPause(false);
        SetApplicationFocus(true);
    }
    else
        platform::uikit::Application::Shared()->PerformSoon([this] { StartOrvex(); });
    m_HostPaused = false;
}

// Before the engine has started this only stops a movie and records the pause. Afterwards focus is
// taken away first, then the game is paused, and a last picture is drawn if the window still
// exists.
void OrvexAppController::WillResignActive()
{
    Say("-> applicationWillResignActive()");
    StopCurrentMovie();
    if (m_EngineStarted)
    {
        SetApplicationFocus(false);
        SetApplicationPause(true);
        // A window destroyed under the game loses the focus with it: the
        // paused picture is not drawn into a window that is gone.
        m_Drawable->FollowWindowSize();
        if (!m_Drawable->Lost())
        {
            // On leaving the running state m_HostPaused is still false here. CallbackPresent
            // therefore shows the final frame, and the call after it runs as a full tick with its
            // own count, input and player loop. Raising the flag earlier would suppress the
            // present and send that tick into the paused branch.
            RunFinalFrameBeforePause();
            RepaintDisplayLink();
        }
    }
    m_HostPaused = true;
}

void OrvexAppController::DidEnterBackground()
{
    Say("-> applicationDidEnterBackground()");
}

void OrvexAppController::WillEnterForeground()
{
    Say("-> applicationWillEnterForeground()");
}

void OrvexAppController::DidReceiveMemoryWarning()
{
    Say("WARNING -> applicationDidReceiveMemoryWarning()");
}

bool OrvexAppController::OpenURL(const std::string& url, const std::string* sourceApplication,
                                 const std::string* annotation)
{
    // An installed handler replaces the notification altogether, and its answer becomes the
    // result.
    if (m_OpenURLHandler)
        return m_OpenURLHandler(url);
    // Optional keys are left out rather than stored empty, so an observer can tell a missing
    // source from an empty one. The map lives only as long as this call; observers have to copy
    // what they want to keep.
    std::map<std::string, std::string> parts{{"url", url}};
    if (sourceApplication != nullptr)
        parts["sourceApplication"] = *sourceApplication;
    if (annotation != nullptr)
        parts["annotation"] = *annotation;
    platform::uikit::NotificationCenter::Default().Post(kOrvexOnOpenURL, this, &parts);
    return true;
}

void OrvexAppController::DidReceiveLocalNotification(const platform::LocalNotification& notification)
{
    // Observers hear of the notification before it is appended to the received ones. The remote
    // notification and registration handlers below keep the same order.
    platform::uikit::NotificationCenter::Default().Post(kOrvexDidReceiveLocalNotification, this, &notification);
    AppendReceivedLocalNotification(notification);
}

void OrvexAppController::DidReceiveRemoteNotification(const platform::PropertyListValue& payload)
{
    platform::uikit::NotificationCenter::Default().Post(kOrvexDidReceiveRemoteNotification, this, &payload);
    AppendReceivedRemoteNotification(payload);
}

void OrvexAppController::DidRegisterForRemoteNotifications(const std::vector<std::uint8_t>& deviceToken)
{
    platform::uikit::NotificationCenter::Default().Post(kOrvexDidRegisterForRemoteNotificationsWithDeviceToken, this,
                                                        &deviceToken);
    SetRemoteNotificationDeviceToken(deviceToken);
}

void OrvexAppController::DidFailToRegisterForRemoteNotifications(const std::string& errorDescription)
{
    platform::uikit::NotificationCenter::Default().Post(kOrvexDidFailToRegisterForRemoteNotificationsWithError, this,
                                                        &errorDescription);
    SetRemoteNotificationRegistrationError(errorDescription);
}

// The time is on the reference clock, not the front end's clock that times movies. A tick calls
// this only past its paused branch, so what falls due during a host pause waits for the next
// running tick.
void OrvexAppController::PollPlatformNotifications(double now)
{
    for (const platform::LocalNotification& due : platform::LocalNotificationScheduler::Shared().TakeDue(now))
        DidReceiveLocalNotification(due);
    platform::RemoteNotificationRegistrar::Shared().Poll();
}

void OrvexAppController::WillTerminate()
{
    Say("-> applicationWillTerminate()");
    ShutdownInput();
    TerminateEngine();
}

void OrvexAppController::CreateViewHierarchy()
{
    ViewHierarchy::Hooks hooks;
    // The hooks capture this and read the members when called, so they see the engine start and a
    // delegate attached after the hierarchy was built.
    hooks.engineStarted = [this] { return m_EngineStarted; };
    hooks.finishRendering = []
    {
        if (IsGfxDevice())
            GetGfxDevice()->FinishRendering();
    };
    hooks.renderDelegate = [this] { return m_RenderDelegate; };
    m_Views = std::make_unique<ViewHierarchy>(static_cast<float>(m_Drawable->Width()),
                                              static_cast<float>(m_Drawable->Height()), 1.0f, std::move(hooks));
    // Once the engine runs, a rebuild is followed at once by a pass of the player loop, which
    // draws into the new surface. Before that only the surface is handled. If the pass asks to
    // quit, ExitPlayer does not return.
    m_Views->View().SetRecreateSurface(
        [this]
        {
            RecreateGLESSurface();
            if (m_EngineStarted && RunPlayerLoopAndCheckQuit())
                ExitPlayer(0);
        });
    LaunchImageQuery query;
    query.screenWidth = static_cast<float>(m_Drawable->Width());
    query.screenHeight = static_cast<float>(m_Drawable->Height());
    m_Views->CreateViewHierarchy(m_Options.applicationFolder, query, m_Options.activityIndicatorStyle);
    PresentSplashScreen();
}

void OrvexAppController::PresentSplashScreen()
{
    // The window shows the launch image, with the activity indicator over
    // it, until the first game frame.
    if (m_Drawable->Lost())
        return;
    ScopedContextSwitch context(*m_Drawable);
    m_MainSurface->SetAsBackBuffer();
    const int width = m_MainSurface->TargetWidth();
    const int height = m_MainSurface->TargetHeight();
    // Without a launch image the indicator is drawn over opaque black. With neither there is
    // nothing to show, and the method leaves before presenting.
    const bool splash = DrawSplashScreen(m_ScreenPainter, width, height);
    if (!splash && IsActivityIndicatorShown())
        m_ScreenPainter.Draw(nullptr, 0, 0, {}, width, height, {0, 0, 0, 1});
    const bool indicator = DrawActivityIndicator(m_ScreenPainter, width, height, 1.0f, m_FrontEnd.Now());
    if (!splash && !indicator)
        return;
    // Key 0 stands for the start-up picture, and several paths may share it. The flag keeps it to
    // one capture, although StartOrvex can present the splash again.
    const auto [first, last] = m_Options.screenshots.equal_range(0);
    const bool capture = first != last && !m_StartupScreenshotTaken;
    if (capture)
    {
        m_MainSurface->SetAllowScreenshot(true);
        for (auto shot = first; shot != last; ++shot)
            m_MainSurface->RequestScreenshot(shot->second, 0);
        m_StartupScreenshotTaken = true;
    }
    m_MainSurface->Present();
    // Screenshots go back to being allowed only if the graphics are initialized, the state
    // CallbackGfxInited establishes.
    if (capture)
        m_MainSurface->SetAllowScreenshot(m_GraphicsInitialized);
}

void OrvexAppController::ReleaseViewHierarchy()
{
    if (m_Views != nullptr)
        m_Views->ReleaseViewHierarchy();
    else
    {
        HideActivityIndicator();
        HideSplashScreen();
    }
}

// Every step relies on the one before. The graphics boot calls CallbackGfxInited once the device
// exists, the first level loads while this thread waits, and ShowGameUI draws the first game
// frames. The display link comes after them, so no tick can reach a half-started engine. Focus is
// given here because DidBecomeActive gives it only to an engine that has already started.
void OrvexAppController::StartOrvex()
{
    BootEngineGraphics([] { g_Shared->CallbackGfxInited(); });
    if (const OrvexViewController* splash = m_Views->SplashController())
        UpdateOrientationFromController(*splash);
    // The indicator turns on between the blocking steps of the start.
    if (IsActivityIndicatorShown())
        PresentSplashScreen();
    LoadFirstLevel();
    ShowGameUI();
    CreateDisplayLink();
    SetApplicationFocus(true);
}

void OrvexAppController::CallbackGfxInited()
{
    DetectSurfaceExtensions(m_Drawable->ApiVersion());
    // Must be set before RecreateSurfaceIfNeeded below, which does nothing without it. The render
    // delegate is attached and told of the surface first, so its hooks around the rebuild already
    // run for this one.
    m_GraphicsInitialized = true;
    ResetTouchSlots();
    ShouldAttachRenderDelegate();
    if (m_RenderDelegate != nullptr)
        m_RenderDelegate->MainDisplayInited(m_MainSurface.get());
    RecreateSurfaceIfNeeded();
    m_MainSurface->SetAllowScreenshot(true);
    m_MainSurface->SetAsBackBuffer();
}

void OrvexAppController::ShowGameUI()
{
    ReleaseViewHierarchy();
    UpdateOrientationFromController(*m_Views->RootViewController());
    RecreateSurfaceIfNeeded();
    m_Views->ShowRootInWindow();
    // The hierarchy's hooks and the pause handling ask this flag, so it is set before the first
    // pass of the loop.
    m_EngineStarted = true;
    // The first pass runs without being presented, and Repaint then runs a second pass that is.
    // The window changes from the launch image straight to that second picture.
    m_PresentSuppressed = true;
    m_MainSurface->SetAsBackBuffer();
    if (RunPlayerLoopAndCheckQuit())
        ExitPlayer(0);
    m_PresentSuppressed = false;
    Repaint();
}

void OrvexAppController::CreateDisplayLink()
{
    platform::uikit::DisplayLink& link =
        platform::uikit::Application::Shared()->CreateDisplayLink([this] { RepaintDisplayLink(); });
    link.SetFrameInterval(DisplayLinkIntervalForRate(GetDisplayLinkFrameRate()));
}

void OrvexAppController::CallbackFramerateChange(int framesPerSecond)
{
    platform::uikit::Application* application = platform::uikit::Application::Shared();
    // A rate set before the link exists is not lost: CreateDisplayLink reads the current rate
    // itself.
    if (platform::uikit::DisplayLink* link = application != nullptr ? application->GetDisplayLink() : nullptr)
        link->SetFrameInterval(DisplayLinkIntervalAfterChange(framesPerSecond));
}

void OrvexAppController::RepaintDisplayLink()
{
    // The driver takes a window's new size at its next swap, so a picture
    // drawn as the window is resized is drawn at the old size: one more follows.
    if (m_FrontEnd.TakeContentsLost())
        m_PausedRepaints = 2;
    // While paused, a tick draws only if the window lost its contents. A loss sets the counter to
    // 2, so this tick repaints and leaves 1, the next repaints and leaves 0, and later ones return
    // without drawing.
    if (m_HostPaused)
    {
        if (m_PausedRepaints > 0 && m_EngineStarted)
        {
            --m_PausedRepaints;
            RepaintPausedPicture();
        }
        return;
    }
    m_PausedRepaints = 0;
    ++m_Ticks;
    // The count has just gone up, so the request is in place before Repaint draws this tick's
    // frame.
    RequestPendingScreenshot();
    PollPlatformNotifications(platform::CurrentReferenceTime());
    UpdateUserAuthorizationDialog();
    const double now = m_FrontEnd.Now();
    // A negative last time means no tick has run yet, and the movie then advances by 0 seconds.
    if (MoviePlayerContext* movie = MoviePlayerContext::CurrentPlayingContext())
        movie->Update(m_LastTickTime >= 0 ? now - m_LastTickTime : 0.0);
    m_LastTickTime = now;
    // The quit is requested ahead of Repaint, so the loop pass of this same tick can answer it and
    // leave through ExitPlayer.
    if (m_Ticks == m_Options.quitAfterFrames)
    {
        NoteRunEnd(RunEndReason::kTimeUp);
        if (InputManager* input = GetInputManager())
            input->QuitApplication();
    }
    Repaint();
    if (m_Drawable->Lost())
        return;
    PresentMovieFrame();
    m_MainSurface->SetAsBackBuffer();
}

// The back buffer a frame draws into, cleared: at the orientation and the
// size the window has now. False, and nothing drawn, once the window is gone:
// its events were just read, so a window destroyed during the last frame is
// known before the driver sizes its buffers by it again.
bool OrvexAppController::PrepareBackBuffer()
{
    m_Drawable->FollowWindowSize();
    if (m_Drawable->Lost())
        return false;
    m_MainSurface->SetAsBackBuffer();
    CheckOrientationRequest();
    RecreateSurfaceIfNeeded();
    // The rebuild above may have configured the surface anew, so it is bound again before the
    // clear.
    m_MainSurface->SetAsBackBuffer();
    m_MainSurface->ClearBackBuffer();
    return true;
}

// The paused frame drawn again, as at the pause: the game's time stands still.
// The window may have a new size by then (resized while unfocused).
void OrvexAppController::RepaintPausedPicture()
{
    ScopedContextSwitch context(*m_Drawable);
    if (!PrepareBackBuffer())
        return;
    // Lets CallbackPresent through although the host is paused; without it the picture would be
    // drawn and never shown.
    m_RepaintingPaused = true;
    RunFinalFrameBeforePause();
    m_RepaintingPaused = false;
    m_MainSurface->SetAsBackBuffer();
}

void OrvexAppController::PresentMovieFrame()
{
    // The game is paused under a movie: the movie's frame is what shows.
    const MoviePlayerContext* movie = MoviePlayerContext::CurrentPlayingContext();
    // A movie without a controller has no picture here. The present below goes straight to the
    // main surface, so the other displays are left alone.
    if (movie == nullptr || movie->MovieController() == nullptr || m_HostPaused)
        return;
    ScopedContextSwitch context(*m_Drawable);
    m_MainSurface->SetAsBackBuffer();
    DrawMovieFrame(*movie, m_ScreenPainter, m_MainSurface->TargetWidth(), m_MainSurface->TargetHeight());
    m_MainSurface->Present();
}

void OrvexAppController::RequestPendingScreenshot()
{
    // Several paths may ask for the same tick, and each gets its own request. For tick 30 the
    // range holds every entry with key 30, and is empty when there is none.
    const auto [first, last] = m_Options.screenshots.equal_range(m_Ticks);
    for (auto shot = first; shot != last; ++shot)
        m_MainSurface->RequestScreenshot(shot->second, m_Options.screenshotSuperSize);
}

void OrvexAppController::Repaint()
{
    ScopedContextSwitch context(*m_Drawable);
    if (!PrepareBackBuffer())
        return;
    // PrepareBackBuffer has followed the window's size by now, so touches are matched to the size
    // this frame is drawn at.
    SampleInputBeforeFrame();
    if (RunPlayerLoopAndCheckQuit())
        ExitPlayer(0);
}

void OrvexAppController::CallbackPresent(const OrvexFrameStats&)
{
    // Two cases hold a picture back: the hidden first pass in ShowGameUI, and a paused host
    // outside RepaintPausedPicture. The other displays follow the main one and are held back with
    // it.
    if (m_PresentSuppressed || (m_HostPaused && !m_RepaintingPaused))
        return;
    m_MainSurface->Present();
    if (DisplayManager* displays = DisplayManager::Instance())
        displays->PresentAllButMain();
}

void OrvexAppController::CheckOrientationRequest()
{
    // The layout comes first, so the orientation check works with the window's present size.
    LayoutMainViewIfNeeded();
    m_Views->CheckOrientationRequest();
}

void OrvexAppController::OrientOrvex(int orientation)
{
    m_Views->OrientOrvex(orientation);
}

void OrvexAppController::OnForcedOrientation(int orientation)
{
    m_Views->OnForcedOrientation(orientation);
}

void OrvexAppController::UpdateOrientationFromController(const OrvexViewController& controller)
{
    m_Views->UpdateOrientationFromController(controller);
}

void OrvexAppController::TransitionToViewController(std::unique_ptr<OrvexViewController> controller)
{
    m_Views->TransitionToViewController(std::move(controller));
}

void OrvexAppController::LayoutMainViewIfNeeded()
{
    OrvexView& view = m_Views->View();
    const float width = static_cast<float>(m_Drawable->Width());
    const float height = static_cast<float>(m_Drawable->Height());
    // Layout and the main screen's bounds change together, and only when the drawable's size
    // differs from the view's.
    if (view.SurfaceWidth() != width || view.SurfaceHeight() != height)
    {
        view.LayoutSubviews(width, height);
        ShowGameAsMainScreen(m_Drawable->Width(), m_Drawable->Height());
    }
}

RenderingSurfaceParams OrvexAppController::WantedSurfaceParams() const
{
    RenderingSurfaceParams params;
    GetRequestedRenderingSize(params.targetWidth, params.targetHeight);
    params.msaaSamples = GetDesiredMSAASamples();
    params.use24bitDepth = GetUse24BitDepthBuffer();
    return params;
}

void OrvexAppController::RecreateSurfaceIfNeeded()
{
    if (!m_GraphicsInitialized)
        return;
    const RenderingSurfaceParams wanted = WantedSurfaceParams();
    const OrvexView& view = m_Views->View();
    // A target of 0 or less means no size was requested, and the surface's own size stands in.
    // With a 1280x720 surface built without a request, a wish for 960x540 compares 960x540 with
    // 1280x720 and differs, while no wish compares equal. The view's pixel size against the
    // surface's own size reveals a resized window.
    SurfaceState want{wanted.use24bitDepth,
                      wanted.targetWidth > 0 ? wanted.targetWidth : m_MainSurface->Width(),
                      wanted.targetHeight > 0 ? wanted.targetHeight : m_MainSurface->Height(),
                      view.PixelWidth(),
                      view.PixelHeight(),
                      wanted.msaaSamples};
    // Against what the surface was built for: a size or sample count the
    // context cannot give must not rebuild it every frame.
    const RenderingSurfaceParams& built = m_MainSurface->Params();
    SurfaceState have{built.use24bitDepth,
                      built.targetWidth > 0 ? built.targetWidth : m_MainSurface->Width(),
                      built.targetHeight > 0 ? built.targetHeight : m_MainSurface->Height(),
                      m_MainSurface->Width(),
                      m_MainSurface->Height(),
                      built.msaaSamples};
    const bool msaaSupported = DetectSurfaceExtensions(m_Drawable->ApiVersion()).msaa;
    // The first call always builds, whatever the comparison says, since nothing has been
    // configured yet.
    if (m_SurfaceConfigured && !SurfaceNeedsRecreate(have, want, msaaSupported, view.NeedsRecreate()))
        return;
    RecreateGLESSurface();
}

void OrvexAppController::RecreateGLESSurface()
{
    // Without a device there is nothing to rebuild. The request can be dropped, because
    // CallbackGfxInited makes the first build from the values wanted then.
    if (!m_GraphicsInitialized)
    {
        m_Views->View().ClearRecreateFlag();
        return;
    }
    const RenderingSurfaceParams wanted = WantedSurfaceParams();
    if (m_RenderDelegate != nullptr && m_RenderDelegate->onBeforeMainDisplaySurfaceRecreate)
        m_RenderDelegate->onBeforeMainDisplaySurfaceRecreate(&wanted);
    // Drawing still under way has to finish before the buffers it uses are configured anew.
    if (IsGfxDevice())
        GetGfxDevice()->FinishRendering();
    m_MainSurface->Configure(wanted, m_Drawable->ApiVersion());
    m_SurfaceConfigured = true;
    m_MainSurface->SetAsBackBuffer();
    // The engine is told the size the surface really has, which can differ from the size wanted.
    SetScreenSizeForHost(m_MainSurface->TargetWidth(), m_MainSurface->TargetHeight());
    SetScreenDpiForHost(m_FrontEnd.Dpi());
    if (m_RenderDelegate != nullptr && m_RenderDelegate->onAfterMainDisplaySurfaceRecreate)
        m_RenderDelegate->onAfterMainDisplaySurfaceRecreate();
    // Left set, the flag would keep asking for a rebuild on each following frame.
    m_Views->View().ClearRecreateFlag();
}

void OrvexAppController::DeliverPlatformInput()
{
    std::vector<platform::uikit::TouchBatch> batches;
    m_FrontEnd.TakeTouchBatches(batches);
    for (const platform::uikit::TouchBatch& batch : batches)
    {
        // A finger lifted also counts as a touch for the playing movie. The movie is looked up
        // again for each point, since a touch may have ended it. The batch goes on to the game's
        // touch slots either way.
        for (const platform::uikit::TouchPoint& point : batch.changed)
            if (static_cast<int>(point.phase) == static_cast<int>(kTouchEnded))
                if (MoviePlayerContext* movie = MoviePlayerContext::CurrentPlayingContext())
                    movie->TouchEnded();
        UpdateTouchSlots(batch, &m_MainView);
    }
    std::vector<platform::uikit::TextInputEvent> text;
    m_FrontEnd.TakeTextInput(text);
    for (const platform::uikit::TextInputEvent& event : text)
        KeyboardDelegate::Instance().HandleTextInput(event);
    std::vector<platform::uikit::ScreenEvent> screens;
    // The events are taken even when no display manager exists, and are then discarded.
    m_FrontEnd.TakeScreenEvents(screens);
    if (DisplayManager* displays = DisplayManager::Instance())
        for (const platform::uikit::ScreenEvent& event : screens)
            displays->Apply(event);
}

void OrvexAppController::SampleInputBeforeFrame()
{
    // Touch callbacks arrive whether or not the player is paused.
    m_MainView.width = static_cast<float>(m_Drawable->Width());
    // The view's size is refreshed before the touches are delivered, because UpdateTouchSlots is
    // given this view along with them.
    m_MainView.height = static_cast<float>(m_Drawable->Height());
    DeliverPlatformInput();
    // Touch slots, text and screen events have been handled by now. Only the phases and the keys
    // wait for a running player.
    if (GetPlayerPauseState() != kPlayerRunning)
        return;
    ResolveTouchPhases();
    m_FrontEnd.TakeKeyEvents(m_KeyEvents);
    for (const platform::uikit::KeyEvent& key : m_KeyEvents)
    {
        // Keys the engine has no code for are not reported.
        if (const int code = KeyCodeByName(key.name.c_str()); code != 0)
            SetKeyStateForHost(code, key.down);
    }
}

} // namespace Orvex
