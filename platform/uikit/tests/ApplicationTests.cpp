#include "platform/uikit/Application.h"
#include "platform/uikit/DesktopFrontEnd.h"
#include "platform/uikit/HeadlessFrontEnd.h"
#include "platform/uikit/IdleTimer.h"
#include "platform/uikit/NotificationCenter.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using namespace platform::uikit;

class RecordingDelegate : public ApplicationDelegate
{
public:
    bool DidFinishLaunching() override
    {
        calls.emplace_back("launch");
        return launches;
    }
    void DidBecomeActive() override { calls.emplace_back("active"); }
    void WillResignActive() override { calls.emplace_back("resign"); }
    void DidEnterBackground() override { calls.emplace_back("background"); }
    void WillEnterForeground() override { calls.emplace_back("foreground"); }
    void WillTerminate() override { calls.emplace_back("terminate"); }

    bool launches = true;
    std::vector<std::string> calls;
};

TEST(Application, LifeCycleAndDisplayLinkPacing)
{
    RecordingDelegate delegate;
    int limitCalls = 0;
    HeadlessFrontEnd frontEnd({1.0 / 60.0, 12, 0, [&] { ++limitCalls; }});
    frontEnd.ScheduleEvent(5, ApplicationEvent::kResignActive);
    frontEnd.ScheduleEvent(7, ApplicationEvent::kBecomeActive);
    Application application(frontEnd, delegate);
    std::vector<std::string> posted;
    for (const char* name : {kDidFinishLaunchingNotification, kDidBecomeActiveNotification,
                             kWillResignActiveNotification, kWillTerminateNotification})
        NotificationCenter::Default().AddObserver(&posted, name,
                                                  [&](const Notification& n)
                                                  {
                                                      posted.push_back(n.name);
                                                      EXPECT_EQ(n.sender, &application);
                                                  });
    int ticks = 0;
    application.PerformSoon(
        [&]
        {
            DisplayLink& link = application.CreateDisplayLink([&] { ++ticks; });
            link.SetFrameInterval(2);
        });
    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"launch", "active", "resign", "active", "terminate"}));
    EXPECT_EQ(ticks, 6); // 12 refreshes at interval 2
    EXPECT_EQ(limitCalls, 1);
    EXPECT_DOUBLE_EQ(frontEnd.Now(), 13.0 / 60.0);
    EXPECT_EQ(Application::Shared(), nullptr);
    // Each callback's notification follows it.
    EXPECT_EQ(posted, (std::vector<std::string>{kDidFinishLaunchingNotification, kDidBecomeActiveNotification,
                                                kWillResignActiveNotification, kDidBecomeActiveNotification,
                                                kWillTerminateNotification}));
    NotificationCenter::Default().RemoveObserver(&posted);
}

