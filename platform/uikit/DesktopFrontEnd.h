#pragma once

// A desktop window (SDL2) with an OpenGL ES context: focus gained and lost
// become activation and resignation (unless told to run unfocused), closing the window terminates, the
// display refreshes at 60 Hz. The mouse's left button and the window's touch
// events are the touch screen, SDL text input is the on-screen keyboard, SDL
// game controllers are the controllers and SDL displays the screens.

#include "platform/uikit/Application.h"

#include <chrono>
#include <functional>
#include <map>

struct SDL_Window;
struct _SDL_GameController;

namespace platform::uikit
{

struct DesktopOptions
{
    double seconds = 0;                 // 0: runs until closed
    double graceSeconds = 2;            // after the quit request, before the run loop ends anyway
    std::function<void()> limitReached; // asked once when the seconds have passed
    // Told when a window's close ends the run, before its termination; a
    // termination without it came from the system (SIGTERM, SIGINT).
    std::function<void()> windowClosed;
    // Focus lost and gained are no resignation and activation: the game runs
    // on behind another window (two players on one screen).
    bool runUnfocused = false;
    bool windowPlaced = false; // else centred
    int windowX = 0;
    int windowY = 0;
};

class DesktopFrontEnd : public FrontEnd
{
public:
    explicit DesktopFrontEnd(DesktopOptions options = {}) : m_Options(std::move(options)) {}
    ~DesktopFrontEnd() override;
    DesktopFrontEnd(const DesktopFrontEnd&) = delete;
    DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

    // Starts SDL's video (and game controllers when available); false with the reason in error.
    // The title is the windows' until SetTitle gives another.
    bool Start(const char* title, std::string* error);
    void SetTitle(const std::string& title) override;
    bool TakeContentsLost() override;
    const char* Name() const override { return "desktop"; }
    // Makes the window (hidden) and, with drawAhead, a hidden window of
    // its own whose context is made and drawn with on a thread: the driver
    // starts there beside the caller's work. The main context is made once
    // that context is, and never waits for its drawing.
    void PrepareMainSurface(int width, int height, std::function<void()> drawAhead = {}) override;
    std::unique_ptr<GlSurface> CreateMainSurface(int width, int height, int apiVersion, std::string* error) override;
    void PollEvents(std::vector<ApplicationEvent>& events) override;
    void TakeKeyEvents(std::vector<KeyEvent>& events) override;
    void TakeTouchBatches(std::vector<TouchBatch>& batches) override;
    void StartTextInput() override;
    void StopTextInput() override;
    void TakeTextInput(std::vector<TextInputEvent>& events) override;
    GameControllerSource* GameControllers() override;
    std::vector<ScreenInfo> Screens() const override;
    void TakeScreenEvents(std::vector<ScreenEvent>& events) override;
    // A borderless window covering the SDL display, with a context of its own.
    std::unique_ptr<GlSurface> CreateScreenSurface(const ScreenInfo& screen, int apiVersion,
                                                   std::string* error) override;
    bool WaitForRefresh() override;
    double Now() const override;

protected:
    // Asks for the window's depth, stencil and double buffer: read as a
    // window is made.
    static void SetSurfaceAttributes();
    bool CreateWindow(int width, int height, std::string* error);
    // An OpenGL ES context of the major version on the window, or null.
    virtual void* CreateGlContext(int major);

private:
    class Controllers : public GameControllerSource
    {
    public:
        int Count() const override { return static_cast<int>(m_Open.size()); }
        GameControllerState Sample(int index) override;
        struct Open
        {
            int instance;
            _SDL_GameController* controller;
            int pausePresses;
        };
        std::vector<Open> m_Open; // in connection order
    };
    void AddTouch(std::uint64_t id, TouchPhase phase, float x, float y, int taps);
    void HandleTextKey(int keycode, bool down);

    DesktopOptions m_Options;
    std::chrono::steady_clock::time_point m_StartTime = std::chrono::steady_clock::now();
    std::string m_Title;
    SDL_Window* m_Window = nullptr;
    bool m_Started = false;
    bool m_ControllersStarted = false;
    bool m_LimitAsked = false;
    bool m_TextInput = false;
    bool m_WindowLossTold = false;
    double m_NextRefresh = 0;
    std::vector<KeyEvent> m_Keys;
    bool m_ContentsLost = false; // the main window was exposed since TakeContentsLost
    std::vector<TouchBatch> m_TouchBatches;
    std::map<std::uint64_t, std::pair<float, float>> m_TouchesDown;
    std::vector<TextInputEvent> m_TextEvents;
    std::vector<ScreenEvent> m_ScreenEvents;
    Controllers m_Controllers;
};

// Waits for the window's drawing ahead in progress, then frees its window
// and context. Called on the main thread before the process exits (the
// driver's exit handlers must not run beside it); later calls do nothing.
void FinishWindowDrawingAhead();

} // namespace platform::uikit
