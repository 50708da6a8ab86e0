#include "platform/uikit/DesktopFrontEnd.h"
#include "platform/uikit/internal/X11WindowLoss.h"

#include "platform/egl/ShortSchedulingSlice.h"
#include "platform/sdl/Sdl.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace platform::uikit
{
namespace
{
constexpr double kRefreshSeconds = 1.0 / 60.0;

// SDL's functions, from the library Start opened: a front end whose Start
// failed is not used.
const platform::sdl::Functions& Sdl()
{
    return *platform::sdl::Loaded();
}

class WindowSurface : public GlSurface
{
public:
    WindowSurface(SDL_Window* window, SDL_GLContext context, int apiVersion, bool ownsWindow = false)
        : m_Window(window), m_Context(context), m_ApiVersion(apiVersion), m_OwnsWindow(ownsWindow)
    {
    }
    ~WindowSurface() override
    {
        Sdl().SDL_GL_DeleteContext(m_Context);
        if (m_OwnsWindow)
            Sdl().SDL_DestroyWindow(m_Window);
    }
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;

    int ApiVersion() const override { return m_ApiVersion; }
    int Width() const override { return Size().first; }
    int Height() const override { return Size().second; }
    bool MakeCurrent() override { return Sdl().SDL_GL_MakeCurrent(m_Window, m_Context) == 0; }
    bool IsCurrent() const override { return Sdl().SDL_GL_GetCurrentContext() == m_Context; }
    // A window made hidden is shown for its first picture, so that it is
    // never seen empty (black) while the engine starts. Only then: one the
    // user minimised stays so (a paused game still draws its frame), and
    // one destroyed under the game would wait for its showing for ever.
    bool Present() override
    {
        if (internal::X11WindowLost())
            return true;
        if (!m_Shown && (Sdl().SDL_GetWindowFlags(m_Window) & SDL_WINDOW_HIDDEN) != 0)
            Sdl().SDL_ShowWindow(m_Window);
        m_Shown = true;
        Sdl().SDL_GL_SwapWindow(m_Window);
        return true;
    }

    // The window system's events read now: a resize among them gives the
    // window its new size (the events stay queued for the front end).
    void FollowWindowSize() override { Sdl().SDL_PumpEvents(); }
    // Only the main window is watched; a screen's window goes with its screen.
    bool Lost() const override { return !m_OwnsWindow && internal::X11WindowLost(); }

    ProcAddressFunction ProcAddressLoader() const override { return &GetProcAddress; }

private:
    static void* GetProcAddress(const char* name) { return Sdl().SDL_GL_GetProcAddress(name); }

    std::pair<int, int> Size() const
    {
        int width = 0;
        int height = 0;
        Sdl().SDL_GL_GetDrawableSize(m_Window, &width, &height);
        return {width, height};
    }

    SDL_Window* m_Window;
    SDL_GLContext m_Context;
    int m_ApiVersion;
    bool m_OwnsWindow;
    bool m_Shown = false;
};

std::string KeyName(SDL_Keycode key)
{
    std::string name = Sdl().SDL_GetKeyName(key);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The mouse is one finger; SDL's touch fingers get ids above it.
constexpr std::uint64_t kMouseTouchId = 0;

float AxisValue(SDL_GameController* controller, SDL_GameControllerAxis axis)
{
    const float value = Sdl().SDL_GameControllerGetAxis(controller, axis) / 32767.0f;
    return value < -1.0f ? -1.0f : value;
}

bool Button(SDL_GameController* controller, SDL_GameControllerButton button)
{
    return Sdl().SDL_GameControllerGetButton(controller, button) != 0;
}
void AskForContextVersion(int major)
{
    Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
}

// The drawing ahead's hidden window and the thread that makes its context
// and draws with it. One per process, as the exit must reach it.
struct DrawingAhead
{
    std::mutex lock;
    std::condition_variable contextMade;
    bool made = false; // the thread's context is made, or could not be
    std::atomic<bool> ended{false};
    std::thread thread;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr; // the thread's; read once it has ended

    // SDL's context attributes are one set for all threads: the main
    // thread sets them again only once the thread's context is made.
    void WaitForContext()
    {
        std::unique_lock<std::mutex> held(lock);
        contextMade.wait(held, [this] { return made || !thread.joinable(); });
    }
    void Finish()
    {
        if (thread.joinable())
            thread.join();
        if (context != nullptr)
            Sdl().SDL_GL_DeleteContext(context);
        context = nullptr;
        if (window != nullptr)
            Sdl().SDL_DestroyWindow(window);
        window = nullptr;
    }
    ~DrawingAhead()
    {
        // At exit SDL may be gone: only the thread is waited for.
        if (thread.joinable())
            thread.join();
    }
};
DrawingAhead g_DrawingAhead;

void DrawAheadOn(SDL_Window* window, const std::function<void()>& drawAhead)
{
    SDL_GLContext context = Sdl().SDL_GL_CreateContext(window);
    {
        std::lock_guard<std::mutex> held(g_DrawingAhead.lock);
        g_DrawingAhead.context = context;
        g_DrawingAhead.made = true;
    }
    g_DrawingAhead.contextMade.notify_all();
    if (context != nullptr)
    {
        drawAhead();
        Sdl().SDL_GL_MakeCurrent(window, nullptr);
    }
    g_DrawingAhead.ended = true;
}
} // namespace

void FinishWindowDrawingAhead()
{
    g_DrawingAhead.Finish();
}

void* DesktopFrontEnd::CreateGlContext(int major)
{
    AskForContextVersion(major);
    return Sdl().SDL_GL_CreateContext(m_Window);
}

void DesktopFrontEnd::SetSurfaceAttributes()
{
    Sdl().SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Sdl().SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Sdl().SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// Resizable: the host reads the drawable's size every refresh and lays the
// screen out again when it changes, as a device does when it turns.
bool DesktopFrontEnd::CreateWindow(int width, int height, std::string* error)
{
    if (m_Window == nullptr)
    {
        // The first OpenGL window starts the driver on this thread, which it pins to each processor
        // in turn: on a busy machine each move waited for the task running there to end its slice.
        const platform::egl::ScopedShortSchedulingSlice quickMoves;
        m_Window = Sdl().SDL_CreateWindow(
            m_Title.c_str(), m_Options.windowPlaced ? m_Options.windowX : SDL_WINDOWPOS_CENTERED,
            m_Options.windowPlaced ? m_Options.windowY : SDL_WINDOWPOS_CENTERED, width, height,
            SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    }
    else
    {
        // Prepared before the game's settings were read, which may turn the size.
        int preparedWidth = 0, preparedHeight = 0;
        Sdl().SDL_GetWindowSize(m_Window, &preparedWidth, &preparedHeight);
        if (preparedWidth != width || preparedHeight != height)
            Sdl().SDL_SetWindowSize(m_Window, width, height);
    }
    if (m_Window == nullptr && error != nullptr)
        *error = Sdl().SDL_GetError();
    return m_Window != nullptr;
}

void DesktopFrontEnd::PrepareMainSurface(int width, int height, std::function<void()> drawAhead)
{
    if (!m_Started || g_DrawingAhead.window != nullptr)
        return;
    SetSurfaceAttributes();
    if (!CreateWindow(width, height, nullptr) || !drawAhead)
        return;
    SDL_Window* window = Sdl().SDL_CreateWindow(m_Title.c_str(), 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr)
        return;
    // The list is drawn by an OpenGL ES 3 context, which the main surface
    // asks for unless the game's settings (not read yet) forbid it.
    AskForContextVersion(3);
    g_DrawingAhead.window = window;
    try
    {
        g_DrawingAhead.thread = std::thread([window, drawAhead = std::move(drawAhead)] { DrawAheadOn(window, drawAhead); });
    }
    catch (const std::system_error&)
    {
        // The main context starts the driver then, and the first draws compile.
        g_DrawingAhead.Finish();
    }
}

DesktopFrontEnd::~DesktopFrontEnd()
{
    if (platform::sdl::Loaded() == nullptr)
        return;
    FinishWindowDrawingAhead();
    for (const Controllers::Open& open : m_Controllers.m_Open)
        Sdl().SDL_GameControllerClose(open.controller);
    if (m_ControllersStarted)
        Sdl().SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // A window destroyed under the game is not destroyed again: each request
    // naming it fails, and SDL's video, on stopping, hands those failures to
    // Xlib's default handler, which ends the process. It ends soon anyway.
    if (internal::X11WindowLost())
        return;
    internal::StopWatchingForX11WindowLoss();
    if (m_Window != nullptr)
        Sdl().SDL_DestroyWindow(m_Window);
    if (m_Started)
        Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopFrontEnd::Start(const char* title, std::string* error)
{
    if (platform::sdl::Load(error) == nullptr)
        return false;
    if (Sdl().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        if (error != nullptr)
            *error = Sdl().SDL_GetError();
        return false;
    }
    m_Started = true;
    m_Title = title;
    // Without controller support the player still runs, with no controllers.
    m_ControllersStarted = Sdl().SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return true;
}

void DesktopFrontEnd::SetTitle(const std::string& title)
{
    m_Title = title;
    if (m_Window != nullptr)
        Sdl().SDL_SetWindowTitle(m_Window, m_Title.c_str());
}

bool DesktopFrontEnd::TakeContentsLost()
{
    return std::exchange(m_ContentsLost, false);
}

std::unique_ptr<GlSurface> DesktopFrontEnd::CreateMainSurface(int width, int height, int apiVersion, std::string* error)
{
    g_DrawingAhead.WaitForContext();
    SetSurfaceAttributes();
    if (!CreateWindow(width, height, error))
        return nullptr;
    SDL_GLContext context = apiVersion >= 3 ? CreateGlContext(3) : nullptr;
    if (context == nullptr)
    {
        apiVersion = 2;
        context = CreateGlContext(2);
    }
    if (context == nullptr)
    {
        if (error != nullptr)
            *error = Sdl().SDL_GetError();
        return nullptr;
    }
    // The front end paces refreshes itself.
    Sdl().SDL_GL_SetSwapInterval(0);
    internal::WatchForX11WindowLoss(m_Window);
    return std::make_unique<WindowSurface>(m_Window, context, apiVersion);
}

std::unique_ptr<GlSurface> DesktopFrontEnd::CreateScreenSurface(const ScreenInfo& screen, int apiVersion,
                                                                std::string* error)
{
    const int display = screen.id - 1;
    SDL_Rect bounds{};
    if (!m_Started || display < 0 || display >= Sdl().SDL_GetNumVideoDisplays() ||
        Sdl().SDL_GetDisplayBounds(display, &bounds) != 0)
    {
        if (error != nullptr)
            *error = "no such display";
        return nullptr;
    }
    SDL_Window* window = Sdl().SDL_CreateWindow(m_Title.c_str(), bounds.x, bounds.y, bounds.w, bounds.h,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_BORDERLESS);
    if (window == nullptr)
    {
        if (error != nullptr)
            *error = Sdl().SDL_GetError();
        return nullptr;
    }
    AskForContextVersion(apiVersion >= 3 ? 3 : 2);
    SDL_GLContext context = Sdl().SDL_GL_CreateContext(window);
    if (context == nullptr)
    {
        if (error != nullptr)
            *error = Sdl().SDL_GetError();
        Sdl().SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::make_unique<WindowSurface>(window, context, apiVersion >= 3 ? 3 : 2, true);
}

void DesktopFrontEnd::PollEvents(std::vector<ApplicationEvent>& events)
{
    // The drawing ahead's window and context go once it is done.
    if (g_DrawingAhead.ended)
        FinishWindowDrawingAhead();
    SDL_Event event;
    while (Sdl().SDL_PollEvent(&event) != 0)
    {
        if (event.type == SDL_QUIT)
            events.push_back(ApplicationEvent::kTerminate);
        else if (event.type == SDL_APP_LOWMEMORY)
            events.push_back(ApplicationEvent::kMemoryWarning);
        else if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)
        {
            if (m_TextInput)
                HandleTextKey(event.key.keysym.sym, event.type == SDL_KEYDOWN);
            if (event.key.repeat == 0)
                m_Keys.push_back({KeyName(event.key.keysym.sym), event.type == SDL_KEYDOWN});
        }
        else if (event.type == SDL_TEXTINPUT && m_TextInput)
            m_TextEvents.push_back({TextInputEvent::kText, event.text.text});
        else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP)
        {
            // Touch screens also move the mouse: those copies are not touches of their own.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                AddTouch(kMouseTouchId, event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::kBegan : TouchPhase::kEnded,
                         static_cast<float>(event.button.x), static_cast<float>(event.button.y), event.button.clicks);
        }
        else if (event.type == SDL_MOUSEMOTION)
        {
            if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK) != 0 &&
                m_TouchesDown.count(kMouseTouchId) != 0)
                AddTouch(kMouseTouchId, TouchPhase::kMoved, static_cast<float>(event.motion.x),
                         static_cast<float>(event.motion.y), 1);
        }
        else if (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION || event.type == SDL_FINGERUP)
        {
            int width = 0;
            int height = 0;
            Sdl().SDL_GetWindowSize(m_Window, &width, &height);
            const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::kBegan
                                     : event.type == SDL_FINGERUP ? TouchPhase::kEnded
                                                                  : TouchPhase::kMoved;
            AddTouch(static_cast<std::uint64_t>(event.tfinger.fingerId) + 1, phase, event.tfinger.x * width,
                     event.tfinger.y * height, 1);
        }
        else if (event.type == SDL_CONTROLLERDEVICEADDED)
        {
            if (SDL_GameController* controller = Sdl().SDL_GameControllerOpen(event.cdevice.which))
                m_Controllers.m_Open.push_back(
                    {Sdl().SDL_JoystickInstanceID(Sdl().SDL_GameControllerGetJoystick(controller)), controller, 0});
        }
        else if (event.type == SDL_CONTROLLERDEVICEREMOVED)
        {
            std::erase_if(m_Controllers.m_Open,
                          [&](const Controllers::Open& open)
                          {
                              if (open.instance != event.cdevice.which)
                                  return false;
                              Sdl().SDL_GameControllerClose(open.controller);
                              return true;
                          });
        }
        else if (event.type == SDL_CONTROLLERBUTTONDOWN && event.cbutton.button == SDL_CONTROLLER_BUTTON_START)
        {
            for (Controllers::Open& open : m_Controllers.m_Open)
                if (open.instance == event.cbutton.which)
                    ++open.pausePresses;
        }
        else if (event.type == SDL_DISPLAYEVENT && (event.display.event == SDL_DISPLAYEVENT_CONNECTED ||
                                                    event.display.event == SDL_DISPLAYEVENT_DISCONNECTED))
        {
            ScreenEvent change;
            change.connected = event.display.event == SDL_DISPLAYEVENT_CONNECTED;
            change.screen.id = static_cast<int>(event.display.display) + 1;
            for (const ScreenInfo& screen : Screens())
                if (screen.id == change.screen.id)
                    change.screen = screen;
            m_ScreenEvents.push_back(change);
        }
        else if (event.type == SDL_WINDOWEVENT)
        {
            switch (event.window.event)
            {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                if (!m_Options.runUnfocused)
                    events.push_back(ApplicationEvent::kBecomeActive);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                if (!m_Options.runUnfocused)
                    events.push_back(ApplicationEvent::kResignActive);
                break;
            // Window managers differ in what they report of a minimised
            // window: some hide it without a minimise, others show it again
            // without a restore; the application tells each change once.
            // Only the main window's count: an external screen's window is
            // hidden when it goes, and the game is not in the background then.
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                if (m_Window != nullptr && event.window.windowID == Sdl().SDL_GetWindowID(m_Window))
                    events.push_back(ApplicationEvent::kEnterBackground);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                if (m_Window == nullptr || event.window.windowID != Sdl().SDL_GetWindowID(m_Window))
                    break;
                events.push_back(ApplicationEvent::kEnterForeground);
                // Unfocused windows play on, so back on the screen is active again.
                if (m_Options.runUnfocused)
                    events.push_back(ApplicationEvent::kBecomeActive);
                break;
            // Without a compositor the screen keeps no picture of a window
            // that was hidden or covered.
            case SDL_WINDOWEVENT_EXPOSED:
                if (m_Window != nullptr && event.window.windowID == Sdl().SDL_GetWindowID(m_Window))
                    m_ContentsLost = true;
                break;
            case SDL_WINDOWEVENT_CLOSE:
                if (m_Options.windowClosed)
                    m_Options.windowClosed();
                events.push_back(ApplicationEvent::kTerminate);
                break;
            default:
                break;
            }
        }
    }
    // A window destroyed under the game ends it as a closed one does; read
    // with the events above, it ends the run before the next frame.
    if (internal::X11WindowLost() && !m_WindowLossTold)
    {
        m_WindowLossTold = true;
        if (m_Options.windowClosed)
            m_Options.windowClosed();
        events.push_back(ApplicationEvent::kTerminate);
    }
}

void DesktopFrontEnd::TakeKeyEvents(std::vector<KeyEvent>& events)
{
    events.clear();
    events.swap(m_Keys);
}

void DesktopFrontEnd::AddTouch(std::uint64_t id, TouchPhase phase, float x, float y, int taps)
{
    TouchPoint point{id, phase, x, y, x, y, Now(), taps < 1 ? 1 : taps};
    if (auto down = m_TouchesDown.find(id); down != m_TouchesDown.end() && phase != TouchPhase::kBegan)
    {
        point.previousX = down->second.first;
        point.previousY = down->second.second;
    }
    else if (phase != TouchPhase::kBegan)
        return; // the press began outside the window
    m_TouchesDown[id] = {x, y};
    TouchBatch batch;
    batch.changed.push_back(point);
    for (const auto& [touch, place] : m_TouchesDown)
        batch.all.push_back(touch);
    if (phase == TouchPhase::kEnded || phase == TouchPhase::kCanceled)
        m_TouchesDown.erase(id);
    m_TouchBatches.push_back(std::move(batch));
}

void DesktopFrontEnd::TakeTouchBatches(std::vector<TouchBatch>& batches)
{
    batches.clear();
    batches.swap(m_TouchBatches);
}

void DesktopFrontEnd::HandleTextKey(int keycode, bool down)
{
    if (!down)
        return;
    if (keycode == SDLK_BACKSPACE)
        m_TextEvents.push_back({TextInputEvent::kBackspace, {}});
    else if (keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER)
        m_TextEvents.push_back({TextInputEvent::kReturn, {}});
    else if (keycode == SDLK_ESCAPE)
        m_TextEvents.push_back({TextInputEvent::kCancel, {}});
}

void DesktopFrontEnd::StartTextInput()
{
    m_TextInput = true;
    Sdl().SDL_StartTextInput();
    // No keyboard covers a desktop window: the input sits in its lower part,
    // where text-composition windows are placed.
    int width = 0;
    int height = 0;
    if (m_Window != nullptr)
        Sdl().SDL_GetWindowSize(m_Window, &width, &height);
    const float top = height * 0.6f;
    SDL_Rect rect{0, static_cast<int>(top), width, height - static_cast<int>(top)};
    Sdl().SDL_SetTextInputRect(&rect);
    m_TextEvents.push_back({TextInputEvent::kKeyboardFrame, {}, 0, top, static_cast<float>(width), height - top});
}

void DesktopFrontEnd::StopTextInput()
{
    m_TextInput = false;
    Sdl().SDL_StopTextInput();
}

void DesktopFrontEnd::TakeTextInput(std::vector<TextInputEvent>& events)
{
    events.clear();
    events.swap(m_TextEvents);
}

GameControllerSource* DesktopFrontEnd::GameControllers()
{
    return m_ControllersStarted ? &m_Controllers : nullptr;
}

GameControllerState DesktopFrontEnd::Controllers::Sample(int index)
{
    if (index < 0 || index >= Count())
        return {};
    Open& open = m_Open[static_cast<std::size_t>(index)];
    SDL_GameController* c = open.controller;
    GameControllerState state;
    state.extended = true;
    // SDL's sticks point down for positive y; the state's point up.
    state.leftX = AxisValue(c, SDL_CONTROLLER_AXIS_LEFTX);
    state.leftY = -AxisValue(c, SDL_CONTROLLER_AXIS_LEFTY);
    state.rightX = AxisValue(c, SDL_CONTROLLER_AXIS_RIGHTX);
    state.rightY = -AxisValue(c, SDL_CONTROLLER_AXIS_RIGHTY);
    state.dpadUp = Button(c, SDL_CONTROLLER_BUTTON_DPAD_UP);
    state.dpadRight = Button(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    state.dpadDown = Button(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    state.dpadLeft = Button(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    state.a = Button(c, SDL_CONTROLLER_BUTTON_A);
    state.b = Button(c, SDL_CONTROLLER_BUTTON_B);
    state.x = Button(c, SDL_CONTROLLER_BUTTON_X);
    state.y = Button(c, SDL_CONTROLLER_BUTTON_Y);
    state.leftShoulder = Button(c, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    state.rightShoulder = Button(c, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    state.leftTrigger = AxisValue(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 0.5f;
    state.rightTrigger = AxisValue(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 0.5f;
    state.pausePresses = open.pausePresses;
    open.pausePresses = 0;
    return state;
}

std::vector<ScreenInfo> DesktopFrontEnd::Screens() const
{
    std::vector<ScreenInfo> screens;
    const int count = m_Started ? Sdl().SDL_GetNumVideoDisplays() : 0;
    for (int i = 0; i < count; ++i)
    {
        SDL_Rect bounds{};
        if (Sdl().SDL_GetDisplayBounds(i, &bounds) == 0)
            screens.push_back({i + 1, bounds.w, bounds.h, 1.0f});
    }
    if (screens.empty())
        screens.push_back({1, 0, 0, 1.0f});
    return screens;
}

void DesktopFrontEnd::TakeScreenEvents(std::vector<ScreenEvent>& events)
{
    events.clear();
    events.swap(m_ScreenEvents);
}

double DesktopFrontEnd::Now() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_StartTime).count();
}

bool DesktopFrontEnd::WaitForRefresh()
{
    const double now = Now();
    if (m_Options.seconds > 0 && now >= m_Options.seconds)
    {
        if (!m_LimitAsked)
        {
            m_LimitAsked = true;
            if (m_Options.limitReached)
                m_Options.limitReached();
        }
        if (now >= m_Options.seconds + m_Options.graceSeconds)
            return false;
    }
    if (m_NextRefresh > now)
        std::this_thread::sleep_for(std::chrono::duration<double>(m_NextRefresh - now));
    m_NextRefresh = (m_NextRefresh > now ? m_NextRefresh : now) + kRefreshSeconds;
    return true;
}

} // namespace platform::uikit