// Whatever order a window system reports its changes in, the delegate hears
// the device's: resign before the background, the foreground before active,
// and a change repeated (a window hidden and minimised) once.
TEST(Application, LifeCycleChangesKeepTheDevicesOrder)
{
    using E = ApplicationEvent;
    const struct
    {
        const char* what;
        std::vector<E> events; // one a refresh, from the second
        std::vector<std::string> heard;
    } cases[] = {
        {"minimised, then focus lost and given back", {E::kEnterBackground, E::kResignActive, E::kBecomeActive},
         {"resign", "background", "foreground", "active"}},
        {"hidden and minimised, shown, focused", {E::kEnterBackground, E::kEnterBackground, E::kEnterForeground,
                                                  E::kBecomeActive},
         {"resign", "background", "foreground", "active"}},
        {"focus lost first, then minimised and restored", {E::kResignActive, E::kEnterBackground, E::kEnterForeground},
         {"resign", "background", "foreground"}},
        {"shown while on the screen", {E::kEnterForeground, E::kBecomeActive}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        RecordingDelegate delegate;
        HeadlessFrontEnd frontEnd({1.0 / 60.0, static_cast<int>(c.events.size()) + 2, 0, [] {}});
        for (std::size_t i = 0; i < c.events.size(); ++i)
            frontEnd.ScheduleEvent(static_cast<int>(i) + 2, c.events[i]);
        Application application(frontEnd, delegate);
        EXPECT_EQ(application.Run(), 0);
        std::vector<std::string> heard = {"launch", "active"};
        heard.insert(heard.end(), c.heard.begin(), c.heard.end());
        heard.push_back("terminate");
        EXPECT_EQ(delegate.calls, heard);
    }
}

// A SIGTERM or SIGINT ends the run as a termination does, after the
// refresh it came in: the delegate hears WillTerminate.
TEST(Application, HeadlessTerminationSignalEndsTheRunCleanly)
{
    for (int signal : {SIGTERM, SIGINT})
    {
        RecordingDelegate delegate;
        HeadlessFrontEnd frontEnd({1.0 / 60.0, 100, 0, {}});
        Application application(frontEnd, delegate);
        int ticks = 0;
        application.PerformSoon(
            [&]
            {
                application.CreateDisplayLink(
                    [&]
                    {
                        if (++ticks == 3)
                            std::raise(signal);
                    });
            });
        EXPECT_EQ(application.Run(), 0);
        EXPECT_EQ(ticks, 3);
        EXPECT_EQ(delegate.calls, (std::vector<std::string>{"launch", "active", "terminate"}));
    }
}

// A run stuck in its frame never takes the request of the first signal;
// the second signal, of either kind, ends the process as it would without
// the handler.
TEST(ApplicationDeathTest, SecondTerminationSignalEndsAStuckRun)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const std::pair<int, int>& signals :
         {std::pair{SIGINT, SIGINT}, std::pair{SIGTERM, SIGINT}, std::pair{SIGINT, SIGTERM}})
    {
        // Plain variables: clang 14's lambdas cannot capture structured bindings.
        const int first = signals.first;
        const int second = signals.second;
        EXPECT_EXIT(
            {
                RecordingDelegate delegate;
                HeadlessFrontEnd frontEnd({1.0 / 60.0, 100, 0, {}});
                Application application(frontEnd, delegate);
                application.PerformSoon(
                    [&]
                    {
                        application.CreateDisplayLink(
                            [&]
                            {
                                std::raise(first);
                                std::raise(second);
                                std::exit(7); // the second signal did not end it
                            });
                    });
                application.Run();
                std::exit(8);
            },
            ::testing::KilledBySignal(second), "");
    }
}

TEST(Application, FailedLaunchEndsWithStatusOne)
{
    RecordingDelegate delegate;
    delegate.launches = false;
    HeadlessFrontEnd frontEnd({});
    Application application(frontEnd, delegate);
    EXPECT_EQ(application.Run(), 1);
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"launch"});
}

TEST(DisplayLink, IntervalAndPause)
{
    int ticks = 0;
    DisplayLink link([&] { ++ticks; });
    link.SetFrameInterval(0);
    EXPECT_EQ(link.GetFrameInterval(), 1);
    link.SetFrameInterval(3);
    for (int i = 0; i < 9; ++i)
        link.Refresh();
    EXPECT_EQ(ticks, 3);
    link.SetPaused(true);
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(link.Refresh());
    EXPECT_EQ(ticks, 3);
}

// Both front ends give a real OpenGL ES surface that clears and presents.
// Each caller asks for 3.0, which Mesa offers: a 2.0 surface is a fallback
// that should not have happened.
void ExpectClearedSurface(GlSurface& surface, int width, int height)
{
    ASSERT_TRUE(surface.MakeCurrent());
    EXPECT_TRUE(surface.IsCurrent());
    EXPECT_EQ(surface.ApiVersion(), 3);
    EXPECT_EQ(surface.Width(), width);
    EXPECT_EQ(surface.Height(), height);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    glReadPixels(width / 2, height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[1], 255);
    EXPECT_TRUE(surface.Present());
}

