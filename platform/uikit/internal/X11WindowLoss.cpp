#include "platform/uikit/internal/X11WindowLoss.h"

#include "platform/sdl/Sdl.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <dlfcn.h>

namespace platform::uikit::internal
{
namespace
{
using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

std::atomic<unsigned long> g_Window{0};
std::atomic<bool> g_Lost{false};
std::atomic<ErrorHandler> g_Previous{nullptr};
std::atomic<bool> g_Watching{false}; // the event watch is added

int NoteWindowLoss(Display* display, XErrorEvent* error)
{
    const unsigned long window = g_Window.load();
    const bool aboutDrawable = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (window != 0 && aboutDrawable && (error->resourceid == window || g_Lost.load()))
    {
        g_Lost = true;
        return 0;
    }
    const ErrorHandler previous = g_Previous.load();
    return previous != nullptr ? previous(display, error) : 0;
}

// Called as SDL reads each X event, before the event waits in its queue: the
// window's destruction is known at once, before the next frame draws into a
// drawable that is gone (the driver's buffers for it then have no size, and
// its threads write past them) and while the game draws nothing at all (in
// the background no request names the window, so no error ever tells).
int NoteWindowDestroyed(void*, SDL_Event* event)
{
    if (event->type != SDL_SYSWMEVENT || event->syswm.msg == nullptr || event->syswm.msg->subsystem != SDL_SYSWM_X11)
        return 0;
    const XEvent& xevent = event->syswm.msg->msg.x11.event;
    const unsigned long window = g_Window.load();
    if (window != 0 && xevent.type == DestroyNotify && xevent.xdestroywindow.window == window)
        g_Lost = true;
    return 0;
}

// SDL opens Xlib itself, so the handler is set through the library it loaded.
SetErrorHandler XlibSetErrorHandler()
{
    static const SetErrorHandler set = []
    {
        void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        return xlib != nullptr ? reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler")) : nullptr;
    }();
    return set;
}
} // namespace

void WatchForX11WindowLoss(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    const auto windowInfo = reinterpret_cast<decltype(&::SDL_GetWindowWMInfo)>(
        platform::sdl::LookUp("SDL_GetWindowWMInfo"));
    if (window == nullptr || windowInfo == nullptr || windowInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11)
        return;
    const SetErrorHandler set = XlibSetErrorHandler();
    if (set == nullptr)
        return;
    // SDL puts its own handler back when its video stops: ours goes on top
    // again for each window, once.
    const ErrorHandler previous = set(&NoteWindowLoss);
    if (previous != &NoteWindowLoss)
        g_Previous = previous;
    g_Lost = false;
    g_Window = info.info.x11.window;
    if (!g_Watching.exchange(true))
    {
        platform::sdl::Loaded()->SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        platform::sdl::Loaded()->SDL_AddEventWatch(&NoteWindowDestroyed, nullptr);
    }
}

void StopWatchingForX11WindowLoss()
{
    if (g_Window.exchange(0) == 0)
        return;
    g_Lost = false;
    if (g_Watching.exchange(false))
    {
        platform::sdl::Loaded()->SDL_DelEventWatch(&NoteWindowDestroyed, nullptr);
        platform::sdl::Loaded()->SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    }
    if (const SetErrorHandler set = XlibSetErrorHandler())
    {
        const ErrorHandler current = set(g_Previous.load());
        // Another handler set after ours stays.
        if (current != &NoteWindowLoss)
            set(current);
    }
}

bool X11WindowLost()
{
    return g_Lost.load();
}

} // namespace platform::uikit::internal
