// Closes a program's window the way a window manager does when its user
// clicks the close button: it sends the window the WM_DELETE_WINDOW message
// of its WM_PROTOCOLS, which leaves the program to end by itself. Xvfb runs
// no window manager, so tests send it with this. With --destroy it destroys
// the window outright instead, as a window killer or a session ending does,
// without asking the program.
//
//   orvex-close-window [--destroy] [PID]
//
// The window is the top-level one on the screen that takes the message
// and, given PID, whose _NET_WM_PID is PID; without PID it must be the
// display's only such window (a test's own screen). Exits 0 once sent (or destroyed), 1 when there is no such
// window (yet) or, without PID, more than one, 2 when the display cannot be
// opened or the arguments are wrong.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
bool OwnedBy(Display* display, Window window, Atom pidAtom, unsigned long pid)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) != Success)
        return false;
    const bool owned = data != nullptr && type == XA_CARDINAL && format == 32 && count == 1 &&
                       *reinterpret_cast<unsigned long*>(data) == pid;
    if (data != nullptr)
        XFree(data);
    return owned;
}

// Only a window on the screen has a close button to click.
bool Shown(Display* display, Window window)
{
    XWindowAttributes attributes = {};
    return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

bool TakesDelete(Display* display, Window window, Atom deleteAtom)
{
    Atom* protocols = nullptr;
    int count = 0;
    if (XGetWMProtocols(display, window, &protocols, &count) == 0)
        return false;
    bool takes = false;
    for (int i = 0; i < count; ++i)
        takes = takes || protocols[i] == deleteAtom;
    XFree(protocols);
    return takes;
}
} // namespace

int main(int argc, char** argv)
{
    const bool destroy = argc > 1 && std::string(argv[1]) == "--destroy";
    if (destroy)
    {
        --argc;
        ++argv;
    }
    char* end = nullptr;
    const unsigned long pid = argc == 2 ? std::strtoul(argv[1], &end, 10) : 0;
    if (argc > 2 || (argc == 2 && (pid == 0 || *end != '\0')))
    {
        std::fprintf(stderr, "usage: orvex-close-window [--destroy] [PID]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        std::fprintf(stderr, "orvex-close-window: cannot open the display %s\n", XDisplayName(nullptr));
        return 2;
    }
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const Atom protocolsAtom = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteAtom = XInternAtom(display, "WM_DELETE_WINDOW", False);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> found;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0)
    {
        for (unsigned int i = 0; i < count; ++i)
        {
            if (Shown(display, children[i]) && (pid == 0 || OwnedBy(display, children[i], pidAtom, pid)) &&
                TakesDelete(display, children[i], deleteAtom))
                found.push_back(children[i]);
        }
        if (children != nullptr)
            XFree(children);
    }
    const std::string whose = pid == 0 ? std::string("the display") : "process " + std::to_string(pid);
    int status = 1;
    if (found.empty())
        std::fprintf(stderr, "orvex-close-window: %s has no window on the screen that takes WM_DELETE_WINDOW\n", whose.c_str());
    else if (pid == 0 && found.size() > 1)
        std::fprintf(stderr, "orvex-close-window: the display has %zu windows on the screen that take WM_DELETE_WINDOW, not one\n",
                     found.size());
    else
    {
        for (Window window : found)
        {
            if (destroy)
            {
                XDestroyWindow(display, window);
                std::printf("orvex-close-window: destroyed window 0x%lx of %s\n", window, whose.c_str());
                continue;
            }
            XEvent event = {};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = protocolsAtom;
            event.xclient.format = 32;
            event.xclient.data.l[0] = static_cast<long>(deleteAtom);
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(display, window, False, NoEventMask, &event);
            std::printf("orvex-close-window: asked window 0x%lx of %s to close\n", window, whose.c_str());
        }
        XSync(display, False);
        status = 0;
    }
    XCloseDisplay(display);
    return status;
}