TEST(FrontEnds, HeadlessSurface)
{
    HeadlessFrontEnd frontEnd({});
    std::string error;
    std::unique_ptr<GlSurface> surface = frontEnd.CreateMainSurface(96, 64, 3, &error);
    ASSERT_NE(surface, nullptr) << error;
    ExpectClearedSurface(*surface, 96, 64);
}

TEST(FrontEnds, HeadlessDpiIsConfigurable)
{
    EXPECT_EQ(HeadlessFrontEnd({}).Dpi(), 326.0f);
    HeadlessOptions options;
    options.dpi = 163.0f;
    EXPECT_EQ(HeadlessFrontEnd(options).Dpi(), 163.0f);
}

// The window is not seen before its first picture (it would be black
// while the engine starts): it shows for the first present. The 80 x 48
// surface's window is given back.
void ExpectWindowShownForItsFirstPicture(GlSurface& surface, SDL_Window*& window)
{
    window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN, 0u) << "shown before its first picture";
    ExpectClearedSurface(surface, 80, 48);
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN, 0u) << "still hidden after its first picture";
}

TEST(FrontEnds, DesktopSurfaceOnTheOffscreenVideoDriver)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    DesktopFrontEnd frontEnd;
    std::string error;
    ASSERT_TRUE(frontEnd.Start("test", &error)) << error;
    std::unique_ptr<GlSurface> surface = frontEnd.CreateMainSurface(80, 48, 3, &error);
    ASSERT_NE(surface, nullptr) << error;
    SDL_Window* window = nullptr;
    ExpectWindowShownForItsFirstPicture(*surface, window);
    ASSERT_NE(window, nullptr);
    // The window carries Start's title until the game names itself.
    EXPECT_STREQ(SDL_GetWindowTitle(window), "test");
    frontEnd.SetTitle("Kart Rally");
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Kart Rally");
    // Keys arrive by their lower-case names; held keys repeating are not new presses.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&key);
    key.key.repeat = 1;
    SDL_PushEvent(&key);
    key.type = SDL_KEYUP;
    key.key.repeat = 0;
    key.key.keysym.sym = SDLK_LSHIFT;
    SDL_PushEvent(&key);
    std::vector<ApplicationEvent> events;
    frontEnd.PollEvents(events);
    std::vector<KeyEvent> keys;
    frontEnd.TakeKeyEvents(keys);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].name, "space");
    EXPECT_TRUE(keys[0].down);
    EXPECT_EQ(keys[1].name, "left shift");
    EXPECT_FALSE(keys[1].down);
    frontEnd.TakeKeyEvents(keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(frontEnd.WaitForRefresh());
    // The window can be resized by its user; the surface then reports the
    // new size, which the host lays the screen out for.
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE, 0u);
    SDL_SetWindowSize(window, 160, 96);
    frontEnd.PollEvents(events);
    EXPECT_EQ(surface->Width(), 160);
    EXPECT_EQ(surface->Height(), 96);
    surface.reset();
}

// The window's start draws ahead as the headless one does: on a thread of
// its own with an OpenGL ES 3 context current there, beside the caller's
// work; the main surface is made as it would be, in the same hidden window,
// and the drawing ahead's window goes once it is done. Without drawing
// ahead nothing runs.
TEST(FrontEnds, DesktopStartDrawsAheadOnAContextOfItsOwn)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    DesktopFrontEnd frontEnd;
    std::string error;
    ASSERT_TRUE(frontEnd.Start("test", &error)) << error;
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> drawn{false};
    std::thread::id drawer;
    std::string version;
    frontEnd.PrepareMainSurface(80, 48,
                                [&]
                                {
                                    drawer = std::this_thread::get_id();
                                    const GLubyte* text = glGetString(GL_VERSION);
                                    version = text != nullptr ? reinterpret_cast<const char*>(text) : "";
                                    drawn = true;
                                });
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr) << "the caller's thread has no context before the main surface";
    std::unique_ptr<GlSurface> surface = frontEnd.CreateMainSurface(80, 48, 3, &error);
    ASSERT_NE(surface, nullptr) << error;
    SDL_Window* window = nullptr;
    ExpectWindowShownForItsFirstPicture(*surface, window);
    std::vector<ApplicationEvent> events;
    for (int i = 0; i < 500 && !drawn; ++i)
    {
        frontEnd.PollEvents(events);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    FinishWindowDrawingAhead();
    ASSERT_TRUE(drawn) << "nothing was drawn ahead";
    EXPECT_NE(drawer, caller);
    EXPECT_EQ(version.rfind("OpenGL ES 3", 0), 0u) << version;
    EXPECT_TRUE(surface->MakeCurrent()) << "the main context outlives the drawing ahead's";
    ExpectClearedSurface(*surface, 80, 48);
    surface.reset();
}

