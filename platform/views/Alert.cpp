/*
 * Answers an alert through the installed responder or, failing that, SDL's message box, and lets
 * one thread close the boxes of others. A thread records its kernel thread id in g_Showing while
 * it is in a box. The closing functions kill the child processes of recorded threads and wait
 * until their ids are gone. g_ResponderMutex guards the responder, g_ShownMutex the set.
 */
#include "platform/views/Alert.h"

#include "platform/views/internal/AlertParent.h"
#include "platform/views/internal/Desktop.h"

#include "platform/sdl/Sdl.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include <sys/syscall.h>
#include <unistd.h>

namespace platform
{

namespace
{

std::mutex g_ResponderMutex;
AlertResponder g_Responder;

AlertResponder CurrentResponder()
{
    // Returns a copy, so the responder runs without the lock and may itself call
    // SetAlertResponder.
    std::lock_guard<std::mutex> lock(g_ResponderMutex);
    return g_Responder;
}

// The threads in a message box now. The desktop's message box runs in a
// child process of the thread that shows it; ending that process closes
// the box, and the thread's wait for it ends without a button.
std::mutex g_ShownMutex;
std::condition_variable g_ShownLeft;
std::set<pid_t> g_Showing;

pid_t ThisThread()
{
    // The kernel's id is needed because /proc names its task folders by it.
    return static_cast<pid_t>(syscall(SYS_gettid));
}

// Keeps the calling thread in g_Showing for the object's lifetime, so every way out of the box
// removes it.
class ShownBox
{
public:
    ShownBox() : m_Thread(ThisThread())
    {
        std::lock_guard<std::mutex> lock(g_ShownMutex);
        g_Showing.insert(m_Thread);
    }
    ~ShownBox()
    {
        {
            std::lock_guard<std::mutex> lock(g_ShownMutex);
            g_Showing.erase(m_Thread);
        }
        g_ShownLeft.notify_all();
    }
    ShownBox(const ShownBox&) = delete;
    ShownBox& operator=(const ShownBox&) = delete;

private:
    pid_t m_Thread;
};

void EndProcessesStartedBy(pid_t thread)
{
    // The file lists the ids of the children this thread started. All of them are killed, so a
    // thread showing a box must have no other child it needs. If the file can't be opened, the
    // loop does nothing.
    std::ifstream children("/proc/self/task/" + std::to_string(thread) + "/children");
    pid_t child = 0;
    while (children >> child)
        kill(child, SIGKILL);
}

// -1 when the box could not be shown or was closed without a button.
int AskWithMessageBox(const AlertRequest& request)
{
    std::vector<SDL_MessageBoxButtonData> buttons;
    // The button id is its index in the request, so the pressed id is already the answer. The
    // labels are borrowed from the request, which outlives the call.
    for (std::size_t i = 0; i < request.buttons.size(); ++i)
        buttons.push_back({0, static_cast<int>(i), request.buttons[i].c_str()});
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.title = request.title.c_str();
    box.message = request.message.c_str();
    box.numbuttons = static_cast<int>(buttons.size());
    box.buttons = buttons.data();
    int pressed = -1;
    const platform::sdl::Functions* sdl = platform::sdl::Load();
    if (sdl == nullptr)
        return -1;
    box.window = internal::WindowToShowOver(*sdl);
    const ShownBox shown;
    if (sdl->SDL_ShowMessageBox(&box, &pressed) != 0)
        return -1;
    return pressed;
}

} // namespace

void SetAlertResponder(AlertResponder responder)
{
    std::lock_guard<std::mutex> lock(g_ResponderMutex);
    g_Responder = std::move(responder);
}

void ShowAlert(const AlertRequest& request, const AlertAnswer& answer)
{
    int pressed = -1;
    if (AlertResponder responder = CurrentResponder())
        pressed = responder(request);
    else if (internal::HasDisplay())
        pressed = AskWithMessageBox(request);
    // The thread has left g_Showing by now, so a slow answer does not hold up a closing thread.
    // With two buttons, only 0 and 1 are passed on.
    if (pressed >= 0 && pressed < static_cast<int>(request.buttons.size()) && answer)
        answer(pressed);
}

void CloseShownAlerts()
{
    const pid_t self = ThisThread();
    std::unique_lock<std::mutex> lock(g_ShownMutex);
    // The caller's own entry does not count, or it would wait for itself forever.
    auto othersShowing = [self]
    { return !g_Showing.empty() && !(g_Showing.size() == 1 && *g_Showing.begin() == self); };
    // The set can't change while it is walked; the timed wait releases the mutex so that leaving
    // threads can erase themselves.
    while (othersShowing())
    {
        for (pid_t thread : g_Showing)
            if (thread != self)
                EndProcessesStartedBy(thread);
        // A box whose process was not started yet is ended on the next round.
        g_ShownLeft.wait_for(lock, std::chrono::milliseconds(10));
    }
}

AlertThread CurrentAlertThread()
{
    return ThisThread();
}

void CloseAlertShownBy(AlertThread thread)
{
    const auto shown = static_cast<pid_t>(thread);
    // A thread can't wait for its own box to close.
    if (shown == ThisThread())
        return;
    std::unique_lock<std::mutex> lock(g_ShownMutex);
    while (g_Showing.count(shown) != 0)
    {
        EndProcessesStartedBy(shown);
        g_ShownLeft.wait_for(lock, std::chrono::milliseconds(10));
    }
}

} // namespace platform
