#include "platform/uikit/DesktopFrontEnd.h"

#include <SDL.h>

#include <cctype>
#include <chrono>
#include <thread>

namespace platform::uikit
{
namespace
{
constexpr double kRefreshSeconds = 1.0 / 60.0;

class WindowSurface : public GlSurface
{
public:
    WindowSurface(SDL_Window* window, SDL_GLContext context, int apiVersion)
        : m_Window(window), m_Context(context), m_ApiVersion(apiVersion)
    {
    }
    ~WindowSurface() override { SDL_GL_DeleteContext(m_Context); }
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;

    int ApiVersion() const override { return m_ApiVersion; }
    int Width() const override { return Size().first; }
    int Height() const override { return Size().second; }
    bool MakeCurrent() override { return SDL_GL_MakeCurrent(m_Window, m_Context) == 0; }
    bool IsCurrent() const override { return SDL_GL_GetCurrentContext() == m_Context; }
    bool Present() override
    {
        SDL_GL_SwapWindow(m_Window);
        return true;
    }

    ProcAddressFunction ProcAddressLoader() const override { return &GetProcAddress; }

private:
    static void* GetProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

    std::pair<int, int> Size() const
    {
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(m_Window, &width, &height);
        return {width, height};
    }

    SDL_Window* m_Window;
    SDL_GLContext m_Context;
    int m_ApiVersion;
};

std::string KeyName(SDL_Keycode key)
{
    std::string name = SDL_GetKeyName(key);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

SDL_GLContext CreateContext(SDL_Window* window, int major)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    return SDL_GL_CreateContext(window);
}
} // namespace

DesktopFrontEnd::~DesktopFrontEnd()
{
    if (m_Window != nullptr)
        SDL_DestroyWindow(m_Window);
    if (m_Started)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopFrontEnd::Start(const char* title, std::string* error)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        if (error != nullptr)
            *error = SDL_GetError();
        return false;
    }
    m_Started = true;
    m_Title = title;
    return true;
}

std::unique_ptr<GlSurface> DesktopFrontEnd::CreateMainSurface(int width, int height, int apiVersion, std::string* error)
{
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (m_Window == nullptr)
        m_Window = SDL_CreateWindow(m_Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (m_Window == nullptr)
    {
        if (error != nullptr)
            *error = SDL_GetError();
        return nullptr;
    }
    SDL_GLContext context = apiVersion >= 3 ? CreateContext(m_Window, 3) : nullptr;
    if (context == nullptr)
    {
        apiVersion = 2;
        context = CreateContext(m_Window, 2);
    }
    if (context == nullptr)
    {
        if (error != nullptr)
            *error = SDL_GetError();
        return nullptr;
    }
    // The front end paces refreshes itself.
    SDL_GL_SetSwapInterval(0);
    return std::make_unique<WindowSurface>(m_Window, context, apiVersion);
}

void DesktopFrontEnd::PollEvents(std::vector<ApplicationEvent>& events)
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        if (event.type == SDL_QUIT)
            events.push_back(ApplicationEvent::kTerminate);
        else if (event.type == SDL_APP_LOWMEMORY)
            events.push_back(ApplicationEvent::kMemoryWarning);
        else if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && event.key.repeat == 0)
            m_Keys.push_back({KeyName(event.key.keysym.sym), event.type == SDL_KEYDOWN});
        else if (event.type == SDL_WINDOWEVENT)
        {
            switch (event.window.event)
            {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                events.push_back(ApplicationEvent::kBecomeActive);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                events.push_back(ApplicationEvent::kResignActive);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                events.push_back(ApplicationEvent::kEnterBackground);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                events.push_back(ApplicationEvent::kEnterForeground);
                break;
            case SDL_WINDOWEVENT_CLOSE:
                events.push_back(ApplicationEvent::kTerminate);
                break;
            default:
                break;
            }
        }
    }
}

void DesktopFrontEnd::TakeKeyEvents(std::vector<KeyEvent>& events)
{
    events.clear();
    events.swap(m_Keys);
}

double DesktopFrontEnd::Now() const
{
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool DesktopFrontEnd::WaitForRefresh()
{
    const double now = Now();
    if (m_NextRefresh > now)
        std::this_thread::sleep_for(std::chrono::duration<double>(m_NextRefresh - now));
    m_NextRefresh = (m_NextRefresh > now ? m_NextRefresh : now) + kRefreshSeconds;
    return true;
}

} // namespace platform::uikit