// The window prepared before the game's settings are read takes the size
// the main surface asks for after them (a size the settings turned).
TEST(FrontEnds, DesktopPreparedWindowTakesTheMainSurfacesSize)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    DesktopFrontEnd frontEnd;
    std::string error;
    ASSERT_TRUE(frontEnd.Start("test", &error)) << error;
    frontEnd.PrepareMainSurface(48, 80);
    std::unique_ptr<GlSurface> surface = frontEnd.CreateMainSurface(80, 48, 3, &error);
    ASSERT_NE(surface, nullptr) << error;
    EXPECT_EQ(surface->Width(), 80);
    EXPECT_EQ(surface->Height(), 48);
    SDL_Window* window = nullptr;
    ExpectWindowShownForItsFirstPicture(*surface, window);
    ASSERT_NE(window, nullptr);
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(width, 80);
    EXPECT_EQ(height, 48);
    ExpectClearedSurface(*surface, 80, 48);
    surface.reset();
}

// Focus lost and regained: a resignation and an activation, unless the
// window runs unfocused (two windows racing on one screen).
TEST(FrontEnds, DesktopFocusChangesPauseUnlessTheWindowRunsUnfocused)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    for (const bool runUnfocused : {false, true})
    {
        DesktopOptions options;
        options.runUnfocused = runUnfocused;
        DesktopFrontEnd frontEnd(options);
        std::string error;
        ASSERT_TRUE(frontEnd.Start("test", &error)) << error;
        std::unique_ptr<GlSurface> surface = frontEnd.CreateMainSurface(80, 48, 3, &error);
        ASSERT_NE(surface, nullptr) << error;
        std::vector<ApplicationEvent> events;
        frontEnd.PollEvents(events);
        events.clear();
        for (const SDL_WindowEventID change : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED})
        {
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            event.window.event = change;
            SDL_PushEvent(&event);
        }
        frontEnd.PollEvents(events);
        const std::vector<ApplicationEvent> expected =
            runUnfocused ? std::vector<ApplicationEvent>{}
                         : std::vector<ApplicationEvent>{ApplicationEvent::kResignActive, ApplicationEvent::kBecomeActive};
        EXPECT_EQ(events, expected) << "running unfocused: " << runUnfocused;
        surface.reset();
    }
}

// The screen keeps no picture of an exposed main window: the front end says
// so once, for a paused game to draw its picture again; another screen's
// window exposed changes nothing.
TEST(FrontEnds, DesktopMainWindowExposedHasLostItsContentsOnce)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    DesktopFrontEnd frontEnd;
    std::string error;
    ASSERT_TRUE(frontEnd.Start("test", &error)) << error;
    std::unique_ptr<GlSurface> surface = frontEnd.CreateMainSurface(80, 48, 3, &error);
    ASSERT_NE(surface, nullptr) << error;
    ASSERT_TRUE(surface->MakeCurrent());
    const Uint32 mainWindow = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    std::vector<ApplicationEvent> events;
    frontEnd.PollEvents(events);
    frontEnd.TakeContentsLost();
    const struct
    {
        Uint32 window;
        int exposures;
        bool lost;
    } cases[] = {{mainWindow, 0, false}, {mainWindow, 1, true}, {mainWindow, 3, true}, {mainWindow + 1, 1, false}};
    for (const auto& c : cases)
    {
        for (int i = 0; i < c.exposures; ++i)
        {
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            event.window.event = SDL_WINDOWEVENT_EXPOSED;
            event.window.windowID = c.window;
            SDL_PushEvent(&event);
        }
        events.clear();
        frontEnd.PollEvents(events);
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(frontEnd.TakeContentsLost(), c.lost) << c.exposures << " exposures of window " << c.window;
        EXPECT_FALSE(frontEnd.TakeContentsLost());
    }
    surface.reset();
}

// The main window hidden or minimised is the background, and shown or
// restored the foreground; running unfocused, it is active again at once. A
// window of another screen coming and going changes nothing.
TEST(FrontEnds, DesktopWindowHiddenAndShownIsTheBackgroundAndTheForeground)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    using E = ApplicationEvent;
    for (const bool runUnfocused : {false, true})
    {
        DesktopOptions options;
        options.runUnfocused = runUnfocused;
        DesktopFrontEnd frontEnd(options);
        std::string error;
        ASSERT_TRUE(frontEnd.Start("test", &error)) << error;
        std::unique_ptr<GlSurface> surface = frontEnd.CreateMainSurface(80, 48, 3, &error);
        ASSERT_NE(surface, nullptr) << error;
        ASSERT_TRUE(surface->MakeCurrent());
        const Uint32 mainWindow = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        ASSERT_NE(mainWindow, 0u);
        std::vector<ApplicationEvent> events;
        frontEnd.PollEvents(events);
        events.clear();
        const std::pair<SDL_WindowEventID, Uint32> changes[] = {
            {SDL_WINDOWEVENT_HIDDEN, mainWindow + 1},   {SDL_WINDOWEVENT_HIDDEN, mainWindow},
            {SDL_WINDOWEVENT_MINIMIZED, mainWindow},    {SDL_WINDOWEVENT_SHOWN, mainWindow},
            {SDL_WINDOWEVENT_MINIMIZED, mainWindow},    {SDL_WINDOWEVENT_RESTORED, mainWindow},
        };
        for (const auto& [change, window] : changes)
        {
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            event.window.event = change;
            event.window.windowID = window;
            SDL_PushEvent(&event);
        }
        frontEnd.PollEvents(events);
        const std::vector<ApplicationEvent> expected =
            runUnfocused ? std::vector<E>{E::kEnterBackground, E::kEnterBackground, E::kEnterForeground,
                                          E::kBecomeActive, E::kEnterBackground, E::kEnterForeground, E::kBecomeActive}
                         : std::vector<E>{E::kEnterBackground, E::kEnterBackground, E::kEnterForeground,
                                          E::kEnterBackground, E::kEnterForeground};
        EXPECT_EQ(events, expected) << "running unfocused: " << runUnfocused;
        surface.reset();
    }
}

// The window starts hidden and shows with its first picture; one hidden
// after that (minimised by its user) stays hidden however often the paused
// game draws.
TEST(FrontEnds, DesktopWindowShowsWithItsFirstPictureOnly)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    DesktopFrontEnd frontEnd(DesktopOptions{});
    std::string error;
    ASSERT_TRUE(frontEnd.Start("test", &error)) << error;
    std::unique_ptr<GlSurface> surface = frontEnd.CreateMainSurface(80, 48, 3, &error);
    ASSERT_NE(surface, nullptr) << error;
    ASSERT_TRUE(surface->MakeCurrent());
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN, 0u);
    EXPECT_TRUE(surface->Present());
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN, 0u);
    SDL_HideWindow(window);
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_TRUE(surface->Present());
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN, 0u);
    surface.reset();
}

TEST(FrontEnds, HeadlessKeysArriveAtTheirRefresh)
{
    HeadlessFrontEnd frontEnd({});
    frontEnd.ScheduleKey(2, {"a", true});
    frontEnd.ScheduleKey(3, {"a", false});
    std::vector<ApplicationEvent> events;
    std::vector<KeyEvent> keys;
    frontEnd.PollEvents(events);
    frontEnd.TakeKeyEvents(keys);
    EXPECT_TRUE(keys.empty());
    frontEnd.WaitForRefresh();
    frontEnd.WaitForRefresh();
    frontEnd.PollEvents(events);
    frontEnd.TakeKeyEvents(keys);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_TRUE(keys[0].down);
    frontEnd.WaitForRefresh();
    frontEnd.PollEvents(events);
    frontEnd.TakeKeyEvents(keys);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_FALSE(keys[0].down);
}

} // namespace

namespace
{
// Refuses OpenGL ES 3 contexts, as a driver without them would.
class NoGles3FrontEnd : public platform::uikit::DesktopFrontEnd
{
protected:
    void* CreateGlContext(int major) override { return major >= 3 ? nullptr : DesktopFrontEnd::CreateGlContext(major); }
};

TEST(DesktopFrontEnd, OpensOpenGLES3AndFallsBackTo2OnTheOffscreenDriver)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    for (const int refused : {0, 3})
    {
        std::unique_ptr<platform::uikit::DesktopFrontEnd> frontEnd =
            refused == 3 ? std::make_unique<NoGles3FrontEnd>() : std::make_unique<platform::uikit::DesktopFrontEnd>();
        std::string error;
        ASSERT_TRUE(frontEnd->Start("test", &error)) << error;
        auto surface = frontEnd->CreateMainSurface(32, 24, 3, &error);
        ASSERT_NE(surface, nullptr) << error;
        EXPECT_EQ(surface->ApiVersion(), refused == 3 ? 2 : 3);
        ASSERT_TRUE(surface->MakeCurrent());
        EXPECT_NE(glGetString(GL_VERSION), nullptr);
    }
}
} // namespace

namespace platform::uikit
{
// Headless: no screen saver to tell, but the state is kept for the next window.
TEST(IdleTimer, KeepsTheLastRequest)
{
    SetIdleTimerDisabled(true);
    EXPECT_TRUE(IsIdleTimerDisabled());
    SetIdleTimerDisabled(false);
    EXPECT_FALSE(IsIdleTimerDisabled());
}
} // namespace platform::uikit

// Paced, a refresh waits for its step of the wall clock; the game's clock
// still advances by the fixed step alone.
TEST(FrontEnds, HeadlessPacedRefreshesKeepTheWallClocksPace)
{
    HeadlessOptions options;
    options.fixedStep = 0.02;
    options.paced = true;
    HeadlessFrontEnd frontEnd(options);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(frontEnd.WaitForRefresh());
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(waited, 0.1 - 0.001);
    EXPECT_DOUBLE_EQ(frontEnd.Now(), 6 * 0.02);
}

// The hook before each refresh sees the clock as the frame before left it:
// work it waits for ends before the clock moves on.
TEST(FrontEnds, HeadlessHookRunsBeforeEachRefreshAdvancesTheClock)
{
    HeadlessOptions options;
    options.fixedStep = 0.5;
    std::vector<double> seen;
    HeadlessFrontEnd* self = nullptr;
    options.beforeAdvance = [&] { seen.push_back(self->Now()); };
    HeadlessFrontEnd frontEnd(options);
    self = &frontEnd;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(frontEnd.WaitForRefresh());
    EXPECT_EQ(seen, (std::vector<double>{0.0, 0.5, 1.0}));
    EXPECT_DOUBLE_EQ(frontEnd.Now(), 1.5);
}

// The largest limit a run can give still ends after it and its closing
// refreshes, and goes on until then.
TEST(FrontEnds, HeadlessRefreshLimitNearTheLargestCountStillRuns)
{
    HeadlessOptions options;
    options.refreshLimit = std::numeric_limits<int>::max() - options.graceRefreshes + 1;
    HeadlessFrontEnd frontEnd(options);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(frontEnd.WaitForRefresh()) << "refresh " << i;
}
